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

ListPanel::ListPanel(Records &records, QString programFolder, std::function<int()> windowWidth, QWidget *parent)
    : QWidget(parent), records_(records), programFolder_(std::move(programFolder)), windowWidth_(std::move(windowWidth))
{
    setObjectName("zz_2");
    fillBackground(this, QColor(255, 255, 255));
    hide();
    buildControls();
    connect(page_, &BrowserPane::beforeNavigate, this, &ListPanel::pageNavigation);
    setFocusProxy(page_);
    page_->setMenuPolicy(BrowserPane::MenuPolicy::Client);
    connect(page_, &BrowserPane::contextMenuRequested, this, &ListPanel::pageContextMenu);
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
    for (int i = 0; i < kListCount; ++i) {
        listLabels_[i] = makeLabel(labelsBox_, "", QString(listInfo(ListKind(i)).caption).replace("/n", "\r\n"));
        listLabels_[i]->setObjectName(QString("lc_%1").arg(i));
        listLabels_[i]->setAlignment(Qt::AlignCenter);
        connect(listLabels_[i], &ClickLabel::clicked, this, [this, i] { showList(i); });
    }
    listMarker_ = makeLabel(labelsBox_, "Im1", "");
    listMarker_->resize(6, 6);
    pageFrame_ = makeBox(this, "Pic7", QColor(203, 213, 229));
    pageBox_ = makeBox(pageFrame_, "Pic5", Qt::white);
    page_ = makePane(pageBox_, "Web3");
    connect(clearLabel_, &ClickLabel::clicked, this, &ListPanel::clearList);
    titleBullet_->setPixmap(skinPicture(SkinPictures::kBullet));
    listMarker_->setPixmap(skinPicture(SkinPictures::kBullet));
    // Over these the pointer goes back to the arrow after the edge band's sizing shapes.
    for (QWidget *surface : {static_cast<QWidget *>(listLabels_[0]), static_cast<QWidget *>(listLabels_[1]),
                             static_cast<QWidget *>(listLabels_[2]), labelsBox_, titleStrip_})
        surface->setCursor(Qt::ArrowCursor);
}

void ListPanel::showList(int index)
{
    if (index < 0 || index >= kListCount)
        return;
    current_ = ListKind(index);
    const ListInfo &list = listInfo(current_);
    page_->navigate(records_.pagePath(current_));
    listTitle_->setText(list.title);
    listTitle_->adjustSize();
    clearLabel_->setText(list.clearText);
    clearLabel_->adjustSize();
    listMarker_->move(22, listLabels_[index]->y() + 10);
    for (int i = 0; i < kListCount; ++i) {
        fillBackground(listLabels_[i], i == index ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF5, 0xF5, 0xF5));
    }
    layout(windowWidth_());
}

void ListPanel::refresh() { page_->refresh(); }

void ListPanel::pageNavigation(const QString &url, bool *cancel)
{
    if (url.startsWith("delk://")) {
        *cancel = true;
        deleteEntry(url);
    } else if (url.startsWith("open://")) {
        *cancel = true;
        openEntry(url);
    }
}

void ListPanel::deleteEntry(const QString &link)
{
    const std::optional<int> line = entryLineNumber(link, "delk://");
    if (!line)
        return;
    // The file the entry opens: field 2 keeps the id as the link gave it ("007"), field 1 only
    // its number, which names another game's file ("7").
    if (current_ == ListKind::Downloads)
        removeDownloadedGame(programFolder_, records_.recordAt(current_, *line).value(2));
    records_.RemoveRecord(current_, *line);
}

void ListPanel::openEntry(const QString &link)
{
    const std::optional<int> line = entryLineNumber(link, "open://");
    if (!line)
        return;
    const QStringList record = records_.recordAt(current_, *line);
    if (record.isEmpty())
        return; // no record on that line, or no record file: nothing to open
    const QString name = record.value(0);
    const QString id = record.value(1);
    const QString address = record.value(2);
    const QString kind = record.value(3);
    if (current_ == ListKind::Downloads) {
        const auto game = downloadedGamePath(programFolder_, address);
        if (!game || !QFileInfo::exists(*game)) {
            MessageBox::inform(window(), "当前下载的游戏文件不存在，可能已经被你删除。");
            records_.RemoveRecord(current_, *line);
            return;
        }
    }
    const QString scheme = kind == "0" ? kPointsScheme : kGameScheme;
    emit gameLinkRequested(scheme + id + "$$$" + address + "$$$" + name, name);
}

void ListPanel::pageContextMenu(const QString &href, const QPoint &globalPos)
{
    if (!href.contains("open://"))
        return;
    ContextLink_ = href;
    emit entryMenuRequested(globalPos);
}

void ListPanel::openContextEntry()
{
    if (ContextLink_.contains("//"))
        page_->navigate("open://" + QString(ContextLink_).remove("open://"));
}

void ListPanel::deleteContextEntry()
{
    if (ContextLink_.contains("//"))
        page_->navigate("delk://" + QString(ContextLink_).remove("open://"));
}

void ListPanel::clearList()
{
    const auto answer = MessageBox::ask(window(), "Tamsa游戏盒提示：", listInfo(current_).clearQuestion,
                                        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (!records_.Clear(current_))
        return; // the page rebuild has already reloaded the list pane
    if (current_ == ListKind::Downloads)
        removeAllDownloadedGames(programFolder_);
}

void ListPanel::layout(int windowWidth)
{
    const ListPanelRects r = layoutListPanel(size(), windowWidth, {listTitle_->size(), clearLabel_->size(), titleBullet_->size()});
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
    page_->setGeometry(r.pane);
}
