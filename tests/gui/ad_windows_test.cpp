// The ad window and the recommendation window on the real window and portal: where they open,
// their close pictures, the pages' new windows, the boss key and the end of the program.
#include "update_fixture.h"

#include "browser/browser_pane.h"
#include "dialogs/ad_window.h"
#include "chrome/click_label.h"
#include "pane_driver.h"
#include "shell/boss_key.h"
#include "update/version_check.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

// The primary screen's area without its panels; the windows are placed against it.
QRect availableScreen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool pageShows(BrowserPane &pane, const char *heading)
{
    // Polls the page's first h1 for up to 20 seconds; a page with no h1 reads as empty text.
    return waitUntil([&] {
        return runJs(pane, "(document.querySelector('h1') || {}).textContent || ''").toString() == heading;
    }, 20000);
}

// A button on the page that opens a hundred windows with one click.
void addHundredWindowsButton(BrowserPane &pane)
{
    // Each window.open goes to /yy/?i with i from 0 to 99, so all hundred addresses differ.
    runJs(pane, "const b = document.createElement('button'); b.id = 'many'; b.textContent = 'many';"
                "b.style = 'position:fixed;left:10px;top:10px;width:80px;height:40px';"
                "b.onclick = () => { for (let i = 0; i < 100; ++i) window.open('/yy/?' + i); };"
                "document.body.appendChild(b); true");
}

int visibleClientPopups()
{
    int count = 0;
    // Counts only visible top-level BrowserPanes, that is, new windows of a page that stayed
    // inside the program.
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<BrowserPane *>(widget) && widget->isVisible();
    return count;
}

} // namespace

using AdWindows = UpdateTest;

TEST_F(AdWindows, AdWindowAfterCheckAndTimerWithRealTimings)
{
    serveVersion("0====1====1.0");
    openWindow();
    // With real timings the check and the timer may take up to 30 seconds to open adsb.
    ASSERT_TRUE(waitUntil([] { return topLevel("adsb") && topLevel("adsb")->isVisible(); }, 30000));
    QPointer<CornerAdWindow> ad = static_cast<CornerAdWindow *>(topLevel("adsb"));
    EXPECT_FALSE(ad->findChild<ClickLabel *>("Picture1")->isVisible()) << "the close picture shows only after a while";
    EXPECT_TRUE(MessageBox::shown().empty());
    // Escape closes it only once there is a close picture to click.
    ad->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return ad->isActiveWindow(); }, 5000));
    // Escape pressed before the close picture shows must leave the window open.
    QProcess::execute("xdotool", {"key", "Escape"});
    settleFor(300);
    ASSERT_FALSE(ad.isNull());

    const QRect screen = availableScreen();
    // Worked through: 300 by 250, its right edge 5 pixels inside the available area's right edge
    // and its bottom 30 pixels above the available area's bottom.
    EXPECT_EQ(ad->geometry(), QRect(screen.x() + screen.width() - 305, screen.y() + screen.height() - 280, 300, 250));
    EXPECT_TRUE(ad->windowFlags() & Qt::WindowStaysOnTopHint);
    // The page overhangs the window by 2 pixels on each side: 304 = 300 + 4.
    EXPECT_EQ(ad->findChild<BrowserPane *>("Web1")->geometry(), QRect(-2, -2, 304, 254));
    EXPECT_TRUE(waitUntil([&] { return ad->findChild<BrowserPane *>("Web1")->address() == portalBase + "js/ads/fudong.html"; }));

    ASSERT_TRUE(waitUntil([&] { return ad->findChild<ClickLabel *>("Picture1")->isVisible(); }, 10000));
    EXPECT_EQ(ad->findChild<ClickLabel *>("Picture1")->geometry(), QRect(282, 8, 11, 11));
    QProcess::execute("xdotool", {"key", "Escape"});
    // Now Escape closes the ad window, and the main window stays.
    EXPECT_TRUE(waitUntilGone(ad, 5000));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(AdWindows, AHundredNewWindowsGoToTheDesktopOnceAndCloseTheAdWindow)
{
    // Short timings make the close pictures and the self-closing come quickly.
    shortTimings();
    QPointer<CornerAdWindow> ad = new CornerAdWindow(portalBase, timings.ads);
    ad->show();
    ASSERT_TRUE(pageShows(*ad->findChild<BrowserPane *>("Web1"), "周末游戏大放送"));
    addHundredWindowsButton(*ad->findChild<BrowserPane *>("Web1"));
    clickElement(*ad->findChild<BrowserPane *>("Web1"), "#many");
    EXPECT_TRUE(waitUntilGone(ad, 10000));
    // Gives the other 99 window.open calls a second to arrive after the ad window has closed.
    settleFor(1000); // the rest of the hundred
    // Only the first new window reaches the desktop, and no visible popup remains inside the
    // program.
    EXPECT_EQ(opened, QStringList{portalBase + "yy/?0"});
    EXPECT_EQ(visibleClientPopups(), 0);

    // A link of the page that opens in a new window does the same.
    ad = new CornerAdWindow(portalBase, timings.ads);
    ad->show();
    opened.clear();
    ASSERT_TRUE(pageShows(*ad->findChild<BrowserPane *>("Web1"), "周末游戏大放送"));
    clickElement(*ad->findChild<BrowserPane *>("Web1"), "a");
    EXPECT_TRUE(waitUntilGone(ad, 10000));
    EXPECT_EQ(opened, QStringList{portalBase});
}

// The version file switches the ad window on; it goes with the window on the boss key and on
// the exit.
TEST_F(AdWindows, BossKeyAndExitCloseTheAdWindow)
{
    shortTimings();
    for (const bool byBossKey : {true, false}) {
        SCOPED_TRACE(byBossKey ? "boss key" : "exit");
        serveVersion("0====1====1.0");
        openWindow();
        // The test is skipped where the boss key could not be registered.
        if (label("renj")->text() == kBossKeyConflictText)
            GTEST_SKIP() << "this display gives no global keys";
        ASSERT_TRUE(waitUntil([&] { return topLevel("adsb") && topLevel("adsb")->isVisible(); }, 15000));
        QPointer<QWidget> ad = topLevel("adsb");
        if (byBossKey) {
            // The first ctrl+s hides the main window and closes the ad window; the second shows
            // only the main window again.
            QProcess::execute("xdotool", {"key", "ctrl+s"});
            EXPECT_TRUE(waitUntilGone(ad, 5000));
            EXPECT_FALSE(window->isVisible());
            QProcess::execute("xdotool", {"key", "ctrl+s"});
            EXPECT_TRUE(waitUntil([&] { return window->isVisible(); }, 5000));
        } else {
            choose("qsoft");
            EXPECT_TRUE(waitUntilGone(ad, 5000));
            // With this version file no recommendation window named ba4 opens on exit.
            EXPECT_EQ(topLevel("ba4"), nullptr);
        }
        // The window is destroyed before the next round opens a new one.
        window.reset();
    }
}

TEST_F(AdWindows, RecommendationClosesOnItsPictureANewWindowOrByItself)
{
    shortTimings();
    QPointer<RecommendationWindow> recommend = new RecommendationWindow(portalBase, timings.ads);
    recommend->show();
    EXPECT_EQ(recommend->geometry().center(), availableScreen().center());
    EXPECT_EQ(recommend->size(), QSize(299, 248));
    ASSERT_TRUE(waitUntil([&] { return recommend->findChild<ClickLabel *>("Picture1")->isVisible(); }, 5000));
    EXPECT_EQ(recommend->findChild<ClickLabel *>("Picture1")->geometry(), QRect(244, 5, 51, 21));
    // The click at (25, 10) lands inside the 51 by 21 picture.
    QTest::mouseClick(recommend->findChild<ClickLabel *>("Picture1"), Qt::LeftButton, {}, QPoint(25, 10));
    EXPECT_TRUE(waitUntilGone(recommend, 5000));

    recommend = new RecommendationWindow(portalBase, timings.ads);
    recommend->show();
    ASSERT_TRUE(pageShows(*recommend->findChild<BrowserPane *>("Web1"), "欢迎下次再来玩"));
    clickElement(*recommend->findChild<BrowserPane *>("Web1"), "a[href=\"/yy/\"]");
    EXPECT_TRUE(waitUntilGone(recommend, 5000));
    EXPECT_EQ(opened, QStringList{portalBase + "yy/"});

    recommend = new RecommendationWindow(portalBase, timings.ads);
    recommend->show();
    // The third window is left alone and must close by itself within 10 seconds.
    EXPECT_TRUE(waitUntilGone(recommend, 10000)) << "did not close by itself";
}

// Last in this file: it runs the application's own loop to its end, as the client does.
TEST_F(AdWindows, RecommendationAtExitKeepsTheProgramUntilItClosesWithRealTimings)
{
    serveVersion("1====0====1.0");
    openWindow();
    // Waits for the version check to read the exit recommendation as "1".
    ASSERT_TRUE(waitUntil([this] { return window->findChild<VersionCheck *>()->exitRecommendation() == "1"; }, 30000));
    settleFor(500);
    EXPECT_TRUE(MessageBox::shown().empty()) << "this client's version was asked about";

    // The exit runs inside the loop, as from the menu; the loop ends when the last window has
    // closed, and the recommendation window closes by itself.
    QPointer<RecommendationWindow> recommend;
    bool shown = false;
    bool pictureLater = false;
    // The exit fires at 0 ms, once exec has started the loop; look fires at 5 seconds and giveUp
    // at 60.
    QTimer exit;
    exit.setSingleShot(true);
    QObject::connect(&exit, &QTimer::timeout, [&] {
        choose("qsoft");
        recommend = static_cast<RecommendationWindow *>(topLevel("ba4"));
        // When the exit opened no visible recommendation window, the checks below are skipped and
        // `shown` fails the test later.
        shown = recommend && recommend->isVisible();
        if (!shown)
            return;
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(recommend->geometry().center(), availableScreen().center());
        EXPECT_TRUE(recommend->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(recommend->findChild<ClickLabel *>("Picture1")->isVisible());
    });
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The close picture is hidden at exit and has to be visible 5 seconds later.
        pictureLater = recommend && recommend->findChild<ClickLabel *>("Picture1")->isVisible();
        if (recommend) {
            EXPECT_EQ(recommend->findChild<BrowserPane *>("Web1")->address(), portalBase + "js/ads/tui.html");
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Exit code 1 marks the timeout, so the check on exec's result fails.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    exit.start(0);
    look.start(5000);
    giveUp.start(60000);
    // exec returns 0 when the last window closes, which must be the recommendation window closing
    // by itself.
    EXPECT_EQ(QApplication::exec(), 0) << "the program did not end with the recommendation window";
    EXPECT_TRUE(shown);
    EXPECT_TRUE(pictureLater);
    EXPECT_TRUE(recommend.isNull()) << "the program ended while the recommendation window was open";
}
