// The boss key pressed as a person would, through the X server (xdotool), with the tray icon
// docked in a real notification area.
#include "desktop.h"
#include "shell/boss_key.h"
#include "shell/tray_icon.h"
#include "settings/settings.h"
#include "temp_home.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the presses of the S key that reach a widget.
class KeyCounter : public QObject {
public:
    int presses = 0;

protected:
    // Counts both KeyPress and ShortcutOverride, so even a key the widget only sees as a shortcut
    // attempt is counted; returning false passes every event on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_S)
            ++presses;
        return false;
    }
};

class BossKeyTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // The edit field sits inside the main window, so focus can rest there while the boss key
        // is pressed.
        edit_ = new QLineEdit(window_.get());
        edit_->installEventFilter(&keys_);
        edit_->show();
        // Docks the tray icon and waits for it, so iconShown has a real icon to report on.
        installTray(config_);

        // A separate top-level window with the settings title that deletes itself on close; the
        // QPointer turns null once the boss key closes it.
        settings_ = new QWidget;
        settings_->setAttribute(Qt::WA_DeleteOnClose);
        settings_->setWindowTitle("软件设置");
        settings_->setGeometry(600, 200, 200, 150);
        settings_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings_.data()));
    }

    void TearDown() override
    {
        // The base resets the tray and the window first; settings_ may already be null if the boss
        // key closed it.
        DesktopTest::TearDown();
        delete settings_.data();
        // A helper still running would keep Control+S grabbed during later tests, so it is killed.
        if (holder_.state() != QProcess::NotRunning) {
            holder_.kill();
            holder_.waitForFinished(3000);
        }
    }

    bool registerKey()
    {
        // The list function gives the boss key the extra windows it must close, here only
        // settings_.
        return RegisterBossKey(window_.get(), *tray_, [this] { return QList<QWidget *>{settings_.data()}; });
    }

    // Another program takes Control+S before this one.
    void holdControlSElsewhere()
    {
        // The helper prints "grabbed" once it holds Control+S, "refused" when it cannot take it,
        // and "pressed" when the key reaches it.
        holder_.start(GAMEBOX_GRAB_HELPER);
        ASSERT_TRUE(holder_.waitForReadyRead(5000));
        ASSERT_EQ(holder_.readLine().trimmed(), "grabbed");
    }

    static bool pressControlS() { return xdotool({"key", "ctrl+s"}); }

    // Both conditions are needed: the icon must exist and be visible.
    bool iconShown() const { return tray_->icon() && tray_->icon()->isVisible(); }

    TempHome home_;
    Settings config_{home_.path()};
    QLineEdit *edit_ = nullptr;
    KeyCounter keys_;
    QPointer<QWidget> settings_;
    QProcess holder_;
};

TEST_F(BossKeyTest, HidesEverythingAndBringsWindowAndIconBack)
{
    ASSERT_TRUE(registerKey());
    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 3000));
    EXPECT_FALSE(iconShown());
    EXPECT_TRUE(QTest::qWaitFor([this] { return settings_.isNull(); }, 3000))
        << "the settings dialog stayed open";

    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return iconShown(); }, 3000));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

TEST_F(BossKeyTest, MinimisedWindowComesBackRestored)
{
    ASSERT_TRUE(registerKey());
    window_->showMinimized();
    // Waiting until the window is no longer exposed makes sure the minimise has taken effect
    // before the key is pressed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !exposed(); }, 3000));
    // A minimised window still counts as shown: the press hides everything.
    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 3000));
    EXPECT_FALSE(iconShown());
    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(QTest::qWaitFor([this] { return exposed(); }, 3000));
    // The key brings the window back restored, not minimised again.
    EXPECT_FALSE(window_->isMinimized());
    EXPECT_TRUE(iconShown());
}

TEST_F(BossKeyTest, WindowHiddenToTheTrayIsShownWithItsIcon)
{
    ASSERT_TRUE(registerKey());
    window_->hide(); // the close button's "hide to the tray"
    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->isVisible(); }, 3000));
    EXPECT_TRUE(iconShown());
}

TEST_F(BossKeyTest, WorksWithNumLockAndCapsLockOn)
{
    ASSERT_TRUE(registerKey());
    // Each lock is switched on for one hide and show, then switched off, so later cases and tests
    // start with both locks off.
    for (const char *lock : {"Num_Lock", "Caps_Lock"}) {
        SCOPED_TRACE(lock);
        ASSERT_TRUE(xdotool({"key", lock}));
        ASSERT_TRUE(pressControlS());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 3000));
        ASSERT_TRUE(pressControlS());
        EXPECT_TRUE(QTest::qWaitFor([this] { return window_->isVisible(); }, 3000));
        ASSERT_TRUE(xdotool({"key", lock}));
    }
}

TEST_F(BossKeyTest, KeyIsTakenBeforeTheFocusedWidgetSeesIt)
{
    ASSERT_TRUE(registerKey());
    // Click into the field, as a person typing there would.
    ASSERT_TRUE(clickAt(QRect(edit_->mapToGlobal(QPoint(0, 0)), edit_->size()), 1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return edit_->hasFocus(); }, 3000));
    // A plain s first proves that keys reach the field; without that, the zero count below would
    // prove nothing.
    ASSERT_TRUE(xdotool({"key", "s"}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return keys_.presses > 0; }, 3000))
        << "keys do not reach the focused widget at all; the test proves nothing";
    EXPECT_TRUE(window_->isVisible()) << "S without Control acted as the boss key";

    keys_.presses = 0;
    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 3000));
    // No S press reached the field, so the grab took Control+S before any widget saw it.
    EXPECT_EQ(keys_.presses, 0);
}

TEST_F(BossKeyTest, KeyHeldByAnotherProgramFailsAndDoesNothing)
{
    holdControlSElsewhere();
    // The helper grabbed Control+S first, so registration fails.
    EXPECT_FALSE(registerKey());
    ASSERT_TRUE(pressControlS());
    ASSERT_TRUE(holder_.waitForReadyRead(3000));
    // The press goes to the helper; after a short wait, the window, the icon and the settings
    // window are all still there.
    EXPECT_EQ(holder_.readLine().trimmed(), "pressed");
    QTest::qWait(300);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(iconShown());
    EXPECT_FALSE(settings_.isNull());
}

TEST_F(BossKeyTest, KeyGivenBackWithTheWindowCanBeClaimedByOthers)
{
    ASSERT_TRUE(registerKey());
    holder_.start(GAMEBOX_GRAB_HELPER);
    ASSERT_TRUE(holder_.waitForReadyRead(5000));
    // While this window holds the key, the helper cannot take it and exits.
    EXPECT_EQ(holder_.readLine().trimmed(), "refused");
    holder_.waitForFinished(3000);

    // Destroying the window gives the key back, so the helper's next attempt must report
    // "grabbed".
    window_.reset();
    holdControlSElsewhere();
}

} // namespace
