#include "chrome/hover_rules.h"
#include "chrome/window_layout.h"

#include <gtest/gtest.h>

namespace {

constexpr QSize kP2{204, 153};
constexpr QSize kWebe{150, 14};
constexpr QSize kTingzhi{80, 14};

QRect npc(const TitleBarRects &r, TitleSlot slot) { return r.npc[int(slot)]; }

} // namespace

TEST(FormResize, NormalWindowBelowTheMinimumIsEnlargedAndLaidOutAtTheNewSize)
{
    EXPECT_EQ(minimumWindowSize(), QSize(737, 521));
    // 736 pixels are 11040 twips, under 11050; 737 are 11055.
    const FormResizePlan small = planFormResize(WindowMode::Normal, false, {500, 400});
    EXPECT_EQ(small.kind, FormResizePlan::Normal);
    EXPECT_EQ(small.enlargeTo, QSize(737, 521));
    EXPECT_EQ(small.layoutSize, QSize(737, 521));

    const FormResizePlan narrow = planFormResize(WindowMode::Normal, false, {736, 900});
    EXPECT_EQ(narrow.enlargeTo, QSize(737, 900));

    const FormResizePlan big = planFormResize(WindowMode::Normal, false, {737, 521});
    EXPECT_FALSE(big.enlargeTo);
    EXPECT_EQ(big.layoutSize, QSize(737, 521));
}

TEST(FormResize, MaximisedMinimisedAndFullScreen)
{
    const FormResizePlan maximised = planFormResize(WindowMode::Maximised, false, {640, 480});
    EXPECT_EQ(maximised.kind, FormResizePlan::Normal);
    EXPECT_FALSE(maximised.enlargeTo);
    EXPECT_EQ(maximised.layoutSize, QSize(640, 480));

    EXPECT_EQ(planFormResize(WindowMode::Minimised, false, {0, 0}).kind, FormResizePlan::Nothing);
    EXPECT_EQ(planFormResize(WindowMode::Minimised, true, {0, 0}).kind, FormResizePlan::Nothing);

    // Restored from outside while in full-screen mode: back to the full-screen layout, no minimum.
    const FormResizePlan full = planFormResize(WindowMode::Normal, true, {500, 400});
    EXPECT_EQ(full.kind, FormResizePlan::FullScreen);
    EXPECT_FALSE(full.enlargeTo);
}

TEST(LayoutTitleBar, TitleButtonsHangFromTheRightEdge)
{
    const TitleBarRects r = layoutTitleBar({798, 522}, {90, 14}, {80, 12});
    EXPECT_EQ(npc(r, TitleSlot::Close), QRect(QPoint(760, 2), QPoint(792, 20)));
    EXPECT_EQ(npc(r, TitleSlot::Maximise), QRect(QPoint(736, 2), QPoint(759, 20)));
    EXPECT_EQ(npc(r, TitleSlot::Minimise), QRect(QPoint(712, 2), QPoint(735, 20)));
    EXPECT_EQ(npc(r, TitleSlot::Menu), QRect(QPoint(688, 2), QPoint(711, 20)));
    EXPECT_EQ(npc(r, TitleSlot::Topmost), QRect(QPoint(666, 2), QPoint(686, 20)));
}

TEST(LayoutTitleBar, TabsTitleAndStatusLabel)
{
    const TitleBarRects r = layoutTitleBar({798, 522}, {90, 14}, {80, 12});
    EXPECT_EQ(npc(r, TitleSlot::PortalTab), QRect(10, 27, 65, 57));
    EXPECT_EQ(npc(r, TitleSlot::GameTab), QRect(87, 27, 65, 57));
    EXPECT_EQ(npc(r, TitleSlot::ListTab), QRect(164, 27, 65, 57));
    EXPECT_EQ(npc(r, TitleSlot::WebGamesTab), QRect(241, 27, 65, 57));
    EXPECT_EQ(npc(r, TitleSlot::MusicTab), QRect(318, 27, 65, 57));
    EXPECT_EQ(r.title_name, QRect(26, 7, 90, 14));
    EXPECT_EQ(r.renj, QRect(20, 502, 80, 12));
}

TEST(LayoutMain, PanesAndErrorPanel)
{
    const MainRects r = layout_main({798, 522}, kP2, kWebe);
    EXPECT_EQ(r.zzer, QRect(4, 88, 790, 407));
    for (int tab : {0, 2, 3, 4})
        EXPECT_EQ(r.zz[tab], QRect(4, 88, 790, 407)) << tab;
    EXPECT_EQ(r.zz[1], QRect(4, 88, 790, 430));
    for (const QRect &web : {r.Web1, r.Web4, r.Web5})
        EXPECT_EQ(web, QRect(-2, -2, 794, 411));

    EXPECT_EQ(r.P2, QRect(293, 27, 204, 153));
    EXPECT_EQ(r.webe, QRect(343, 210, 150, 14));
}

TEST(LayoutMain, AdFrame)
{
    const AdStripRects r = layoutAdStrip(798);
    EXPECT_EQ(r.ad_pic, QRect(508, 26, 250, 60));
    EXPECT_EQ(r.adweb, QRect(-2, -2, 254, 64));
}

TEST(LayoutToolStrip, ToolsAndTheDownloadStripFollowingTheProgressText)
{
    const ToolStripRects r = layoutToolStrip({60, 12});
    const int lefts[] = {30, 85, 140, 195, 250, 305, 360};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r.c_z[i], QRect(lefts[i], 7, 45, 25)) << i;
    EXPECT_EQ(r.lblCount, QRect(420, 15, 60, 12));
    EXPECT_EQ(r.dl, QRect(490, 14, 100, 10));

    EXPECT_EQ(layoutToolStrip({0, 12}).dl, QRect(430, 14, 100, 10));
    EXPECT_EQ(layoutToolStrip({180, 12}).dl, QRect(610, 14, 100, 10));
}

TEST(LayoutMain, PanesStayPositiveAtTheMinimumSize)
{
    const MainRects r = layout_main(minimumWindowSize(), kP2, kWebe);
    EXPECT_EQ(r.zz[0].height(), 406);
    EXPECT_GT(r.P2.top(), 0);
}

TEST(LayoutGameView, InfoPaneShownTakes172PixelsAtTheRight)
{
    const GameViewRects r = layout_game_view({790, 430}, true, kTingzhi);
    EXPECT_EQ(r.picg, QRect(0, 0, 790, 25));
    EXPECT_EQ(r.pic2, QRect(622, 25, 168, 405));
    EXPECT_EQ(r.picf, QRect(0, 25, 618, 405));
    EXPECT_EQ(r.pic1, QRect(0, 0, 618, 370));
    EXPECT_EQ(r.Picd, QRect(0, 370, 618, 35));
    EXPECT_EQ(r.tingzhi, QRect(269, 178, 80, 14));
    EXPECT_EQ(r.Web2, QRect(-4, -4, 624, 376));
    EXPECT_EQ(r.Webr, QRect(-1, -2, 171, 408));
    EXPECT_EQ(r.c_z7, QRect(583, 7, 26, 26));
}

TEST(LayoutGameView, InfoPaneHiddenGivesTheGameTheFullWidth)
{
    const GameViewRects r = layout_game_view({790, 430}, false, kTingzhi);
    EXPECT_EQ(r.picf, QRect(0, 25, 790, 405));
    EXPECT_EQ(r.Picd, QRect(0, 370, 790, 35));
    EXPECT_EQ(r.c_z7, QRect(755, 7, 26, 26));
    // The hidden pane and its page keep their last rectangles.
    EXPECT_FALSE(r.pic2);
    EXPECT_FALSE(r.Webr);
}

TEST(LayoutFullScreen, GameViewCoversTabsAndAdBelowTheTitleButtons)
{
    const MainRects r = layout_full_screen({1024, 738}, kP2, kWebe);
    EXPECT_EQ(r.zz[1], QRect(4, 28, 1016, 706));
    // The rest is layout_main's.
    EXPECT_EQ(r.zz[0], QRect(4, 88, 1016, 623));

    const FullScreenGameViewRects view = layoutFullScreenGameView(r.zz[1].size());
    EXPECT_EQ(view.picg, QRect(0, 0, 1016, 25));
    EXPECT_EQ(view.c_z8, QRect(936, 3, 55, 20));
    EXPECT_EQ(view.picf, QRect(0, 25, 1016, 681));
    EXPECT_EQ(view.pic1, QRect(0, 0, 1016, 681));
    EXPECT_EQ(view.Web2, QRect(-4, -4, 1022, 687));
    EXPECT_EQ(npc(layoutTitleBar({1024, 738}, {}, {}), TitleSlot::Close), QRect(986, 2, 33, 19));
}

TEST(ListPanelLayout, LabelsFrameAndListPane)
{
    const ListPanelRects r = layoutListPanel({790, 407}, 798, {{170, 14}, {100, 14}, {6, 6}});
    EXPECT_EQ(r.pic4, QRect(0, 0, 790, 25));
    EXPECT_EQ(r.lcname, QRect(168, 7, 170, 14));
    EXPECT_EQ(r.shan_name, QRect(658, 7, 100, 14));
    EXPECT_EQ(r.Im2, QRect(158, 9, 6, 6));
    EXPECT_EQ(r.Pic6, QRect(0, 25, 150, 382));
    EXPECT_EQ(r.Pic3, QRect(1, 1, 148, 381));
    EXPECT_EQ(r.lc[0], QRect(0, 0, 148, 32));
    EXPECT_EQ(r.lc[1], QRect(0, 33, 148, 32));
    EXPECT_EQ(r.lc[2], QRect(0, 66, 148, 32));
    EXPECT_EQ(r.Pic7, QRect(156, 25, 634, 382));
    EXPECT_EQ(r.Pic5, QRect(1, 1, 633, 381));
    EXPECT_EQ(r.Web3, QRect(-4, -4, 639, 387));
    // The list page's pane fills the panel of a window laid out at 798 × 522.
    EXPECT_EQ(layoutListPanel(layout_main({798, 522}, kP2, kWebe).zz[2].size(), 798, {}).Web3, r.Web3);
}

TEST(TipBubble, UnderTheCloseButtonOfAn800PixelWindow)
{
    const QRect close = npc(layoutTitleBar({800, 600}, {}, {}), TitleSlot::Close);
    const QRect bubble = tipBubbleRect(close, {24, 12});
    EXPECT_EQ(bubble.topLeft(), QPoint(764, 24));
    EXPECT_EQ(bubble.size(), QSize(29, 17));
}
