/*
 * Checks the pure layout functions that turn a window or panel size into rectangles. planResize
 * chooses whether a resize enlarges the window to the minimum, lays it out as given, restores the
 * full-screen layout or does nothing. The layout functions return structs of rectangles for the
 * title bar, main panes, ad strip, tool strip, game view, list panel and tip bubble. Each test
 * feeds literal sizes and compares the results against fixed rectangles, so a changed margin shows
 * up as a one-number difference. Some tests chain results, such as a tab page's size into a panel
 * layout or a close button into tipBubbleRect, which pins how the pieces fit together.
 */
#include "chrome/hover_rules.h"
#include "chrome/window_layout.h"

#include <gtest/gtest.h>

namespace {

// Sizes handed to the layouts for the retry picture, error text and paused text; each appears
// unchanged as the size of that rectangle below.
constexpr QSize kP2{204, 153};
constexpr QSize kWebe{150, 14};
constexpr QSize kTingzhi{80, 14};

// Indexes the buttons array by the slot's integer value, so each TitleSlot enumerator must match
// its position in that array.
QRect buttons(const TitleBarRects &r, TitleSlot slot) { return r.buttons[int(slot)]; }

} // namespace

TEST(FormResize, NormalWindowBelowTheMinimumIsEnlargedAndLaidOutAtTheNewSize)
{
    EXPECT_EQ(minimumWindowSize(), QSize(737, 521));
    // 736 pixels are 11040 twips, under 11050; 737 are 11055.
    const ResizePlan small = planResize(WindowMode::Normal, false, {500, 400});
    EXPECT_EQ(small.kind, ResizePlan::Normal);
    EXPECT_EQ(small.enlargeTo, QSize(737, 521));
    EXPECT_EQ(small.layoutSize, QSize(737, 521));

    // Only the short side is raised: 736 wide becomes 737, while the 900 height is kept.
    const ResizePlan narrow = planResize(WindowMode::Normal, false, {736, 900});
    EXPECT_EQ(narrow.enlargeTo, QSize(737, 900));

    const ResizePlan big = planResize(WindowMode::Normal, false, {737, 521});
    // enlargeTo is empty when the requested size already meets the minimum; a size of exactly 737
    // × 521 needs no change.
    EXPECT_FALSE(big.enlargeTo);
    EXPECT_EQ(big.layoutSize, QSize(737, 521));
}

TEST(FormResize, MaximisedMinimisedAndFullScreen)
{
    // Maximised windows skip the minimum: 640 × 480 is laid out as given, with no enlargement.
    const ResizePlan maximised = planResize(WindowMode::Maximised, false, {640, 480});
    EXPECT_EQ(maximised.kind, ResizePlan::Normal);
    EXPECT_FALSE(maximised.enlargeTo);
    EXPECT_EQ(maximised.layoutSize, QSize(640, 480));

    // Minimised gives Nothing whatever the full-screen flag.
    EXPECT_EQ(planResize(WindowMode::Minimised, false, {0, 0}).kind, ResizePlan::Nothing);
    EXPECT_EQ(planResize(WindowMode::Minimised, true, {0, 0}).kind, ResizePlan::Nothing);

    // Restored from outside while in full-screen mode: back to the full-screen layout, no minimum.
    const ResizePlan full = planResize(WindowMode::Normal, true, {500, 400});
    EXPECT_EQ(full.kind, ResizePlan::FullScreen);
    EXPECT_FALSE(full.enlargeTo);
}

TEST(LayoutTitleBar, TitleButtonsHangFromTheRightEdge)
{
    const TitleBarRects r = layoutTitleBar({798, 522}, {90, 14}, {80, 12});
    // A QRect built from two corners includes both, so Close spans 33 × 19 with its right edge at
    // 792, six pixels in from 798. Maximise, Minimise and Menu are 24 wide and abut each other,
    // while Topmost is 21 wide with a one-pixel gap before Menu.
    EXPECT_EQ(buttons(r, TitleSlot::Close), QRect(QPoint(760, 2), QPoint(792, 20)));
    EXPECT_EQ(buttons(r, TitleSlot::Maximise), QRect(QPoint(736, 2), QPoint(759, 20)));
    EXPECT_EQ(buttons(r, TitleSlot::Minimise), QRect(QPoint(712, 2), QPoint(735, 20)));
    EXPECT_EQ(buttons(r, TitleSlot::Menu), QRect(QPoint(688, 2), QPoint(711, 20)));
    EXPECT_EQ(buttons(r, TitleSlot::Topmost), QRect(QPoint(666, 2), QPoint(686, 20)));
}

TEST(LayoutTitleBar, TabsTitleAndStatusLabel)
{
    const TitleBarRects r = layoutTitleBar({798, 522}, {90, 14}, {80, 12});
    // Tabs are 65 × 57 at y 27, starting at x 10 and stepping 77, which leaves 12 pixels between
    // them.
    EXPECT_EQ(buttons(r, TitleSlot::PortalTab), QRect(10, 27, 65, 57));
    EXPECT_EQ(buttons(r, TitleSlot::GameTab), QRect(87, 27, 65, 57));
    EXPECT_EQ(buttons(r, TitleSlot::ListTab), QRect(164, 27, 65, 57));
    EXPECT_EQ(buttons(r, TitleSlot::WebGamesTab), QRect(241, 27, 65, 57));
    EXPECT_EQ(buttons(r, TitleSlot::MusicTab), QRect(318, 27, 65, 57));
    // The title and boss-key label take the sizes passed in; the label's top sits 20 above the
    // bottom, 522 − 20 = 502.
    EXPECT_EQ(r.title, QRect(26, 7, 90, 14));
    EXPECT_EQ(r.bossKeyLabel, QRect(20, 502, 80, 12));
}

TEST(LayoutMain, PanesAndErrorPanel)
{
    const MainRects r = layoutMain({798, 522}, kP2, kWebe);
    // At 798 × 522 the error panel and most pages are 798 − 8 = 790 wide and 522 − 88 − 27 = 407
    // tall. The game page, tab 1, runs to 4 above the bottom, making it 430 tall, and the web
    // panes overhang their page by 2 on every side.
    EXPECT_EQ(r.errorPanel, QRect(4, 88, 790, 407));
    for (int tab : {0, 2, 3, 4})
        EXPECT_EQ(r.tabPages[tab], QRect(4, 88, 790, 407)) << tab;
    EXPECT_EQ(r.tabPages[1], QRect(4, 88, 790, 430));
    for (const QRect &web : {r.portalPane, r.webGamesPane, r.musicPane})
        EXPECT_EQ(web, QRect(-2, -2, 794, 411));

    // The retry picture is centred across 790: (790 − 204) / 2 = 293.
    EXPECT_EQ(r.retryPicture, QRect(293, 27, 204, 153));
    EXPECT_EQ(r.errorText, QRect(343, 210, 150, 14));
}

TEST(LayoutMain, AdFrame)
{
    const AdStripRects r = layoutAdStrip(798);
    // The ad strip's right edge sits 40 in from the window edge (508 + 250 = 758 = 798 − 40), and
    // its pane overhangs the strip by 2.
    EXPECT_EQ(r.strip, QRect(508, 26, 250, 60));
    EXPECT_EQ(r.pane, QRect(-2, -2, 254, 64));
}

TEST(LayoutToolStrip, ToolsAndTheDownloadStripFollowingTheProgressText)
{
    const ToolStripRects r = layoutToolStrip({60, 12});
    // Seven 45-wide tools start at 30 and step 55; the status text starts 15 past the last tool's
    // right edge, 360 + 45 + 15 = 420.
    const int lefts[] = {30, 85, 140, 195, 250, 305, 360};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r.tools[i], QRect(lefts[i], 7, 45, 25)) << i;
    EXPECT_EQ(r.downloadStatus, QRect(420, 15, 60, 12));
    EXPECT_EQ(r.downloadBar, QRect(490, 14, 100, 10));

    // The bar begins 10 past the end of the status text: 420 + 0 + 10 = 430 and 420 + 180 + 10 =
    // 610.
    EXPECT_EQ(layoutToolStrip({0, 12}).downloadBar, QRect(430, 14, 100, 10));
    EXPECT_EQ(layoutToolStrip({180, 12}).downloadBar, QRect(610, 14, 100, 10));
}

TEST(LayoutMain, PanesStayPositiveAtTheMinimumSize)
{
    const MainRects r = layoutMain(minimumWindowSize(), kP2, kWebe);
    // At 737 × 521 the page is 521 − 88 − 27 = 406 tall.
    EXPECT_EQ(r.tabPages[0].height(), 406);
    EXPECT_GT(r.retryPicture.top(), 0);
}

TEST(LayoutGameView, InfoPaneShownTakes172PixelsAtTheRight)
{
    const GameViewRects r = layoutGameView({790, 430}, true, kTingzhi);
    EXPECT_EQ(r.titleStrip, QRect(0, 0, 790, 25));
    // With the pane shown the game area loses 172, which is 168 for the pane plus a 4-pixel gap,
    // so 790 − 172 = 618.
    EXPECT_EQ(r.infoPaneBox, QRect(622, 25, 168, 405));
    EXPECT_EQ(r.gameArea, QRect(0, 25, 618, 405));
    EXPECT_EQ(r.gamePaneBox, QRect(0, 0, 618, 370));
    EXPECT_EQ(r.toolBar, QRect(0, 370, 618, 35));
    // The paused text is centred in the 618 × 370 game box: (618 − 80) / 2 = 269 and (370 − 14) /
    // 2 = 178. The game pane overhangs its box by 4 at the top-left and by 2 at the bottom-right.
    EXPECT_EQ(r.pausedText, QRect(269, 178, 80, 14));
    EXPECT_EQ(r.gamePane, QRect(-4, -4, 624, 376));
    EXPECT_EQ(r.infoPane, QRect(-1, -2, 171, 408));
    // The info-pane tool sits 35 left of the game area's right edge: 618 − 35 = 583 here, and 790
    // − 35 = 755 when the pane is hidden.
    EXPECT_EQ(r.infoPaneTool, QRect(583, 7, 26, 26));
}

TEST(LayoutGameView, InfoPaneHiddenGivesTheGameTheFullWidth)
{
    const GameViewRects r = layoutGameView({790, 430}, false, kTingzhi);
    EXPECT_EQ(r.gameArea, QRect(0, 25, 790, 405));
    EXPECT_EQ(r.toolBar, QRect(0, 370, 790, 35));
    EXPECT_EQ(r.infoPaneTool, QRect(755, 7, 26, 26));
    // The hidden pane and its page keep their last rectangles.
    EXPECT_FALSE(r.infoPaneBox);
    EXPECT_FALSE(r.infoPane);
}

TEST(LayoutFullScreen, GameViewCoversTabsAndAdBelowTheTitleButtons)
{
    const MainRects r = layoutFullScreen({1024, 738}, kP2, kWebe);
    // In full screen the game page starts at y 28 instead of 88, so it is 738 − 28 − 4 = 706 tall.
    EXPECT_EQ(r.tabPages[1], QRect(4, 28, 1016, 706));
    // The rest is layout_main's.
    EXPECT_EQ(r.tabPages[0], QRect(4, 88, 1016, 623));

    const FullScreenGameViewRects view = layoutFullScreenGameView(r.tabPages[1].size());
    EXPECT_EQ(view.titleStrip, QRect(0, 0, 1016, 25));
    // The 55-wide leave tool ends 25 short of the 1016-wide strip: 936 + 55 = 991.
    EXPECT_EQ(view.leaveFullScreenTool, QRect(936, 3, 55, 20));
    EXPECT_EQ(view.gameArea, QRect(0, 25, 1016, 681));
    EXPECT_EQ(view.gamePaneBox, QRect(0, 0, 1016, 681));
    EXPECT_EQ(view.gamePane, QRect(-4, -4, 1022, 687));
    // With empty title and label sizes the close button still keeps its place: its inclusive right
    // edge, 986 + 33 − 1 = 1018, stays six in from 1024.
    EXPECT_EQ(buttons(layoutTitleBar({1024, 738}, {}, {}), TitleSlot::Close), QRect(986, 2, 33, 19));
}

TEST(ListPanelLayout, LabelsFrameAndListPane)
{
    // The second argument is the window width; the clear label ends 40 in from it (658 + 100 = 758
    // = 798 − 40), while the title and its bullet sit at fixed offsets.
    const ListPanelRects r = layoutListPanel({790, 407}, 798, {{170, 14}, {100, 14}, {6, 6}});
    EXPECT_EQ(r.titleStrip, QRect(0, 0, 790, 25));
    EXPECT_EQ(r.listTitle, QRect(168, 7, 170, 14));
    EXPECT_EQ(r.clearLabel, QRect(658, 7, 100, 14));
    EXPECT_EQ(r.titleBullet, QRect(158, 9, 6, 6));
    EXPECT_EQ(r.labelsFrame, QRect(0, 25, 150, 382));
    EXPECT_EQ(r.labelsBox, QRect(1, 1, 148, 381));
    // List labels are 32 tall and step 33, leaving one pixel between them.
    EXPECT_EQ(r.listLabels[0], QRect(0, 0, 148, 32));
    EXPECT_EQ(r.listLabels[1], QRect(0, 33, 148, 32));
    EXPECT_EQ(r.listLabels[2], QRect(0, 66, 148, 32));
    // The page frame starts 6 past the 150-wide labels frame and takes the rest of the width, 790
    // − 156 = 634. Both boxes are inset by 1, and the pane overhangs its box the same way the game
    // pane does.
    EXPECT_EQ(r.pageFrame, QRect(156, 25, 634, 382));
    EXPECT_EQ(r.pageBox, QRect(1, 1, 633, 381));
    EXPECT_EQ(r.pane, QRect(-4, -4, 639, 387));
    // The list page's pane fills the panel of a window laid out at 798 × 522.
    EXPECT_EQ(layoutListPanel(layoutMain({798, 522}, kP2, kWebe).tabPages[2].size(), 798, {}).pane, r.pane);
}

TEST(TipBubble, UnderTheCloseButtonOfAn800PixelWindow)
{
    const QRect close = buttons(layoutTitleBar({800, 600}, {}, {}), TitleSlot::Close);
    // The bubble's left is 2 right of the close button's left (762 + 2 = 764), its top is 4 below
    // the button's inclusive bottom of 20, and its size is the text size plus 5 each way.
    const QRect bubble = tipBubbleRect(close, {24, 12});
    EXPECT_EQ(bubble.topLeft(), QPoint(764, 24));
    EXPECT_EQ(bubble.size(), QSize(29, 17));
}
