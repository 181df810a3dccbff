#include "mainwindow/main_window.h"

#include "browser/browser_pane.h"
#include "base/program_folder.h"
#include "chrome/window_background.h"
#include "chrome/window_size.h"
#include "context/app_context.h"
#include "dialogs/ad_window.h"
#include "dialogs/popup_menus.h"
#include "dialogs/settings_dialog.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"
#include "mainwindow/title_bar.h"
#include "shell/boss_key.h"
#include "shell/tray_icon.h"
#include "shell/window_front.h"
#include "update/version_check.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
constexpr int kWarmEmulatorDelayMs = 1500;
} // namespace

MainWindow::MainWindow(AppContext &context, const ClientTimings &timings)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      context_(context),
      portalBase_(context.settings().portalBase()),
      records_(context.records()),
      network_(context.network()),
      skin_(context.skin())
{
    setObjectName("BA1");
    setWindowTitle("Tamsa游戏盒");
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);
    setAutoFillBackground(true);
    resize(798, 522);
    versionTimer_ = new QTimer(this);
    versionTimer_->setSingleShot(true);
    versionTimer_->setInterval(timings.update.check);
    adTimer_ = new QTimer(this);
    adTimer_->setSingleShot(true);
    adTimer_->setInterval(timings.update.adWindow);
    connect(adTimer_, &QTimer::timeout, this, &MainWindow::showAdWindow);
    adDelays_ = timings.ads;
    versionCheck_ = new VersionCheck(this, &network_, context.programFolder(), portalBase_, [this] { return localVersion_; },
                                     timings.update.fetchLimit);
    connect(versionTimer_, &QTimer::timeout, versionCheck_, &VersionCheck::checkAfterStart);
    connect(versionCheck_, &VersionCheck::adTimerArmed, adTimer_, qOverload<>(&QTimer::start));
    connect(versionCheck_, &VersionCheck::quitRequested, this, &MainWindow::quit);
    buildControls();
    connectPaneEvents();
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    start();
}

// The ad window is a window of its own, not a child: it goes with this one.
MainWindow::~MainWindow()
{
    delete adWindow_.data();
}

void MainWindow::start()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        workArea_ = screen->availableGeometry();

    const Settings &settings = context_.settings();
    const QString machineId = settings.text(Setting::MachineId);
    localVersion_ = settings.text(Setting::Version);
    if (settings.isOn(Setting::RestoreSize)) {
        const QSize twips = settings.savedSizeTwips();
        resize(twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel);
    }
    move(workArea_.center() - rect().center()); // centred at the size it opens with
    applySkin(0);
    statisticsId_ = machineId;
    loadPortal();

    menus_ = new PopupMenus(*this);
    connect(this, &MainWindow::mainMenuRequested, menus_, &PopupMenus::popupMainMenu);
    connect(this, &MainWindow::browserMenuRequested, menus_, &PopupMenus::popupBrowserMenu);
    connect(this, &MainWindow::entryMenuRequested, menus_, &PopupMenus::popupEntryMenu);
    context_.tray().install(this, menus_->mainMenu(), windowTitle());
    if (!RegisterBossKey(this, context_.tray(), [this] { return secondaryWindows(); }))
        titleBar_->showBossKeyConflict();
    versionTimer_->start();
}

void MainWindow::loadPortal()
{
    // The portal page comes first; the other panes follow, in their order, once it has loaded
    // or failed, so that they do not slow down the page the player sees first.
    portalPane_->navigate(portalBase_);
    connect(portalPane_, &BrowserPane::downloadComplete, this, &MainWindow::loadOtherPages, Qt::SingleShotConnection);
    connect(portalPane_, &BrowserPane::navigateError, this, &MainWindow::loadOtherPages, Qt::SingleShotConnection);
}

void MainWindow::loadOtherPages()
{
    if (otherPagesLoaded_)
        return;
    otherPagesLoaded_ = true;
    // The game and info panes start blank as they are: loading "about:blank" into them would
    // only start a renderer process each (about 12 MiB) long before the first game needs one.
    // The list pane already shows this page since the skin load selected list 0.
    const QString recent = records_.pagePath(ListKind::RecentlyPlayed);
    if (listPanel_->pane()->address() != recent)
        listPanel_->pane()->navigate(recent);
    webGamesPane_->navigate(portalBase_ + "yy/");
    musicPane_->navigate(portalBase_ + "music/");
    adPane_->navigate(portalBase_ + "js/ads/topad.html");
    requestStatistics(statisticsId_);
    // The first game's emulator is made ready a moment after these pages, not among them.
    QTimer::singleShot(kWarmEmulatorDelayMs, gameView_, &GameView::warmEmulator);
}

void MainWindow::requestStatistics(const QString &machineId)
{
    // The beacon's answer is never shown, so a plain request serves instead of a hidden pane.
    QNetworkRequest request(QUrl(portalBase_ + "tj/tj.asp?id=" + machineId));
    request.setTransferTimeout(20000);
    QNetworkReply *reply = network_.get(request);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

QWidget *MainWindow::tabPage(TitleSlot tab) const
{
    const int page = tabNumber(int(tab));
    return page < 0 ? nullptr : tabPages_[page];
}

void MainWindow::showTab(TitleSlot tab)
{
    QWidget *next = tabPage(tab);
    if (!next)
        return;
    titleBar_->selectTab(currentTab_, tab);
    // While the portal failed, its tab shows the error panel in place of the pane.
    QWidget *shown = next == tabPages_[0] && portalFailed_ ? errorPanel_ : next;
    shown->show();
    shown->raise();
    // The keys go to the page shown, before the page left hides: hidden first, it would hand
    // them along the focus chain to the ad strip, and the player's next click into the page
    // shown would first move them back (a blur and a focus through the engine ahead of the
    // click: a few ms on every game opened from the portal).
    next->setFocus();
    if (QWidget *current = tabPage(currentTab_); current && current != next)
        current->hide();
    currentTab_ = tab;
}

void MainWindow::setTopmost(bool on)
{
    topmost_ = on;
    // Changed in place: setWindowFlag would hide the window and give it a new native window,
    // which the windows it owns (the settings dialog) no longer stand above.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost_));
    if (QWindow *native = windowHandle())
        native->setFlags(windowFlags());
}

void MainWindow::applySkin(int skin)
{
    skin_.load(skin);
    background_->paint(skin_.strip(0), clientSize());
    titleBar_->paintFaces();
    gameView_->paintFaces();
    listPanel_->showList(ListKind::RecentlyPlayed);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (gameView_->isFullScreen())
        leaveFullScreen();
    else
        titleButtonClicked(TitleSlot::Maximise);
    event->accept();
}

void MainWindow::showAdWindow()
{
    if (!adWindow_)
        adWindow_ = new CornerAdWindow(portalBase_, adDelays_);
    adWindow_->show();
}

void MainWindow::checkForUpdate() { versionCheck_->checkForUpdate(); }

void MainWindow::retryPortal()
{
    portalFailed_ = false;
    portalPane_->navigate(portalBase_);
}

void MainWindow::quit()
{
    context_.tray().remove();
    if (adWindow_)
        adWindow_->close();
    // The recommendation window outlives this one: the program runs on until it has closed.
    if (versionCheck_->exitRecommendation() == "1")
        (new RecommendationWindow(portalBase_, adDelays_))->show();
    close();
}

QList<QWidget *> MainWindow::secondaryWindows() const { return {settings_.data(), adWindow_.data()}; }

SettingsDialog *MainWindow::openSettingsDialog()
{
    if (!settings_)
        settings_ = new SettingsDialog(this, skin_, context_.settings());
    return settings_;
}
