#include "main_window_fixture.h"

#include "browser/browser_pane.h"
#include "chrome/skin_button.h"
#include "chrome/window_layout.h"
#include "dialogs/message_box.h"
#include "download/download_bar.h"
#include "chrome/click_label.h"
#include "pane_driver.h"
#include "portal_process.h"
#include "sound_server.h"
#include "temp_home.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <functional>
#include <utility>

class GameTools : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Screenshots go to the desktop folder: keep it inside the test.
        qputenv("HOME", desktopHome.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", desktopHome.filePath("config").toUtf8());
    }
    QString desktop(const QString &relative = {}) const { return desktopHome.filePath("Desktop/" + relative); }

    // Opens a game that plays from the local player page and shows a red stage.
    void openRedGame(const QString &name)
    {
        QDir().mkpath(home().file("flash"));
        QFile::copy(builtGame("test-solid.swf"), home().file("flash/1003.swf"));
        pane("Web1")->navigate("veloflash://1003$$$click$$$" + name);
        ASSERT_TRUE(waitUntil([&] { return colourCoverage(pane("Web2")->grabImage(), Qt::red, 0.3).isEmpty(); },
                              30000));
    }

    // Opens a game played from the portal and waits until its page has loaded.
    void openPortalGame()
    {
        pane("Web1")->navigate("veloflash://1003$$$click$$$a");
        ASSERT_TRUE(waitUntil([&] {
            return runJs(*pane("Web2"), "location.href.includes('app.asp') && document.readyState == 'complete'").toBool();
        }));
    }

    QTemporaryDir desktopHome;
};

TEST_F(GameTools, EveryToolWaitsForTheFirstGame)
{
    openWindow();
    for (int i = 0; i < 9; ++i)
        press(ToolSlot(i));
    EXPECT_EQ(tool(0)->toolTip(), "停止");
    EXPECT_EQ(tool(2)->toolTip(), "静音");
    EXPECT_EQ(tool(7)->toolTip(), "显示");
    EXPECT_EQ(gameView()->isFullScreen(), false);
    EXPECT_TRUE(MessageBox::shown().empty() || MessageBox::shown().back().text != "当前没有游戏");
    EXPECT_FALSE(QDir(desktop()).exists());
    EXPECT_EQ(home().read("app/date_c.dat"), "\r\n");
}

TEST_F(GameTools, PauseContinueAndReload)
{
    openWindow();
    openPortalGame();
    QTest::mouseClick(tool(0), Qt::LeftButton);
    EXPECT_FALSE(pane("Web2")->isVisible());
    EXPECT_EQ(tool(0)->toolTip(), "继续");
    EXPECT_EQ(label("tingzhi")->text(), "当前游戏已经暂停");
    EXPECT_TRUE(label("tingzhi")->isVisible());
    QTest::mouseClick(tool(0), Qt::LeftButton);
    EXPECT_TRUE(pane("Web2")->isVisible());
    EXPECT_EQ(tool(0)->toolTip(), "停止");
    EXPECT_EQ(label("tingzhi")->text(), "当前游戏已经暂停");

    QTest::mouseClick(tool(0), Qt::LeftButton);
    portal().clearLog();
    QTest::mouseClick(tool(1), Qt::LeftButton); // reload while paused plays again
    EXPECT_TRUE(pane("Web2")->isVisible());
    EXPECT_EQ(tool(0)->toolTip(), "停止");
    EXPECT_TRUE(waitUntil([&] { return portalWasAsked("/app/app.asp?id=click"); }));

    // A new game plays at once, even after a pause.
    QTest::mouseClick(tool(0), Qt::LeftButton);
    pane("Web1")->navigate("veloflash://1001$$$k$$$b");
    EXPECT_TRUE(pane("Web2")->isVisible());
    EXPECT_EQ(tool(0)->toolTip(), "停止");
}

TEST_F(GameTools, PausedGameReallyStops)
{
    openWindow();
    openPortalGame();
    // A hidden page still runs its timers (slowed down); a paused game must run none.
    runJs(*pane("Web2"), "window.ticks = 0; setInterval(() => window.ticks++, 100); true");
    settleFor(500);
    press(ToolSlot::Pause);
    const double atPause = runJs(*pane("Web2"), "window.ticks").toDouble();
    settleFor(3000);
    press(ToolSlot::Pause);
    const double atContinue = runJs(*pane("Web2"), "window.ticks").toDouble();
    EXPECT_LE(atContinue - atPause, 1) << "the game kept running while paused";
    settleFor(500);
    EXPECT_GT(runJs(*pane("Web2"), "window.ticks").toDouble(), atContinue) << "the game did not go on";
}

// Hidden by the boss key or to the tray, the window's panes rest; shown again they run, but a
// game the player paused stays paused.
TEST_F(GameTools, PanesRestWhileTheWindowIsHidden)
{
    using State = QWebEnginePage::LifecycleState;
    openWindow();
    openPortalGame();
    const auto both = [&](State state) {
        return pane("Web1")->page()->lifecycleState() == state && pane("Web2")->page()->lifecycleState() == state;
    };
    window->hide();
    EXPECT_TRUE(waitUntil([&] { return both(State::Frozen); })) << "a hidden window's panes kept running";
    window->show();
    EXPECT_TRUE(waitUntil([&] { return both(State::Active); }));

    press(ToolSlot::Pause);
    ASSERT_TRUE(waitUntil([&] { return pane("Web2")->page()->lifecycleState() == State::Frozen; }));
    window->hide();
    settleFor(300);
    window->show();
    EXPECT_TRUE(waitUntil([&] { return pane("Web1")->page()->lifecycleState() == State::Active; }));
    settleFor(300);
    EXPECT_EQ(pane("Web2")->page()->lifecycleState(), State::Frozen) << "showing the window woke a paused game";
}

TEST_F(GameTools, ScreenshotSavesTheGameAsABitmapOnTheDesktop)
{
    openWindow();
    openRedGame("%u6D4B");
    QTest::mouseClick(tool(4), Qt::LeftButton);
    const QStringList shots = QDir(desktop("%u6D4B")).entryList({"*.bmp"}, QDir::Files);
    ASSERT_EQ(shots.size(), 1);
    const QString stem = shots.first().chopped(4);
    EXPECT_GE(stem.toInt(), 100);
    EXPECT_LE(stem.toInt(), 999);
    const QImage image(desktop("%u6D4B/" + shots.first()), "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), pane("Web2")->size());
    EXPECT_EQ(colourCoverage(image, Qt::red, 0.3), "");
    EXPECT_EQ(context->tray().record().balloonText, "截图完成。路径:" + desktop("%u6D4B/" + shots.first()));
    EXPECT_TRUE(tool(4)->isEnabled());
}

TEST_F(GameTools, ScreenshotNamesStayOnTheDesktop)
{
    openWindow();
    openRedGame("../../x");
    press(ToolSlot::Screenshot);
    EXPECT_EQ(QDir(desktop("....x")).entryList({"*.bmp"}, QDir::Files).size(), 1);

    for (const char *name : {"   ", "\\\\", ".", "..", "/..", " .. ", "a\tb", "\x7f"}) {
        pane("Web1")->navigate(QString("veloflash://1003$$$click$$$") + name);
        ASSERT_EQ(gameView()->gameName(), name);
        MessageBox::queueAnswer(QMessageBox::Ok);
        press(ToolSlot::Screenshot);
        EXPECT_EQ(MessageBox::shown().back().text, "游戏错误，无法完成截图！");
        EXPECT_TRUE(tool(4)->isEnabled());
    }
}

// A tool whose step failed claims no success: no balloon, the face unchanged.
TEST_F(GameTools, AFailedToolClaimsNoSuccess)
{
    struct Failure {
        const char *what;
        int tool;
        std::function<void()> breakIt;
    };
    const Failure failures[] = {
        {"screenshot into a desktop folder that is a file", 4,
         [&] {
             QFile file(desktop().chopped(1));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        {"mute with no sound server", 2,
         [&] { qputenv("PULSE_SERVER", ("unix:" + desktopHome.filePath("no-server")).toUtf8()); }},
    };
    openWindow();
    openRedGame("a");
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.what);
        failure.breakIt();
        const QString toolTip = tool(failure.tool)->toolTip();
        press(ToolSlot(failure.tool));
        settleFor(1500); // the sound server is asked on a worker thread
        EXPECT_FALSE(context->tray().record().balloonText.startsWith("截图完成"));
        EXPECT_EQ(tool(failure.tool)->toolTip(), toolTip);
        EXPECT_TRUE(tool(failure.tool)->isEnabled());
    }
    EXPECT_EQ(tool(2)->toolTip(), "静音");
    qunsetenv("PULSE_SERVER");
}

TEST_F(GameTools, MuteInfoPaneAndFullScreen)
{
    openWindow();
    // The strip's page loads after the portal's. A navigation made while that load still runs
    // is reported by the engine as its outcome, so the test breaks the strip once it shows.
    ASSERT_TRUE(waitUntil([&] { return control("ad_pic")->isVisible(); })) << "the ad strip did not load";
    pane("Web1")->navigate("veloflash://1003$$$click$$$a");
    SoundServer sound; // the face follows the server, so the flip needs one
    if (sound.start().isEmpty()) {
        press(ToolSlot::Mute);
        EXPECT_TRUE(waitUntil([&] { return tool(2)->toolTip() == "取消"; }));
        press(ToolSlot::Mute);
        EXPECT_TRUE(waitUntil([&] { return tool(2)->toolTip() == "静音"; }));
    }

    EXPECT_TRUE(control("pic2")->isVisible());
    const GameViewRects shown = layoutGameView(tabPage(1)->size(), true, label("tingzhi")->size());
    EXPECT_EQ(control("pic2")->geometry(), shown.infoPaneBox.value_or(QRect()));
    EXPECT_EQ(pane("Webr")->geometry(), shown.infoPane.value_or(QRect()));
    const int gameWidth = control("picf")->width();
    QTest::mouseClick(tool(7), Qt::LeftButton);
    EXPECT_EQ(tool(7)->toolTip(), "显示");
    EXPECT_FALSE(control("pic2")->isVisible());
    EXPECT_EQ(control("picf")->width(), gameWidth + 172);
    QTest::mouseClick(tool(7), Qt::LeftButton);
    EXPECT_TRUE(control("pic2")->isVisible());

    QTest::mouseClick(tool(6), Qt::LeftButton);
    EXPECT_EQ(gameView()->isFullScreen(), true);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(control("Picd")->isVisible());
    EXPECT_FALSE(control("ad_pic")->isVisible());
    EXPECT_TRUE(tool(8)->isVisible());
    EXPECT_EQ(titleButton(1)->toolTip(), "还原");
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(tabPage(1)->geometry(), QRect(4, 28, workArea.width() - 8, workArea.height() - 32));
    const FullScreenGameViewRects full = layoutFullScreenGameView(tabPage(1)->size());
    for (const auto &[name, rect] : {std::pair<const char *, QRect>{"picg", full.titleStrip}, {"c_z_8", full.leaveFullScreenTool},
                                     {"picf", full.gameArea}, {"pic1", full.gamePaneBox}, {"Web2", full.gamePane}})
        EXPECT_EQ(control(name)->geometry(), rect) << name;

    // The maximise button leaves full screen.
    QTest::mouseClick(titleButton(1), Qt::LeftButton);
    EXPECT_EQ(gameView()->isFullScreen(), false);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_TRUE(control("Picd")->isVisible());
    EXPECT_FALSE(tool(8)->isVisible());
    EXPECT_EQ(titleButton(1)->toolTip(), "最大化");

    // A double-click on the window surface leaves full screen too; after the ad strip failed,
    // leaving full screen does not bring it back.
    pane("adweb")->navigate(portalBase + "test/abort");
    ASSERT_TRUE(waitUntil([&] { return !control("ad_pic")->isVisible(); })) << "the ad strip did not fail";
    press(ToolSlot::FullScreen);
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(gameView()->isFullScreen(), false);
    EXPECT_FALSE(control("ad_pic")->isVisible());
}

TEST_F(GameTools, DownloadToolKeepsTheGameForOfflinePlay)
{
    openWindow();
    const QString address = portal().url("games/1001.swf");
    pane("Web1")->navigate("veloflash://1001$$$" + address + "$$$%u63A5%u7403");
    QTest::mouseClick(tool(5), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return label("lblCount")->text() == "游戏下载完毕!"; }, 20000))
        << label("lblCount")->text().toStdString();
    QFile served(builtGame("1001.swf"));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    EXPECT_EQ(home().read("flash/1001.swf"), served.readAll());
    EXPECT_TRUE(home().read("app/date_d.dat").startsWith("%u63A5%u7403|1001|1001|1\r\n"));
    EXPECT_FALSE(control<DownloadBar>("dl")->isVisible());

    QTest::mouseClick(tool(5), Qt::LeftButton);
    EXPECT_EQ(label("lblCount")->text(), "该游戏已经下载过!");

    // Opened again, it plays from the local player page.
    pane("Web1")->navigate("veloflash://1001$$$" + address + "$$$%u63A5%u7403");
    EXPECT_TRUE(waitUntil([&] { return pane("Web2")->address() == home().file("app/flash.htm?1001"); }));

    pane("Web1")->navigate("velojf://1003$$$click$$$x");
    QTest::mouseClick(tool(5), Qt::LeftButton);
    EXPECT_EQ(label("lblCount")->text(), "当前游戏为积分游戏，不能下载！");
}

// A game whose movie loads another by a relative address: from the portal it shows the loaded
// movie (green over its own blue); downloaded, it keeps that file in its folder and shows it
// from flash/ without the portal. What its page asks for outside the game's folder is neither
// written nor fetched: the download would fail on any of it, since the portal has none.
TEST_F(GameTools, AMultiFileGameKeepsWhatItLoadsAndPlaysItFromFlash)
{
    openWindow();
    const QString link = "veloflash://1010$$$" + portal().url("games/test-multi.swf") + "$$$multi";
    const auto stageShows = [&](QColor colour) {
        return waitUntil([&] { return colourCoverage(pane("Web2")->grabImage(), colour, 0.3).isEmpty(); }, 30000);
    };
    pane("Web1")->navigate(link);
    ASSERT_TRUE(stageShows(Qt::green)) << "the loaded movie did not show from the portal";

    runJs(*pane("Web2"), R"(
        for (const name of ['games/..%2f..%2fescape.txt', 'games/%2e%2e/%2e%2e/escape.txt',
                            'games/a%5c..%5c..%5cescape.txt', 'games/%2Fetc%2Fpasswd', '/etc/passwd',
                            'games/deep//escape.txt', 'http://localhost:1/games/escape.txt'])
            fetch(name).catch(() => 0);
        true)");
    settleFor(500); // the requests' reports arrive queued
    QTest::mouseClick(tool(5), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return label("lblCount")->text() == "游戏下载完毕!"; }, 30000))
        << label("lblCount")->text().toStdString();
    QFile part(builtGame("test-multi/part.swf"));
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QByteArray builtBytes = part.readAll();
    EXPECT_EQ(home().read("flash/1010/test-multi/part.swf"), builtBytes);
    QStringList written;
    for (QDirIterator it(home().path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next();
    EXPECT_EQ(written.filter(QRegularExpression("escape|passwd")), QStringList{});
    EXPECT_EQ(QDir(home().file("flash")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"1010", "1010.swf"}));

    // Played from flash/ as the downloads list opens it (no portal address), the loaded movie
    // comes from the kept file: without it only blue shows, so the green after is the local
    // page's. (Once the download's last events are over: the game still plays from the
    // portal, and a file missing then would be fetched again.)
    settleFor(500);
    portal().clearLog();
    const QString offline = "veloflash://1010$$$1010$$$multi";
    const QString kept = home().file("flash/1010/test-multi/part.swf"), aside = home().file("part.swf");
    ASSERT_TRUE(QFile::rename(kept, aside));
    pane("Web1")->navigate(offline);
    ASSERT_TRUE(waitUntil([&] { return pane("Web2")->address() == home().file("app/flash.htm?1010"); }));
    ASSERT_TRUE(stageShows(Qt::blue));
    settleFor(1000);
    EXPECT_EQ(colourCoverage(pane("Web2")->grabImage(), Qt::blue, 0.3), "");
    EXPECT_FALSE(QFile::exists(kept));
    ASSERT_TRUE(QFile::rename(aside, kept));
    pane("Web1")->navigate(offline);
    EXPECT_TRUE(stageShows(Qt::green)) << "the loaded movie did not show from flash/";
    EXPECT_FALSE(portalWasAsked("/games/test-multi")) << portal().requestLog().join(" ").toStdString();

    // Opened from the portal's link, a file missing from its folder is fetched for next time.
    QFile::remove(kept);
    pane("Web1")->navigate(link);
    EXPECT_TRUE(waitUntil([&] { return home().read("flash/1010/test-multi/part.swf") == builtBytes; }, 30000));
}
