/*
 * Drives the real main window's title bar through the MainWindowTest fixture and checks what each
 * button does. The close button asks once whether to hide to the tray and stores the answer.
 * Maximise and topmost toggle, each with a tooltip for its next action. Tab buttons swap pages and
 * move keyboard focus into the shown page's pane. The menu button emits a global point. A final
 * pass checks that every named control sits at the rectangle the layout functions compute for the
 * same client size.
 */
#include "main_window_fixture.h"

#include "chrome/skin_button.h"
#include "chrome/window_layout.h"
#include "desktop.h"
#include "dialogs/message_box.h"
#include "dialogs/popup_menus.h"
#include "pane_driver.h"
#include "temp_home.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <vector>

// Its only addition reads a setting as stored text, so expectations compare strings such as "1"
// and "2" rather than parsed values.
class TitleBarTest : public MainWindowTest {
protected:
    QString setting(Setting key) const { return context->settings().text(key); }
};

TEST_F(TitleBarTest, FirstCloseAsksOnceYesHidesToTheTray)
{
    // Kept for the whole test so a notification area exists while the window hides to the tray;
    // without one, closing minimises instead, as the next test shows.
    const TestDesktop desktop;
    ASSERT_TRUE(desktop.ready()) << "no notification area (trayer)";
    openWindow();
    // The queued answer goes to the next box shown, so the close click below returns with Yes
    // instead of waiting for a person.
    MessageBox::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(titleButton(2), Qt::LeftButton);
    ASSERT_FALSE(MessageBox::shown().empty());
    const MessageBox::Shown &box = MessageBox::shown().back();
    EXPECT_EQ(box.title, "提示：");
    EXPECT_EQ(box.text, "关闭 Tamsa游戏盒 最小化到托盘吗？");
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_FALSE(window->isVisible());
    // Answering Yes stores CloseQuestion "1" (already asked) and CloseToTray "2" (hide); a No
    // stores CloseToTray "1" instead.
    EXPECT_EQ(setting(Setting::CloseQuestion), "1");
    EXPECT_EQ(setting(Setting::CloseToTray), "2");

    // Counted so the second close can be shown to raise no new box while CloseQuestion is "1".
    const size_t asked = MessageBox::shown().size();
    window->show();
    press(TitleSlot::Close);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(MessageBox::shown().size(), asked);
}

TEST_F(TitleBarTest, AnsweringNoQuitsAndTheNextStartDoesNotAsk)
{
    openWindow();
    MessageBox::queueAnswer(QMessageBox::No);
    press(TitleSlot::Close);
    EXPECT_EQ(setting(Setting::CloseToTray), "1");
    EXPECT_FALSE(window->isVisible());

    // The window is destroyed and rebuilt on the same settings, so the stored answer is read back
    // as on a new start.
    window.reset();
    openWindow(false);
    const size_t asked = MessageBox::shown().size();
    press(TitleSlot::Close);
    EXPECT_EQ(MessageBox::shown().size(), asked);
    EXPECT_FALSE(window->isVisible());

    // The setting switched back to the tray, but this display has no notification area to
    // bring a hidden window back from: closing minimises instead.
    context->settings().write(Setting::CloseToTray, "2");
    window->show();
    press(TitleSlot::Close);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(TitleBarTest, MaximiseTopmostTabsAndMenu)
{
    openWindow();
    // The tooltip names what the next click does: 还原 while maximised, 最大化 when not.
    QTest::mouseClick(titleButton(1), Qt::LeftButton);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(titleButton(1)->toolTip(), "还原");
    // Waited for because the window manager resizes after the state change; the size must equal
    // the primary screen's available area.
    EXPECT_TRUE(waitUntil([&] { return window->size() == QGuiApplication::primaryScreen()->availableGeometry().size(); }, 5000));
    QTest::mouseClick(titleButton(1), Qt::LeftButton);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(titleButton(1)->toolTip(), "最大化");

    press(TitleSlot::Topmost);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(titleButton(4)->toolTip(), "取消置顶");
    press(TitleSlot::Topmost);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(titleButton(4)->toolTip(), "置顶");

    // The keys go with the page shown, to its pane (not to the ad strip or a hidden page).
    QTest::mouseClick(titleButton(8), Qt::LeftButton);
    // Tab button 8 shows page 2 alone and is disabled while its page is shown; the other tab
    // buttons stay enabled.
    EXPECT_TRUE(tabPage(2)->isVisible());
    for (int tab : {0, 1, 3, 4})
        EXPECT_FALSE(tabPage(tab)->isVisible()) << tab;
    EXPECT_TRUE(pane("Web3")->isAncestorOf(window->focusWidget()));
    EXPECT_FALSE(titleButton(8)->isEnabled());
    EXPECT_TRUE(titleButton(6)->isEnabled());
    QTest::mouseClick(titleButton(3), Qt::LeftButton);
    EXPECT_TRUE(tabPage(4)->isVisible());
    EXPECT_FALSE(tabPage(2)->isVisible());
    EXPECT_TRUE(pane("Web5")->isAncestorOf(window->focusWidget()));
    EXPECT_TRUE(titleButton(8)->isEnabled());

    // Records the global point the window passes with mainMenuRequested when the menu slot is
    // pressed.
    QSignalSpy menu(window.get(), &MainWindow::mainMenuRequested);
    press(TitleSlot::Menu);
    ASSERT_EQ(menu.count(), 1);
    // The point is 17 px left of and 23 px below the menu button's top-left, mapped to global
    // coordinates.
    EXPECT_EQ(menu.first().first().toPoint(), window->mapToGlobal(titleButton(5)->pos() + QPoint(-17, 23)));

    // The menus' owner goes with the window instead of outliving it.
    const QPointer<PopupMenus> menus = window->findChild<PopupMenus *>();
    ASSERT_FALSE(menus.isNull());
    window.reset();
    EXPECT_TRUE(menus.isNull());
}

TEST_F(TitleBarTest, LayoutAtDesignWidthAndTheMinimumSize)
{
    openWindow();
    // Resizes are applied by the window manager, so each check first waits until the width has
    // arrived.
    window->resize(798, 522);
    ASSERT_TRUE(waitUntil([&] { return window->width() == 798; }, 5000));
    // Laid out right to left: close ends at 760+33=793, 5 px short of 798; maximise, minimise and
    // menu follow at 24 px each; topmost ends at 687, one pixel before the menu.
    EXPECT_EQ(titleButton(2)->geometry(), QRect(760, 2, 33, 19));
    EXPECT_EQ(titleButton(1)->geometry(), QRect(736, 2, 24, 19));
    EXPECT_EQ(titleButton(0)->geometry(), QRect(712, 2, 24, 19));
    EXPECT_EQ(titleButton(5)->geometry(), QRect(688, 2, 24, 19));
    EXPECT_EQ(titleButton(4)->geometry(), QRect(666, 2, 21, 19));
    // Both pages start at (4, 88); page 1 reaches down to 518, and page 0 is 23 px shorter.
    EXPECT_EQ(tabPage(1)->geometry(), QRect(4, 88, 790, 430));
    EXPECT_EQ(tabPage(0)->geometry(), QRect(4, 88, 790, 407));

    // 500×400 is below the minimum, so the window stops at 737×521; on a timeout the failure
    // message shows the size it reached.
    window->resize(500, 400);
    EXPECT_TRUE(waitUntil([&] { return window->size() == QSize(737, 521); }, 5000)) << window->width() << "x"
                                                                                    << window->height();
}

// Each part puts every rectangle of its layout on its own control, in the same resize: one left
// out, or put on another control, would leave a control where it was.
TEST_F(TitleBarTest, EveryControlIsWhereTheLayoutsPutIt)
{
    openWindow();
    window->resize(798, 522);
    ASSERT_TRUE(waitUntil([&] { return window->size() == QSize(798, 522); }, 5000));
    const QSize client = window->size();
    // The layout functions are given the controls' current sizes, so text-sized labels are placed
    // from what they actually measure.
    const auto sizeOf = [&](const char *name) { return control(name)->size(); };

    // Pairs of an object name and the rectangle its layout gives it, gathered from every layout
    // function and checked in one pass below.
    std::vector<std::pair<QString, QRect>> placed;
    const MainRects main = layoutMain(client, sizeOf("P2"), sizeOf("webe"));
    for (int tab = 0; tab < 5; ++tab)
        placed.emplace_back(QString("zz_%1").arg(tab), main.tabPages[tab]);
    placed.insert(placed.end(), {{"zzer", main.errorPanel}, {"P2", main.retryPicture}, {"webe", main.errorText}, {"Web1", main.portalPane},
                                 {"Web4", main.webGamesPane}, {"Web5", main.musicPane}});
    const AdStripRects ad = layoutAdStrip(client.width());
    placed.insert(placed.end(), {{"ad_pic", ad.strip}, {"adweb", ad.pane}});

    const TitleBarRects title = layoutTitleBar(client, sizeOf("title_name"), sizeOf("renj"));
    for (int i = 0; i < kTitleSlotCount; ++i)
        placed.emplace_back(QString("npc_%1").arg(i), title.buttons[i]);
    placed.insert(placed.end(), {{"title_name", title.title}, {"renj", title.bossKeyLabel}});

    const ToolStripRects tools = layoutToolStrip(sizeOf("lblCount"));
    for (int i = 0; i < int(tools.tools.size()); ++i)
        placed.emplace_back(QString("c_z_%1").arg(i), tools.tools[i]);
    placed.insert(placed.end(), {{"lblCount", tools.downloadStatus}, {"dl", tools.downloadBar}});
    // The game view is laid out inside tab page 1's size, so its rectangles are relative to that
    // page.
    const GameViewRects view = layoutGameView(main.tabPages[1].size(), false, sizeOf("tingzhi"));
    placed.insert(placed.end(), {{"picg", view.titleStrip}, {"picf", view.gameArea}, {"pic1", view.gamePaneBox}, {"Picd", view.toolBar},
                                 {"tingzhi", view.pausedText}, {"Web2", view.gamePane}, {"c_z_7", view.infoPaneTool}});

    // The list panel takes tab page 2's size together with the full client width.
    const ListPanelRects list =
        layoutListPanel(main.tabPages[2].size(), client.width(), {sizeOf("lcname"), sizeOf("shan_name"), sizeOf("Im2")});
    for (int i = 0; i < int(list.listLabels.size()); ++i)
        placed.emplace_back(QString("lc_%1").arg(i), list.listLabels[i]);
    placed.insert(placed.end(), {{"pic4", list.titleStrip}, {"lcname", list.listTitle}, {"shan_name", list.clearLabel},
                                 {"Im2", list.titleBullet}, {"Pic6", list.labelsFrame}, {"Pic3", list.labelsBox}, {"Pic7", list.pageFrame},
                                 {"Pic5", list.pageBox}, {"Web3", list.pane}});

    // The ASSERT stops at a name no control has, before the geometry line would dereference a null
    // control.
    for (const auto &[name, rect] : placed) {
        ASSERT_TRUE(control(name)) << name.toStdString();
        EXPECT_EQ(control(name)->geometry(), rect) << name.toStdString();
    }
}

TEST_F(TitleBarTest, SavedSizeIsUsedOnlyWhenAsked)
{
    openWindow(false);
    // Without RestoreSize the default applies: 13550/15 and 9210/15 in integer division give
    // 903×614.
    EXPECT_EQ(window->size(), QSize(13550 / 15, 9210 / 15));
    window.reset();
    context->settings().write(Setting::RestoreSize, "1");
    openWindow(false);
    // With RestoreSize "1" the window opens at 798×522 instead of the default.
    EXPECT_EQ(window->size(), QSize(798, 522));
}
