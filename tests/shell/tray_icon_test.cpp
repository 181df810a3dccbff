// The tray icon docked in a real notification area and clicked with real input.
#include "desktop.h"
#include "settings/settings.h"
#include "shell/tray_icon.h"
#include "temp_home.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The balloon Qt draws itself on an XEmbed tray: its labels hold the title and the message.
QStringList balloonTexts()
{
    // Looks through the visible top-level widgets for the class name "QBalloonTip" and collects
    // their label texts. An empty list means no balloon is on screen.
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "QBalloonTip") {
            for (QLabel *label : widget->findChildren<QLabel *>())
                texts << label->text();
        }
    }
    return texts;
}

// Each test starts with the window shown and the icon installed. home_ is declared before
// settings_, so the temporary home exists when settings_ is built from its path.
class TrayIconTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        installTray(settings_);
    }

    // The icon's geometry is in screen pixels, and clickAt sends a real X click to its centre.
    bool clickIcon(int button) { return clickAt(tray_->icon()->geometry(), button); }

    TempHome home_;
    Settings settings_{home_.path()};
};

TEST_F(TrayIconTest, InstalledIconShowsThePictureAndTheCaptionAsTip)
{
    EXPECT_EQ(tray_->icon()->toolTip(), "Tamsa游戏盒");
    EXPECT_FALSE(tray_->icon()->icon().isNull());
}

TEST_F(TrayIconTest, LeftClickHidesAVisibleWindowAndShowsItAgain)
{
    ASSERT_TRUE(clickIcon(1));
    // Hiding happens asynchronously after the click, so the test polls for up to three seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 3000));
    ASSERT_TRUE(clickIcon(1));
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->isVisible(); }, 3000));
    // Being exposed on screen is checked as well, not just Qt's visible flag.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

TEST_F(TrayIconTest, LeftClickRestoresAMinimisedWindowAndLeavesItShown)
{
    window_->showMinimized();
    // The window manager has to take the window off the screen first, otherwise the click would
    // find it still shown.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !exposed(); }, 3000));
    ASSERT_TRUE(clickIcon(1));
    EXPECT_TRUE(QTest::qWaitFor([this] { return exposed(); }, 3000));
    // Restoring is all the click does: the window is not hidden on top of it.
    QTest::qWait(300);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->isMinimized());
}

TEST_F(TrayIconTest, RightClickPopsUpTheMenuAtTheCursor)
{
    QSignalSpy shown(menu_, &QMenu::aboutToShow);
    ASSERT_TRUE(clickIcon(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 3000));
    EXPECT_TRUE(menu_->isVisible());
    // Popped up where the click was, not somewhere the window chose.
    const QPoint centre = tray_->icon()->geometry().center();
    // The menu's top-left corner must be within 150 pixels (Manhattan distance) of the icon's
    // centre. A failure prints where it opened.
    EXPECT_LT((menu_->geometry().topLeft() - centre).manhattanLength(), 150)
        << menu_->geometry().x() << "," << menu_->geometry().y();
    EXPECT_TRUE(window_->isVisible());
    // The popup is closed so it does not carry over into the next test.
    menu_->close();
}

TEST_F(TrayIconTest, BalloonShowsTheNoticeTitleAndCutsLongTexts)
{
    // 300 copies of one character. The balloon is expected to show exactly the first 256, under
    // its own title label.
    const QString longText = QString(300, QChar(u'游'));
    tray_->balloon(longText);
    ASSERT_TRUE(QTest::qWaitFor([] { return !balloonTexts().isEmpty(); }, 3000));
    EXPECT_TRUE(balloonTexts().contains("Tamsa游戏盒提示:")) << balloonTexts().join('|').toStdString();
    EXPECT_TRUE(balloonTexts().contains(longText.left(256)));
}

TEST_F(TrayIconTest, MarkupInABalloonIsShownAsItIs)
{
    // Qt draws the balloon of an XEmbed tray itself, as plain text: nothing to escape.
    const QString text = "已添加到收藏!<b>粗</b> & <img src=\"x\">";
    tray_->balloon(text);
    ASSERT_TRUE(QTest::qWaitFor([] { return !balloonTexts().isEmpty(); }, 3000));
    EXPECT_TRUE(balloonTexts().contains(text)) << balloonTexts().join('|').toStdString();
}

TEST_F(TrayIconTest, BalloonTipsSwitchedOffShowNothing)
{
    // The settings file is rewritten after install, so the tray must read it again at each balloon
    // call. Absence cannot be polled for, hence the fixed wait.
    home_.write(Settings::kFileName, "[S_q]\r\ns_pao=1\r\n");
    tray_->balloon("已添加到收藏!game");
    QTest::qWait(300);
    EXPECT_TRUE(balloonTexts().isEmpty());
    EXPECT_TRUE(tray_->record().balloonText.isEmpty());

    home_.write(Settings::kFileName, "[S_q]\r\ns_pao=2\r\n");
    tray_->balloon("已添加到收藏!game");
    // The record is updated during the call itself, so no wait is needed.
    EXPECT_EQ(tray_->record().balloonText, "已添加到收藏!game");
}

TEST_F(TrayIconTest, IconAddedAgainKeepsTheLastBalloon)
{
    tray_->balloon("截图完成。路径:/tmp/a.bmp");
    // Taken before hiding, to compare once the icon has docked again.
    const TrayIconRecord before = tray_->record();
    tray_->hideIcon();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tray_->icon()->isVisible(); }, 3000));
    tray_->showIcon();
    ASSERT_TRUE(QTest::qWaitFor([this] { return iconDocked(); }, 5000));
    EXPECT_EQ(tray_->record().balloonText, before.balloonText);
    EXPECT_EQ(tray_->record().balloonTitle, before.balloonTitle);
    EXPECT_EQ(tray_->record().balloonIconFlags, 1);
    EXPECT_EQ(tray_->icon()->toolTip(), "Tamsa游戏盒");
    // The re-added icon still answers clicks.
    ASSERT_TRUE(clickIcon(1));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 3000));
}

TEST_F(TrayIconTest, RemovedIconIsGoneAndLaterCallsDoNothing)
{
    // After remove, the icon is gone and the record's flags are zero. Any later balloon or
    // showIcon leaves both that way.
    tray_->remove();
    EXPECT_EQ(tray_->icon(), nullptr);
    EXPECT_EQ(tray_->record().flags, 0);
    tray_->balloon("下载任务还未完成，请稍后操作..game");
    tray_->showIcon();
    EXPECT_EQ(tray_->icon(), nullptr);
    EXPECT_TRUE(tray_->record().balloonText.isEmpty());
}

} // namespace
