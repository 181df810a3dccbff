/*
 * Builds the skinned settings and about dialog. It consists of a painted frame with a title and a
 * close button, plus a panel holding a tab strip, two pages and the OK, Cancel and Apply row. The
 * constructor builds every control, loads the four check states through SettingsChoices and
 * selects page 1. All geometry is set in relayout, which runs on each resize event. showPage swaps
 * the pages, tab colours and title. apply writes the boxes back through SettingsChoices. Dragging
 * the dialog's bare surface hands the move to the platform.
 */
#include "dialogs/settings_dialog.h"

#include "chrome/background_pieces.h"
#include "chrome/skin.h"
#include "chrome/skin_button.h"
#include "chrome/window_background.h"
#include "chrome/click_label.h"
#include "shell/autostart.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

namespace {

constexpr QSize kDialogSize(420, 300);
constexpr int kTabStripWidth = 90;
// This height is taken from the bottom of the panel for the button row, so the pages end above the
// buttons.
constexpr int kButtonRowHeight = 40;
const QColor kTabColour(0xF5, 0xF5, 0xF5);
const QColor kSelectedTabColour(0xFF, 0xFF, 0xFF);

// Each "/n" is turned into a real line break when the tab is built, so each caption starts with an
// empty line.
const char *const kTabCaptions[2] = {"/n关于我们", "/n软件设置"};

struct CheckBoxPlace {
    const char *caption;
    QPoint at;
};
// By index of the check boxes.
const CheckBoxPlace kCheckBoxes[kSettingsBoxCount] = {
    {"自动保存软件界面大小", {32, 160}},
    {"开机自动启动游戏软件", {32, 40}},
    {"托盘显示系统操作气泡提示", {32, 136}},
    {"关闭软件最小化到托盘，不退出软件", {32, 112}},
};

// For example, indexed("lc", 1) gives "lc_1".
QString indexed(const char *name, int i) { return QString("%1_%2").arg(name).arg(i); }

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // Without auto-fill, the palette's Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

QWidget *makeBox(QWidget *parent, const char *name, const QColor &colour)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    setBackground(box, colour);
    return box;
}

} // namespace

SettingsDialog::SettingsDialog(QWidget *mainWindow, const Skin &skin, Settings &settings)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), skin_(skin),
      choices_(settings, QCoreApplication::applicationFilePath(), autostartFolder())
{
    setObjectName("BA2");
    setWindowTitle("软件设置");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kDialogSize);
    // The dialog is centred on the main window's geometry at construction time; it does not follow
    // later moves of the main window.
    move(mainWindow->geometry().center() - rect().center());
    // The background widget paints the frame from the dialog pieces; paintFrame renders it again
    // at the current size.
    background_ = new WindowBackground(this, dialogBackgroundPieces);
    buildControls();
    loadChoices();
    showPage(1); // the page it was designed on, until the menu picks one
}

void SettingsDialog::buildControls()
{
    title_ = new QLabel("软件设置", this);
    title_->setObjectName("title_name");
    title_->setStyleSheet("color: white");
    // Part of the surface that drags the dialog.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The close button wears the main window's close faces.
    closeButton_ = new SkinButton(skin_, SkinButtonId{SkinButtonId::Title, 2}, this);
    closeButton_->setObjectName("guan");
    connect(closeButton_, &SkinButton::clicked, this, &QWidget::close);

    panel_ = makeBox(this, "Pic1", QColor(234, 244, 252));
    tabStrip_ = makeBox(panel_, "tabStrip", QColor(203, 213, 229));
    for (int i = 0; i < 2; ++i) {
        pageTabs_[i] = new ClickLabel(QString(kTabCaptions[i]).replace("/n", "\n"), tabStrip_);
        pageTabs_[i]->setObjectName(indexed("lc", i));
        pageTabs_[i]->setAlignment(Qt::AlignCenter);
        // The tabs sit at y 0 and 33, each 89 × 32. This leaves a 1-pixel gap below each tab and
        // at the strip's right edge.
        pageTabs_[i]->setGeometry(0, i * 33, kTabStripWidth - 1, 32);
        // Each tab captures its own index, so a click selects page 0 or page 1.
        connect(pageTabs_[i], &ClickLabel::clicked, this, [this, i] { showPage(i); });
    }
    tabMarker_ = new QLabel(tabStrip_);
    tabMarker_->setObjectName("Im1");
    tabMarker_->setPixmap(skinPicture(SkinPictures::kBullet));
    tabMarker_->resize(6, 6);
    buildSettingsPage();
    buildAboutPage();

    okButton_ = new QPushButton("确定", panel_);
    okButton_->setObjectName("cmdOK");
    connect(okButton_, &QPushButton::clicked, this, &SettingsDialog::applyAndClose);
    cancelButton_ = new QPushButton("取消", panel_);
    cancelButton_->setObjectName("cmdCancel");
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    // Escape is Cancel, as in every dialog of the desktop.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
    applyButton_ = new QPushButton("应用(&A)", panel_);
    applyButton_->setObjectName("cmdApply");
    connect(applyButton_, &QPushButton::clicked, this, &SettingsDialog::apply);
}

QLabel *SettingsDialog::addText(QWidget *page, const QString &text, QPoint at, bool bold)
{
    auto *label = new QLabel(text, page);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(at);
    // adjustSize runs after the font is set, so bold text gets its wider size.
    label->adjustSize();
    return label;
}

void SettingsDialog::buildSettingsPage()
{
    settingsPage_ = makeBox(panel_, "pic4", Qt::white);
    addText(settingsPage_, "启动设置", {24, 16}, true);
    addText(settingsPage_, "提醒：开机启动可能会被部分杀毒软件提示", {48, 64})->setStyleSheet("color: red");
    addText(settingsPage_, "操作设置", {24, 88}, true);
    for (int i = 0; i < kSettingsBoxCount; ++i) {
        checkBoxes_[i] = new QCheckBox(kCheckBoxes[i].caption, settingsPage_);
        checkBoxes_[i]->setObjectName(indexed("Check1", i));
        checkBoxes_[i]->move(kCheckBoxes[i].at);
        checkBoxes_[i]->adjustSize();
    }
}

void SettingsDialog::buildAboutPage()
{
    aboutPage_ = makeBox(panel_, "Pic2", Qt::white);
    addText(aboutPage_, "Tamsa游戏盒", {24, 16}, true);
    addText(aboutPage_, "Tamsa游戏盒是一款在线小游戏软件。", {24, 48});
    addText(aboutPage_, "拥有几万款在线小游戏，操作简单，在线玩", {24, 72});
    addText(aboutPage_, "可下载，享受超HIGH游戏体验。", {24, 96});
    addText(aboutPage_, "我们的宗旨:玩家第一、内容为王。", {24, 120});
    addText(aboutPage_, "版本 1.0    发布日期 2011.3.17", {24, 152});
    aboutPage_->hide();
}

void SettingsDialog::loadChoices()
{
    // The dialog takes its icon from the main window, its parent, each time the choices are
    // loaded.
    setWindowIcon(parentWidget()->windowIcon());
    const SettingsChecks checks = choices_.load();
    for (int i = 0; i < kSettingsBoxCount; ++i)
        checkBoxes_[i]->setChecked(checks[i]);
}

void SettingsDialog::showPage(int index)
{
    // Any index other than 0 selects the settings tab. For example, showPage(7) behaves like
    // showPage(1).
    const int tab = index == 0 ? 0 : 1;
    // The marker sits 15 pixels in and 10 pixels below the selected tab's top, so for tab 1 (y 33)
    // it lands at (15, 43).
    tabMarker_->move(15, pageTabs_[tab]->y() + 10);
    for (int i = 0; i < 2; ++i)
        setBackground(pageTabs_[i], i == tab ? kSelectedTabColour : kTabColour);
    const bool settings = tab == 1;
    aboutPage_->setVisible(!settings);
    settingsPage_->setVisible(settings);
    title_->setText(settings ? "软件设置" : "关于我们");
    // The title is resized to fit its new text, since the two captions are set one after the other
    // on the same label.
    title_->adjustSize();
}

void SettingsDialog::paintFrame() { background_->paint(skin_.strip(0), size()); }

void SettingsDialog::resizeEvent(QResizeEvent *) { relayout(); }

void SettingsDialog::relayout()
{
    if (isMinimized())
        return;
    paintFrame();
    title_->move(26, 7);
    // The close button sits 38 pixels from the right edge; for the 420-pixel dialog its x is 382.
    closeButton_->move(width() - 38, 5);
    // Reset to the rest face, because a resize can happen while the button shows another face.
    closeButton_->showRestFace();
    // For the 420 × 300 dialog, the panel is 412 × 265 at (4, 30): 4 pixels of frame on each side,
    // a 30-pixel title above and 5 pixels below.
    panel_->setGeometry(4, 30, width() - 8, height() - 35);
    const QSize panel = panel_->size();
    tabStrip_->setGeometry(0, 0, kTabStripWidth, panel.height());
    // With a 412 × 265 panel, both pages share the rectangle (90, 0, 322, 225); only one of them
    // is visible at a time.
    const QRect pages(kTabStripWidth, 0, panel.width() - kTabStripWidth, panel.height() - kButtonRowHeight);
    settingsPage_->setGeometry(pages);
    aboutPage_->setGeometry(pages);
    // OK, Cancel and Apply from the left, at the bottom right of the panel.
    int right = panel.width() - 8;
    for (QPushButton *button : {applyButton_, cancelButton_, okButton_}) {
        // With a 412 × 265 panel, the buttons are at y 233 and at x 329 (Apply), 246 (Cancel) and
        // 163 (OK). Each is 75 × 24 with 8-pixel gaps.
        button->setGeometry(right - 75, panel.height() - 32, 75, 24);
        right -= 75 + 8;
    }
}

void SettingsDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Only the dialog's own surface (frame and title) drags it, as a title bar would.
    if ((event->buttons() & Qt::LeftButton) && !childAt(event->position().toPoint()) && windowHandle())
        windowHandle()->startSystemMove();
}

void SettingsDialog::apply()
{
    SettingsChecks checks{};
    for (int i = 0; i < kSettingsBoxCount; ++i)
        checks[i] = checkBoxes_[i]->isChecked();
    // Boxes whose state did not change are written again as well.
    choices_.apply(checks);
}

void SettingsDialog::applyAndClose()
{
    apply();
    // close() runs after apply() returns; because the two calls are in sequence, OK always writes
    // the settings first.
    close();
}
