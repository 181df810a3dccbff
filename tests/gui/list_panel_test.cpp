#include "main_window_fixture.h"

#include "browser/browser_pane.h"
#include "dialogs/message_box.h"
#include "chrome/click_label.h"
#include "pane_driver.h"
#include "temp_home.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>

namespace {

QByteArray firstLine(const QByteArray &text) { return text.left(text.indexOf("\r\n")); }

// Loops because closing one popup can leave another one active; an open menu would otherwise take
// the next clicks.
void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class ListPanelTest : public MainWindowTest {
protected:
    // Shows list `index` and waits for the load it starts (the pane may already show that page).
    void showList(int index)
    {
        // The list labels are only reachable with the list tab up, so it is pressed before the
        // label is clicked.
        press(TitleSlot::ListTab);
        int loads = 0;
        // Connected before the click, so a load that finishes at once is still counted; the
        // address alone proves nothing when the pane already shows that page.
        const auto counter = QObject::connect(pane("Web3"), &BrowserPane::downloadComplete, [&] { ++loads; });
        QTest::mouseClick(listLabel(index), Qt::LeftButton);
        // Picks the page letter by index: 0 gives app/n.htm, 1 gives app/c.htm and 2 gives
        // app/d.htm. Only 0 to 2 name a page.
        const QString page = home().file(QString("app/") + "ncd"[index] + ".htm");
        const bool loaded = waitUntil([&] {
            return loads > 0 && pane("Web3")->address() == page &&
                   runJs(*pane("Web3"), "document.readyState === 'complete' && !!document.getElementById('tab')")
                       .toBool();
        });
        // Disconnected before the assert: ASSERT returns from this method, and the lambda would
        // then keep a reference to the dead local `loads`.
        QObject::disconnect(counter);
        ASSERT_TRUE(loaded);
    }
    void writeSwf(const QString &id) { home().write("flash/" + id + ".swf", "FWS fake"); }
};

TEST_F(ListPanelTest, SwitchingListsShowsThePageTitleAndLabelColours)
{
    openWindow();
    EXPECT_EQ(label("lcname")->text(), "当前列表 >> 最近玩过的游戏："); // list 0 after start
    showList(1);
    EXPECT_EQ(label("lcname")->text(), "当前列表 >> 我收藏的游戏：");
    EXPECT_EQ(label("shan_name")->text(), "清空全部收藏的游戏");
    // The chosen list's label turns white (FFFFFF), and the other two keep F5F5F5.
    EXPECT_EQ(listLabel(1)->palette().color(listLabel(1)->backgroundRole()), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(listLabel(0)->palette().color(listLabel(0)->backgroundRole()), QColor(0xF5, 0xF5, 0xF5));
    EXPECT_EQ(listLabel(2)->palette().color(listLabel(2)->backgroundRole()), QColor(0xF5, 0xF5, 0xF5));
    // The marker follows the chosen label, 10 px below its top.
    EXPECT_EQ(label("Im1")->y(), listLabel(1)->y() + 10);
}

TEST_F(ListPanelTest, OpeningAnEntryOpensItsRecordsGame)
{
    // Fields are name|id|key|kind. A last field of 0 makes a PointsGame and 1 an OrdinaryGame, as
    // the third entry shows further down.
    writeRecords(ListKind::Favourites, "A|1|a|1\r\nB|2|b|1\r\n%u79EF|33|jfkey|0\r\n");
    openWindow();
    showList(1);
    clickElement(*pane("Web3"), "a[href=\"open://3\"]");
    ASSERT_TRUE(waitUntil([&] { return currentGame().has_value(); }));
    EXPECT_EQ(currentGame(), (Record{"%u79EF", "33", "jfkey", PointsGame}));
    EXPECT_TRUE(tabPage(1)->isVisible());
    // Playing puts the game at the top of the recently-played file, with its name still escaped.
    EXPECT_EQ(firstLine(home().read("app/date_n.dat")), "%u79EF|33|jfkey|0");

    press(TitleSlot::ListTab);
    pane("Web3")->navigate("open://1/"); // the engine may hand the link over with a "/"
    EXPECT_TRUE(waitUntil([&] { return currentGame() == Record{"A", "1", "a", OrdinaryGame}; }));
}

TEST_F(ListPanelTest, EntriesWithoutARecordOrAFileBehindThem)
{
    writeRecords(ListKind::Downloads, "G|5|5|1\r\nH|6|6|1\r\n");
    writeSwf("6");
    openWindow();
    showList(2);
    MessageBox::clearShown();
    // Entry 9 is past the two lines and "x" is no number. Both are ignored, with no message box.
    pane("Web3")->navigate("open://9");
    pane("Web3")->navigate("open://x");
    EXPECT_FALSE(currentGame());
    EXPECT_TRUE(MessageBox::shown().empty());

    MessageBox::queueAnswer(QMessageBox::Ok);
    // Entry 1 is G, whose flash/5.swf does not exist, so a box is shown and G's line is dropped,
    // leaving only H.
    pane("Web3")->navigate("open://1");
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::shown().back().text, "当前下载的游戏文件不存在，可能已经被你删除。");
    EXPECT_EQ(MessageBox::shown().back().title, "Tamsa游戏盒");
    EXPECT_EQ(home().read("app/date_d.dat"), "H|6|6|1\r\n");
    EXPECT_FALSE(currentGame());
}

TEST_F(ListPanelTest, DeletingADownloadRemovesItsFileThenItsLine)
{
    // "007" and "7" are two games: the record keeps the id's number and its text as it came.
    writeRecords(ListKind::Downloads, "G|5|5|1\r\nH|6|6|1\r\nI|7|7|1\r\nB|7|007|1\r\n");
    writeSwf("6");
    home().write("flash/7.swf", "FWS seven");
    home().write("flash/007.swf", "FWS double-o seven");
    // The files the games load beside their movies.
    home().write("flash/6/levels/1.swf", "FWS level");
    home().write("flash/7/data.xml", "<x/>");
    home().write("flash/007/data.xml", "<bond/>");
    openWindow();
    showList(2);
    pane("Web3")->navigate("delk://2");
    EXPECT_FALSE(home().exists("flash/6.swf"));
    EXPECT_FALSE(home().exists("flash/6"));
    EXPECT_EQ(home().read("app/date_d.dat"), "G|5|5|1\r\nI|7|7|1\r\nB|7|007|1\r\n");
    EXPECT_TRUE(QString(QStringDecoder("GB18030").decode(home().read("app/d.htm"))).contains("open://2>·I<"));

    // Entry 3 is now B. Its files are named by the third field, "007", so 7.swf and flash/7 stay
    // even though the id is 7 for both.
    pane("Web3")->navigate("delk://3");
    EXPECT_FALSE(home().exists("flash/007.swf"));
    EXPECT_FALSE(home().exists("flash/007"));
    EXPECT_EQ(home().read("flash/7.swf"), "FWS seven");
    EXPECT_EQ(home().read("flash/7/data.xml"), "<x/>");
    EXPECT_EQ(home().read("app/date_d.dat"), "G|5|5|1\r\nI|7|7|1\r\n");
}

TEST_F(ListPanelTest, RightClickOnAnEntryOffersTheEntryMenuAndNowhereElse)
{
    writeRecords(ListKind::RecentlyPlayed, "A|1|a|1\r\nB|2|b|1\r\n");
    openWindow();
    showList(0);
    // Counts entry-menu requests. Only right-clicks on entries should add one.
    QSignalSpy menus(window.get(), &MainWindow::entryMenuRequested);

    clickElement(*pane("Web3"), "a[href=\"open://2\"]", {}, Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return menus.count() == 1; }, 5000));
    closePopups();

    // The delete link shows only while the pointer is over its entry; show it the page's way.
    runJs(*pane("Web3"), "Ptr[0].className = 't1'");
    // Neither the delete link nor empty pane space raises the menu; the count must stay at 1.
    clickElement(*pane("Web3"), "a[href=\"delk://1\"]", {}, Qt::RightButton);
    clickPane(*pane("Web3"), QPoint(200, 300), Qt::RightButton); // empty space
    settleFor(1000);
    EXPECT_EQ(menus.count(), 1);

    // The entry menu's two actions act on the entry under the right-click that opened it.
    choose("c_f");
    ASSERT_TRUE(waitUntil([&] { return currentGame() == Record{"B", "2", "b", OrdinaryGame}; }));
    EXPECT_EQ(home().read("app/date_n.dat"), "B|2|b|1\r\nA|1|a|1\r\n"); // played: it moved to the top
    // After B moved to the top, the right-clicked position 2 holds A, so A's line is the one
    // deleted.
    choose("c_shan");
    EXPECT_EQ(home().read("app/date_n.dat"), "B|2|b|1\r\n");
}

TEST_F(ListPanelTest, ClearingAListAsksFirst)
{
    const QByteArray played = "A|1|a|1\r\n";
    writeRecords(ListKind::RecentlyPlayed, played);
    writeRecords(ListKind::Downloads, "G|5|5|1\r\n");
    writeSwf("5");
    // The clear removes every file under flash/, listed or not, and the crash-left .loading folder
    // too.
    writeSwf("99"); // not listed, goes all the same
    home().write("flash/5/levels/1.swf", "FWS level");
    home().write("flash/99.loading/a.swf", "FWS left by a crash");
    openWindow();

    showList(0);
    // Answering No leaves the file untouched; Yes leaves a lone CRLF, the empty form of a record
    // file.
    MessageBox::queueAnswer(QMessageBox::No);
    QTest::mouseClick(label("shan_name"), Qt::LeftButton);
    EXPECT_EQ(MessageBox::shown().back().text, "确定要删除全部[最近玩过的游戏]列表吗？");
    EXPECT_EQ(MessageBox::shown().back().title, "Tamsa游戏盒提示：");
    EXPECT_EQ(home().read("app/date_n.dat"), played);
    MessageBox::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(label("shan_name"), Qt::LeftButton);
    EXPECT_EQ(home().read("app/date_n.dat"), "\r\n");

    showList(2);
    MessageBox::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(label("shan_name"), Qt::LeftButton);
    EXPECT_EQ(MessageBox::shown().back().text, "确定要删除全部[下载]记录吗？此操作将同时删除所有下载的游戏文件！");
    EXPECT_EQ(home().read("app/date_d.dat"), "\r\n");
    // The rebuilt page is GB18030 text and shows the empty-list placeholder.
    EXPECT_TRUE(QString(QStringDecoder("GB18030").decode(home().read("app/d.htm"))).contains("暂无记录"));
    EXPECT_EQ(QDir(home().file("flash")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(ListPanelTest, AddingToFavourites)
{
    openWindow();
    // Written after the window opened, the file is still what the favourite button reads.
    writeRecords(ListKind::Favourites, "X|9|x|1\r\nB|2|b|1\r\n");
    // The id "0002" is stored as 2 and the trailing "/" is dropped from the name. B, with the same
    // id, is replaced, and the new record goes on top.
    pane("Web1")->navigate("veloflash://0002$$$b$$$%u6D4B/");
    press(ToolSlot::Favourite);
    EXPECT_EQ(home().read("app/date_c.dat"), "%u6D4B|2|b|1\r\nX|9|x|1\r\n");
    EXPECT_EQ(context->tray().record().balloonText, "已添加到收藏!%u6D4B");
}
