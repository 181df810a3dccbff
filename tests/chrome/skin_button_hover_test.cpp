// Hover with the real pointer: the X server sees the pointer warped over and off the buttons
// and sends the enter, motion and leave events a player's mouse would.
#include "chrome/hover_rules.h"
#include "chrome/skin.h"
#include "chrome/skin_button.h"
#include "chrome/tip_bubble.h"
#include "chrome/window_layout.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>


namespace {

// Fixture with skin 0 loaded and a frameless 800 by 600 window on screen. The pointer starts at
// (400, 500), clear of every button the tests place.
class SkinButtonHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every strip must load, or the faces compared below would be cut from empty images.
        ASSERT_EQ(skin.load(0), kSkinStripCount);
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(60, 60, 800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        pointTo(QPoint(400, 500));
    }

    // Only the top-left of the rectangle is used; the button's size is left to the button.
    SkinButton *button(SkinButtonId id, const QRect &at)
    {
        auto *b = new SkinButton(skin, id, &window);
        b->move(at.topLeft());
        b->show();
        return b;
    }

    void pointTo(QPoint inWindow)
    {
        // Moves the real pointer in screen coordinates, then runs the event loop briefly so the
        // server's events arrive.
        QCursor::setPos(window.mapToGlobal(inWindow));
        QTest::qWait(20);
    }

    // Moves over the button and waits until it has seen the pointer arrive (or leave).
    void hover(SkinButton *b, QPoint inButton, bool over)
    {
        // The spy is made before the pointer moves, so only hovered signals after this point
        // count. The wait succeeds once the last one carries the expected flag.
        QSignalSpy spy(b, &SkinButton::hovered);
        pointTo(over ? b->geometry().topLeft() + inButton : QPoint(400, 500));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !spy.isEmpty() && spy.last().at(0).toBool() == over;
        })) << b->objectName().toStdString();
    }

    // Cuts the face image from the loaded skin; the optional must hold a face.
    QImage face(const std::optional<Face> &f) const { return skin.cut(*f); }

    Skin skin;
    QWidget window;
};

} // namespace

TEST_F(SkinButtonHover, ToolShowsHoverCellThenRestCellAfterLeaving)
{
    SkinButton *replay = button({SkinButtonId::Tool, 1}, QRect(100, 100, 45, 25));
    // Shows the rest face before any hover, so the first comparison has a known start.
    replay->showRestFace();
    EXPECT_EQ(replay->faceImage(), face(restFace(replay->id(), {})));

    hover(replay, {20, 12}, true);
    EXPECT_EQ(replay->faceImage(), face(hoverFace(replay->id(), {})));
    hover(replay, {}, false);
    EXPECT_EQ(replay->faceImage(), face(restFace(replay->id(), {})));
}

TEST_F(SkinButtonHover, FaceFollowsTheToggleAtTheMomentOfTheMove)
{
    SkinButton *pause = button({SkinButtonId::Tool, 0}, QRect(100, 100, 45, 25));
    pause->setToggled(false); // running
    hover(pause, {10, 10}, true);
    // Cell x 45 in strip 11 is the hover face with the toggle off.
    EXPECT_EQ(pause->faceImage(), skin.cut({11, QRect(45, 0, 45, 25)}));

    pause->setToggled(true); // paused
    // The pointer is already over the button, so this move needs a fresh hovered signal from
    // motion inside it. The face is now the toggled-on hover cell at x 135, and leaving shows its
    // rest cell at x 90.
    hover(pause, {12, 11}, true);
    EXPECT_EQ(pause->faceImage(), skin.cut({11, QRect(135, 0, 45, 25)}));
    hover(pause, {}, false);
    EXPECT_EQ(pause->faceImage(), skin.cut({11, QRect(90, 0, 45, 25)}));
}

TEST_F(SkinButtonHover, SelectedTabKeepsItsFaceWhileItsPaneShows)
{
    const std::array<bool, 5> gameViewShowing{false, true, false, false, false};
    SkinButton *current = button({SkinButtonId::Title, 7}, QRect(87, 27, 65, 57));
    // The predicate is asked at hover time. With the game view's pane showing it returns false, so
    // the selected face must survive both entering and leaving.
    current->setHoverRepaintAllowed([&] { return hoverRepaintsTab(TitleSlot::GameTab, gameViewShowing, false); });
    current->showFace(*selectedTabFace(current->id()));
    const QImage selected = current->faceImage();

    hover(current, {30, 30}, true);
    EXPECT_EQ(current->faceImage(), selected);
    hover(current, {}, false);
    EXPECT_EQ(current->faceImage(), selected);

    // Another tab beside it lights up as usual.
    SkinButton *lists = button({SkinButtonId::Title, 8}, QRect(164, 27, 65, 57));
    lists->setHoverRepaintAllowed([&] { return hoverRepaintsTab(TitleSlot::ListTab, gameViewShowing, false); });
    lists->showRestFace();
    hover(lists, {30, 30}, true);
    EXPECT_EQ(lists->faceImage(), face(hoverFace(lists->id(), {})));
}

TEST_F(SkinButtonHover, MusicTabAlwaysChangesEvenWhileItsPaneShows)
{
    const std::array<bool, 5> musicShowing{false, false, false, false, true};
    SkinButton *music = button({SkinButtonId::Title, 3}, QRect(318, 27, 65, 57));
    music->setHoverRepaintAllowed([&] { return hoverRepaintsTab(TitleSlot::MusicTab, musicShowing, false); });
    // This starts from the selected face, yet leaving shows the plain rest face, not the selected
    // one.
    music->showFace(*selectedTabFace(music->id()));

    hover(music, {30, 30}, true);
    EXPECT_EQ(music->faceImage(), face(hoverFace(music->id(), {})));
    hover(music, {}, false);
    EXPECT_EQ(music->faceImage(), face(restFace(music->id(), {})));
}

TEST_F(SkinButtonHover, RestoreFaceWhileTheWindowIsMaximised)
{
    SkinButton *maximise = button({SkinButtonId::Title, 1}, QRect(200, 200, 24, 19));
    window.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    // Once maximised, the hover and rest faces expected below come from strip 4.
    maximise->move(200, 200);
    hover(maximise, {5, 5}, true);
    EXPECT_EQ(maximise->faceImage(), skin.cut({4, QRect(24, 0, 24, 19)}));
    hover(maximise, {}, false);
    EXPECT_EQ(maximise->faceImage(), skin.cut({4, QRect(0, 0, 24, 19)}));
}

TEST_F(SkinButtonHover, TipBubbleUnderTheCloseButton)
{
    // The close button's place comes from the title bar layout for the 800 by 600 window, so the
    // bubble position checked below is tied to that layout.
    const QRect closeAt = layoutTitleBar(window.size(), {}, {}).buttons[int(TitleSlot::Close)];
    SkinButton *close = button({SkinButtonId::Title, 2}, closeAt);
    close->setToolTip(QString::fromUtf8("关闭"));
    TipBubble bubble(&window);
    bubble.follow(close);

    hover(close, {10, 8}, true);
    EXPECT_TRUE(bubble.isVisible());
    EXPECT_EQ(bubble.objectName(), "P1");
    // The bubble sits at (764, 24) in the window, with the label inset by 2 and the bubble 5
    // pixels wider and taller than the label.
    EXPECT_EQ(bubble.pos(), QPoint(764, 24));
    EXPECT_EQ(bubble.label()->objectName(), "bo_tip");
    EXPECT_EQ(bubble.label()->text(), QString::fromUtf8("关闭"));
    EXPECT_EQ(bubble.label()->pos(), QPoint(2, 2));
    EXPECT_EQ(bubble.size(), bubble.label()->size() + QSize(5, 5));

    hover(close, {}, false);
    // Leaving the button hides the bubble.
    EXPECT_FALSE(bubble.isVisible());
}
