// The window's own mouse handling, driven through the window system's event path. There is
// no window manager under Xvfb, so the interactive move and resize are stood in for by the
// seam: the stand-in records the request and, like a window manager, resizes the window.
#include "chrome/frame_mouse_handler.h"

#include "temp_home.h"

#include "settings/settings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <optional>

namespace {

// Fixture with a frameless 800 by 600 window, a title label over part of the top, and the handler
// under test, which saves into a settings file under a temporary home.
class FrameMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(50, 50, 800, 600);
        title = new QLabel("Tamsa游戏盒", &window);
        title->setGeometry(26, 7, 100, 14);
        handler = new FrameMouseHandler(&window, settings);
        // A short save delay lets the tests wait for the timed size save after a resize.
        handler->setSaveDelay(50);
        // The move seam only counts calls. The resize seam records the requested edges and, when
        // resizeTo is set, resizes the window on a zero timer, so the size change arrives after
        // the press handler has returned.
        handler->setSystemMoveResize(
            [this] {
                ++moves;
                return true;
            },
            [this](Qt::Edges edges) {
                resizeEdges = edges;
                if (resizeTo)
                    QTimer::singleShot(0, &window, [this] { window.resize(*resizeTo); });
                return true;
            });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(window.windowHandle(), button, {}, at); }
    void release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(window.windowHandle(), button, {}, at); }
    void moveTo(QPoint at) { QTest::mouseMove(window.windowHandle(), at); }

    // Reads back what the handler wrote; settings values are text, so sizes compare as strings.
    QString saved(Setting setting) const { return settings.text(setting); }

    TempHome home;
    Settings settings{home.path()};
    QWidget window;
    QLabel *title = nullptr;
    FrameMouseHandler *handler = nullptr;
    int moves = 0;
    std::optional<Qt::Edges> resizeEdges;
    std::optional<QSize> resizeTo;
};

} // namespace

TEST_F(FrameMouse, ResizeFromTheRightEdgeSavesTheNewSizeInTwips)
{
    // Sizes are saved at 15 twips per pixel: 800 by 600 gives 12000 and 9000, and 900 by 650 gives
    // 13500 and 9750.
    resizeTo = QSize(900, 650);
    press(Qt::LeftButton, {799, 300});
    EXPECT_EQ(resizeEdges, Qt::RightEdge);
    EXPECT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
    // Written at the press, before the window manager has resized anything.
    EXPECT_EQ(saved(Setting::SavedWidth), "12000");
    EXPECT_EQ(saved(Setting::SavedHeight), "9000");

    // This second save comes from the resize reaching the handler and the 50 ms delay running out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved(Setting::SavedWidth) == "13500"; }));
    EXPECT_EQ(saved(Setting::SavedHeight), "9750");
    EXPECT_EQ(window.size(), QSize(900, 650));
}

TEST_F(FrameMouse, ReleaseEndsTheResizeAndLaterSizeChangesAreNotSaved)
{
    resizeTo = QSize(900, 650);
    // With a minute's delay no timed save can land, so the values checked after release must come
    // from the release itself.
    handler->setSaveDelay(60000);
    press(Qt::LeftButton, {798, 598});
    EXPECT_EQ(resizeEdges, Qt::BottomEdge | Qt::RightEdge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(900, 650); }));
    EXPECT_TRUE(handler->resizeStarted());
    release(Qt::LeftButton, {898, 648});
    EXPECT_FALSE(handler->resizeStarted());
    EXPECT_EQ(saved(Setting::SavedWidth), "13500");
    EXPECT_EQ(saved(Setting::SavedHeight), "9750");

    // After release, a further resize must leave the saved width at the released value.
    window.resize(1000, 700);
    QTest::qWait(100);
    EXPECT_EQ(saved(Setting::SavedWidth), "13500");
}

TEST_F(FrameMouse, PressInsideWritesNothingAndStartsNothing)
{
    // (3, 3) lies just inside the three-pixel top-left band and (400, 50) on the title area.
    // Pressing and releasing there without moving starts neither a resize nor a move.
    press(Qt::LeftButton, {3, 3});
    release(Qt::LeftButton, {3, 3});
    press(Qt::LeftButton, {400, 50});
    release(Qt::LeftButton, {400, 50});
    EXPECT_FALSE(resizeEdges);
    EXPECT_EQ(moves, 0);
    // When nothing is saved, no settings file is created at all.
    EXPECT_FALSE(home.exists(Settings::kFileName));
}

TEST_F(FrameMouse, RightButtonPressOnTheBandIsHandledLikeALeftOne)
{
    // The right button starts a resize too, and the size is written at the press just as with the
    // left button.
    press(Qt::RightButton, {1, 1});
    EXPECT_EQ(resizeEdges, Qt::TopEdge | Qt::LeftEdge);
    EXPECT_EQ(window.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(saved(Setting::SavedWidth), "12000");
    EXPECT_EQ(saved(Setting::SavedHeight), "9000");
    release(Qt::RightButton, {1, 1});
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FrameMouse, MaximisedWindowShowsTheSizingPointerButIgnoresPresses)
{
    window.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    // The rightmost column of the maximised window still counts as band for the pointer shape.
    const QPoint right(window.width() - 1, 300);
    moveTo(right);
    EXPECT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
    press(Qt::LeftButton, right);
    release(Qt::LeftButton, right);
    EXPECT_FALSE(resizeEdges);
    EXPECT_FALSE(home.exists(Settings::kFileName));
}

TEST_F(FrameMouse, PointerShapeFollowsTheBandAndResetsInside)
{
    moveTo({400, 599});
    EXPECT_EQ(window.cursor().shape(), Qt::SizeVerCursor);
    moveTo({798, 1});
    EXPECT_EQ(window.cursor().shape(), Qt::SizeBDiagCursor);
    moveTo({400, 300});
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FrameMouse, LeftDragOnTheTitleAreaMovesTheWindow)
{
    // The move seam is asked to move once the pointer moves with the left button down, and a move
    // saves no size.
    press(Qt::LeftButton, {400, 50});
    moveTo({410, 60});
    EXPECT_GE(moves, 1);
    release(Qt::LeftButton, {410, 60});
    EXPECT_FALSE(resizeEdges);
    EXPECT_FALSE(home.exists(Settings::kFileName));
}

TEST_F(FrameMouse, EventsAChildControlIgnoredDoNotCount)
{
    // The title label ignores the mouse, so Qt hands its events on to the window.
    press(Qt::LeftButton, {30, 10});
    // The press at (30, 10) falls within the label's rectangle, which starts at (26, 7) and is 100
    // by 14.
    moveTo({60, 12});
    release(Qt::LeftButton, {60, 12});
    EXPECT_EQ(moves, 0);
}
