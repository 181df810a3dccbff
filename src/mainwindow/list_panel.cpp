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
    connect(Web3, &BrowserPane::beforeNavigate, this, &ListPanel::Web3_BeforeNavigate);
    setFocusProxy(Web3);
    Web3->setMenuPolicy(BrowserPane::MenuPolicy::Client);
    connect(Web3, &BrowserPane::contextMenuRequested, this, &ListPanel::Web3_ContextMenu);
}

void ListPanel::buildControls()
{
    pic4 = makeBox(this, "pic4", QColor(234, 244, 252));
    lcname = makeLabel(pic4, "lcname", "");
    shan_name = makeLabel(pic4, "shan_name", "");
    shan_name->setCursor(Qt::PointingHandCursor);
    Im2 = makeLabel(pic4, "Im2", "");
    Pic6 = makeBox(this, "Pic6", QColor(203, 213, 229));
    Pic3 = makeBox(Pic6, "Pic3", QColor(245, 245, 245));
    for (int i = 0; i < kListCount; ++i) {
        lc[i] = makeLabel(Pic3, "", QString(listInfo(ListKind(i)).caption).replace("/n", "\r\n"));
        lc[i]->setObjectName(QString("lc_%1").arg(i));
        lc[i]->setAlignment(Qt::AlignCenter);
        connect(lc[i], &ClickLabel::clicked, this, [this, i] { lc_Click(i); });
    }
    Im1 = makeLabel(Pic3, "Im1", "");
    Im1->resize(6, 6);
    Pic7 = makeBox(this, "Pic7", QColor(203, 213, 229));
    Pic5 = makeBox(Pic7, "Pic5", Qt::white);
    Web3 = makePane(Pic5, "Web3");
    connect(shan_name, &ClickLabel::clicked, this, &ListPanel::shan_name_Click);
    Im2->setPixmap(skinPicture(SkinPictures::kBullet));
    Im1->setPixmap(skinPicture(SkinPictures::kBullet));
    // Over these the pointer goes back to the arrow after the edge band's sizing shapes.
    for (QWidget *surface : {static_cast<QWidget *>(lc[0]), static_cast<QWidget *>(lc[1]),
                             static_cast<QWidget *>(lc[2]), Pic3, pic4})
        surface->setCursor(Qt::ArrowCursor);
}

void ListPanel::lc_Click(int index)
{
    if (index < 0 || index >= kListCount)
        return;
    current_ = ListKind(index);
    const ListInfo &list = listInfo(current_);
    Web3->navigate(records_.pagePath(current_));
    lcname->setText(list.title);
    lcname->adjustSize();
    shan_name->setText(list.clearText);
    shan_name->adjustSize();
    Im1->move(22, lc[index]->y() + 10);
    for (int i = 0; i < kListCount; ++i) {
        fillBackground(lc[i], i == index ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF5, 0xF5, 0xF5));
    }
    layout(windowWidth_());
}

void ListPanel::refresh() { Web3->refresh(); }

void ListPanel::Web3_BeforeNavigate(const QString &url, bool *cancel)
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

void ListPanel::Web3_ContextMenu(const QString &href, const QPoint &globalPos)
{
    if (!href.contains("open://"))
        return;
    ContextLink_ = href;
    emit entryMenuRequested(globalPos);
}

void ListPanel::CCC_Click()
{
    if (ContextLink_.contains("//"))
        Web3->navigate("open://" + QString(ContextLink_).remove("open://"));
}

void ListPanel::ddd_Click()
{
    if (ContextLink_.contains("//"))
        Web3->navigate("delk://" + QString(ContextLink_).remove("open://"));
}

void ListPanel::shan_name_Click()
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
    const ListPanelRects r = layoutListPanel(size(), windowWidth, {lcname->size(), shan_name->size(), Im2->size()});
    static_assert(std::tuple_size_v<decltype(r.lc)> == kListCount);
    pic4->setGeometry(r.pic4);
    lcname->setGeometry(r.lcname);
    shan_name->setGeometry(r.shan_name);
    Im2->setGeometry(r.Im2);
    Pic6->setGeometry(r.Pic6);
    Pic3->setGeometry(r.Pic3);
    for (int i = 0; i < kListCount; ++i)
        lc[i]->setGeometry(r.lc[i]);
    Pic7->setGeometry(r.Pic7);
    Pic5->setGeometry(r.Pic5);
    Web3->setGeometry(r.Web3);
}
