// The list panel: switching lists, opening and deleting entries, clearing a list.
#include "mainwindow/list_panel.h"

#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/skin.h"
#include "chrome/window_layout.h"
#include "dialogs/message_box.h"
#include "download/game_files.h"
#include "mainwindow/window_parts.h"
#include "records/game_link.h"
#include "records/records.h"

#include <QFileInfo>

// windowWidth is a callback, not a value, so showList lays the panel out with the window's width
// at that moment.
ListPanel::ListPanel(Records &records, QString programFolder, std::function<int()> windowWidth, QWidget *parent)
    : QWidget(parent), records_(records), programFolder_(std::move(programFolder)), windowWidth_(std::move(windowWidth))
{
    setObjectName("zz_2");
    fillBackground(this, QColor(255, 255, 255));
    hide();
    buildControls();
    connect(pane_, &BrowserPane::beforeNavigate, this, &ListPanel::pageNavigation);
    // Whatever list the pane shows, it shows the page anew.
    connect(&records_, &Records::pageRebuilt, pane_, &BrowserPane::refresh);
    setFocusProxy(pane_);
    pane_->setMenuPolicy(BrowserPane::MenuPolicy::Client);
    connect(pane_, &BrowserPane::contextMenuRequested, this, &ListPanel::pageContextMenu);
}

void ListPanel::buildControls()
{
    titleStrip_ = makeBox(this, "pic4", QColor(234, 244, 252));
    listTitle_ = makeLabel(titleStrip_, "lcname", "");
    clearLabel_ = makeLabel(titleStrip_, "shan_name", "");
    clearLabel_->setCursor(Qt::PointingHandCursor);
    titleBullet_ = makeLabel(titleStrip_, "Im2", "");
    labelsFrame_ = makeBox(this, "Pic6", QColor(203, 213, 229));
    labelsBox_ = makeBox(labelsFrame_, "Pic3", QColor(245, 245, 245));
    // There is one label per list; each "/n" in a caption becomes a line break, and the lambda
    // captures i, so label i shows ListKind(i).
    for (int i = 0; i < kListCount; ++i) {
        listLabels_[i] = makeLabel(labelsBox_, "", QString(listInfo(ListKind(i)).caption).replace("/n", "\r\n"));
        listLabels_[i]->setObjectName(QString("lc_%1").arg(i));
        listLabels_[i]->setAlignment(Qt::AlignCenter);
        connect(listLabels_[i], &ClickLabel::clicked, this, [this, i] { showList(ListKind(i)); });
    }
    listMarker_ = makeLabel(labelsBox_, "Im1", "");
    listMarker_->resize(6, 6);
    pageFrame_ = makeBox(this, "Pic7", QColor(203, 213, 229));
    pageBox_ = makeBox(pageFrame_, "Pic5", Qt::white);
    pane_ = makePane(pageBox_, "Web3");
    connect(clearLabel_, &ClickLabel::clicked, this, &ListPanel::clearList);
    titleBullet_->setPixmap(skinPicture(SkinPictures::kBullet));
    listMarker_->setPixmap(skinPicture(SkinPictures::kBullet));
    // Over these the pointer goes back to the arrow after the edge band's sizing shapes.
    for (QWidget *surface : {static_cast<QWidget *>(listLabels_[0]), static_cast<QWidget *>(listLabels_[1]),
                             static_cast<QWidget *>(listLabels_[2]), labelsBox_, titleStrip_})
        surface->setCursor(Qt::ArrowCursor);
}

void ListPanel::showList(ListKind list)
{
    const int index = int(list);
    // current_ is set first because deleteEntry, openEntry, clearList and the context actions all
    // act on it.
    current_ = list;
    const ListInfo &info = listInfo(list);
    pane_->navigate(records_.pagePath(list));
    listTitle_->setText(info.title);
    listTitle_->adjustSize();
    clearLabel_->setText(info.clearText);
    clearLabel_->adjustSize();
    // The marker sits beside the chosen label: a label at y 40 puts it at (22, 50).
    listMarker_->move(22, listLabels_[index]->y() + 10);
    for (int i = 0; i < kListCount; ++i) {
        // The chosen label turns white, and the rest keep the grey of the labels box behind them.
        fillBackground(listLabels_[i], i == index ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF5, 0xF5, 0xF5));
    }
    // The layout runs last because the title and the clear label were just resized to their new
    // text.
    layout(windowWidth_());
}

void ListPanel::pageNavigation(const QString &url, bool *cancel)
{
    // These links are cancelled, so the pane never leaves the list page; a link whose line number
    // cannot be read is dropped without a message.
    if (url.startsWith("delk://")) {
        *cancel = true;
        if (const std::optional<int> line = entryLineNumber(url, "delk://"))
            deleteEntry(*line);
    } else if (url.startsWith("open://")) {
        *cancel = true;
        if (const std::optional<int> line = entryLineNumber(url, "open://"))
            openEntry(*line);
    }
}

void ListPanel::deleteEntry(int line)
{
    // The file the entry opens: the address field keeps the id as the link gave it ("007"),
    // the id field only its number, which names another game's file ("7").
    if (current_ == ListKind::Downloads) {
        if (const std::optional<Record> record = records_.recordAt(current_, line))
            removeDownloadedGame(programFolder_, record->address);
    }
    records_.removeRecord(current_, line);
}

void ListPanel::openEntry(int line)
{
    const std::optional<Record> record = records_.recordAt(current_, line);
    // For downloads, a missing game file shows a message and drops the stale record instead of
    // emitting entryOpened.
    if (!record)
        return; // no record on that line, or no record file: nothing to open
    if (current_ == ListKind::Downloads) {
        const auto game = downloadedGamePath(programFolder_, record->address);
        if (!game || !QFileInfo::exists(*game)) {
            MessageBox::inform(window(), "当前下载的游戏文件不存在，可能已经被你删除。");
            records_.removeRecord(current_, line);
            return;
        }
    }
    emit entryOpened(*record);
}

void ListPanel::pageContextMenu(const QString &href, const QPoint &globalPos)
{
    // Only entry links get the menu; the line is kept until the next menu request, and if it
    // cannot be read, both context actions do nothing.
    if (!href.contains("open://"))
        return;
    contextLine_ = entryLineNumber(href, "open://");
    emit entryMenuRequested(globalPos);
}

void ListPanel::openContextEntry()
{
    if (contextLine_)
        openEntry(*contextLine_);
}

void ListPanel::deleteContextEntry()
{
    if (contextLine_)
        deleteEntry(*contextLine_);
}

void ListPanel::clearList()
{
    const auto answer = MessageBox::ask(window(), "Tamsa游戏盒提示：", listInfo(current_).clearQuestion,
                                        QMessageBox::Yes | QMessageBox::No);
    // Only Yes goes on; any other answer leaves the list untouched.
    if (answer != QMessageBox::Yes)
        return;
    if (!records_.clear(current_))
        return; // the page rebuild has already reloaded the list pane
    // Downloaded game files are removed only after the records were cleared.
    if (current_ == ListKind::Downloads)
        removeAllDownloadedGames(programFolder_);
}

void ListPanel::layout(int windowWidth)
{
    // The current sizes of the title, the clear label and the bullet go in, so the layout can
    // place them by their text.
    const ListPanelRects r = layoutListPanel(size(), windowWidth, {listTitle_->size(), clearLabel_->size(), titleBullet_->size()});
    // Keeps the rectangle array and the label array the same length, so the loop below stays in
    // bounds.
    static_assert(std::tuple_size_v<decltype(r.listLabels)> == kListCount);
    titleStrip_->setGeometry(r.titleStrip);
    listTitle_->setGeometry(r.listTitle);
    clearLabel_->setGeometry(r.clearLabel);
    titleBullet_->setGeometry(r.titleBullet);
    labelsFrame_->setGeometry(r.labelsFrame);
    labelsBox_->setGeometry(r.labelsBox);
    for (int i = 0; i < kListCount; ++i)
        listLabels_[i]->setGeometry(r.listLabels[i]);
    pageFrame_->setGeometry(r.pageFrame);
    pageBox_->setGeometry(r.pageBox);
    pane_->setGeometry(r.pane);
}
