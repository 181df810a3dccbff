/*
 * Checks the fixed table that maps each skin button and its state to a face, which is a strip
 * number plus a cell rectangle in that strip, with rest, hover and, for tabs, selected variants.
 * One test walks every title and tool button through every generated state, and the spot checks
 * pin exact cells, so any change to the artwork layout must be mirrored here. The last two tests
 * cover the hover rules that decide whether a tab repaints and which buttons get a tip bubble.
 */
#include "chrome/face_table.h"
#include "chrome/hover_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SkinButtonId npc(int i) { return {SkinButtonId::Title, i}; }
SkinButtonId tool(int i) { return {SkinButtonId::Tool, i}; }
// A toggling button with its toggle off (running, sound on, not topmost, info pane hidden) or on.
ButtonFaceState toggled(bool on) { return {false, on}; }

// Builds 58 pairs. The ten title buttons, 0 to 9, each get all four combinations of maximised and
// toggle. The nine tools, 0 to 8, vary only the toggle, with maximised held false.
std::vector<std::pair<SkinButtonId, ButtonFaceState>> everyButtonInEveryState()
{
    std::vector<std::pair<SkinButtonId, ButtonFaceState>> all;
    for (int i = 0; i <= 9; ++i)
        for (bool maximised : {false, true})
            for (bool on : {false, true})
                all.push_back({npc(i), {maximised, on}});
    for (int i = 0; i <= 8; ++i)
        for (bool on : {false, true})
            all.push_back({tool(i), toggled(on)});
    return all;
}

} // namespace

TEST(FaceTable, EveryFaceIsACellOfTheButtonsSizeInsideItsStrip)
{
    for (const auto &[id, state] : everyButtonInEveryState()) {
        // Both faces must exist, be exactly the button's size and fit inside their strip, so a
        // cell that overruns its strip image fails here before any painting does.
        for (const auto &face : {restFace(id, state), hoverFace(id, state)}) {
            ASSERT_TRUE(face) << id.objectName().toStdString();
            EXPECT_EQ(face->cell.size(), skinButtonSize(id)) << id.objectName().toStdString();
            EXPECT_TRUE(QRect(QPoint(), skinStripSize(face->strip)).contains(face->cell))
                << id.objectName().toStdString() << " strip " << face->strip;
        }
        // Each rest and hover pair must differ in strip or cell, otherwise hovering would show no
        // change.
        EXPECT_FALSE(restFace(id, state) == hoverFace(id, state)) << id.objectName().toStdString();
    }
}

TEST(FaceTable, TitleButtonsFollowWindowStateAndPinState)
{
    // Title faces take the rest cell from strip 1 and the hover cell from the same place in strip
    // 2, so minimise at x 45 and menu at x 21 change only the strip.
    EXPECT_EQ(*restFace(npc(0), {}), (Face{1, QRect(45, 0, 24, 19)}));
    EXPECT_EQ(*hoverFace(npc(0), {}), (Face{2, QRect(45, 0, 24, 19)}));
    EXPECT_EQ(*restFace(npc(1), {false, {}}), (Face{1, QRect(69, 0, 24, 19)}));
    EXPECT_EQ(*hoverFace(npc(1), {false, {}}), (Face{2, QRect(69, 0, 24, 19)}));
    // When maximised, button 1 switches to strip 4, with rest at x 0 and hover at x 24, in place
    // of the strip 1 and 2 pair.
    EXPECT_EQ(*restFace(npc(1), {true, {}}), (Face{4, QRect(0, 0, 24, 19)}));
    EXPECT_EQ(*hoverFace(npc(1), {true, {}}), (Face{4, QRect(24, 0, 24, 19)}));
    EXPECT_EQ(*restFace(npc(2), {}), (Face{1, QRect(93, 0, 33, 19)}));
    EXPECT_EQ(*restFace(npc(5), {}), (Face{1, QRect(21, 0, 24, 19)}));
    EXPECT_EQ(*hoverFace(npc(5), {}), (Face{2, QRect(21, 0, 24, 19)}));

    // Button 4 keeps four 21-pixel cells side by side in strip 5. Rest and hover with the toggle
    // off sit at x 0 and 21, and with it on at x 42 and 63.
    EXPECT_EQ(*restFace(npc(4), toggled(false)), (Face{5, QRect(0, 0, 21, 19)}));
    EXPECT_EQ(*hoverFace(npc(4), toggled(false)), (Face{5, QRect(21, 0, 21, 19)}));
    EXPECT_EQ(*restFace(npc(4), toggled(true)), (Face{5, QRect(42, 0, 21, 19)}));
    EXPECT_EQ(*hoverFace(npc(4), toggled(true)), (Face{5, QRect(63, 0, 21, 19)}));
}

TEST(FaceTable, TabsRestSelectedAndHoverCellsByTabNumber)
{
    // Tabs are listed in cell order. Each cell's x is 65 times the position in this list, so tab 3
    // at position 4 sits at x 260, and the rest, selected and hover variants use strips 6, 7 and 8
    // at the same cell.
    const int order[] = {6, 7, 8, 9, 3};
    for (int t = 0; t < 5; ++t) {
        const SkinButtonId tab = npc(order[t]);
        EXPECT_TRUE(tab.isTab());
        EXPECT_EQ(*restFace(tab, {}), (Face{6, QRect(65 * t, 0, 65, 57)}));
        EXPECT_EQ(*selectedTabFace(tab), (Face{7, QRect(65 * t, 0, 65, 57)}));
        EXPECT_EQ(*hoverFace(tab, {}), (Face{8, QRect(65 * t, 0, 65, 57)}));
    }
    // Only tabs have a selected face, so the close button and any tool yield an empty optional.
    EXPECT_FALSE(selectedTabFace(npc(2)));
    EXPECT_FALSE(selectedTabFace(tool(1)));
}

TEST(FaceTable, ToolsFollowTheirToggles)
{
    // Tools 0 and 2 share strip 11, one 25-pixel row each, with four 45-pixel columns: rest off,
    // hover off, rest on, hover on.
    EXPECT_EQ(*restFace(tool(0), toggled(false)), (Face{11, QRect(0, 0, 45, 25)}));
    EXPECT_EQ(*hoverFace(tool(0), toggled(false)), (Face{11, QRect(45, 0, 45, 25)}));
    EXPECT_EQ(*restFace(tool(0), toggled(true)), (Face{11, QRect(90, 0, 45, 25)}));
    EXPECT_EQ(*hoverFace(tool(0), toggled(true)), (Face{11, QRect(135, 0, 45, 25)}));
    EXPECT_EQ(*restFace(tool(2), toggled(false)), (Face{11, QRect(0, 25, 45, 25)}));
    EXPECT_EQ(*hoverFace(tool(2), toggled(false)), (Face{11, QRect(45, 25, 45, 25)}));
    EXPECT_EQ(*restFace(tool(2), toggled(true)), (Face{11, QRect(90, 25, 45, 25)}));
    EXPECT_EQ(*hoverFace(tool(2), toggled(true)), (Face{11, QRect(135, 25, 45, 25)}));
    // Tool 7 runs the other way round: its toggled-on faces are on the top row of strip 12 and its
    // off faces on row 26.
    EXPECT_EQ(*restFace(tool(7), toggled(true)), (Face{12, QRect(0, 0, 26, 26)}));
    EXPECT_EQ(*hoverFace(tool(7), toggled(true)), (Face{12, QRect(26, 0, 26, 26)}));
    EXPECT_EQ(*restFace(tool(7), toggled(false)), (Face{12, QRect(0, 26, 26, 26)}));
    EXPECT_EQ(*hoverFace(tool(7), toggled(false)), (Face{12, QRect(26, 26, 26, 26)}));
    EXPECT_EQ(*restFace(tool(8), {}), (Face{3, QRect(0, 0, 55, 20)}));
    EXPECT_EQ(*hoverFace(tool(8), {}), (Face{3, QRect(55, 0, 55, 20)}));

    // These tools take their column from their place in this list, with rest from strip 9 and
    // hover from strip 10, so tool 6 sits at x 180.
    const int plain[] = {1, 3, 4, 5, 6};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(*restFace(tool(plain[column]), {}), (Face{9, QRect(45 * column, 0, 45, 25)}));
        EXPECT_EQ(*hoverFace(tool(plain[column]), {}), (Face{10, QRect(45 * column, 0, 45, 25)}));
    }
}

TEST(FaceTable, UnknownButtonsHaveNoFace)
{
    // Ids past either range, or negative, give no face and an empty size.
    EXPECT_FALSE(restFace(npc(10), {}));
    EXPECT_FALSE(hoverFace(tool(9), {}));
    EXPECT_FALSE(restFace(tool(-1), {}));
    EXPECT_TRUE(skinButtonSize(npc(10)).isEmpty());
}

TEST(FaceTable, ResourceIdsAndNames)
{
    // The three pairs checked fit 100 times the skin, plus the strip, plus 101.
    EXPECT_EQ(skinResourceId(0, 0), 101);
    EXPECT_EQ(skinResourceId(0, 12), 113);
    EXPECT_EQ(skinResourceId(1, 0), 201);
    EXPECT_EQ(npc(3).objectName(), "npc_3");
    EXPECT_EQ(tool(7).objectName(), "c_z_7");
    EXPECT_EQ(skinStripSize(0), QSize(100, 133));
    EXPECT_EQ(skinStripSize(11), QSize(180, 50));
    // Strip 13 has no size, so the table ends before it.
    EXPECT_TRUE(skinStripSize(13).isEmpty());
}

TEST(HoverRules, CurrentTabKeepsItsFaceButMusicTabAlwaysChanges)
{
    const std::array<bool, 5> gameViewShowing{false, true, false, false, false};
    // The game view's pane is showing, so hovering its own tab leaves the face alone, while the
    // portal tab still repaints.
    EXPECT_FALSE(hoverRepaintsTab(TitleSlot::GameTab, gameViewShowing, false));
    EXPECT_TRUE(hoverRepaintsTab(TitleSlot::PortalTab, gameViewShowing, false));
    EXPECT_FALSE(hoverRepaintsTab(TitleSlot::PortalTab, gameViewShowing, true)); // portal error panel up
    EXPECT_TRUE(hoverRepaintsTab(TitleSlot::ListTab, gameViewShowing, false));

    const std::array<bool, 5> musicShowing{false, false, false, false, true};
    // The music tab repaints even while its own pane shows, unlike the web games tab two lines
    // down.
    EXPECT_TRUE(hoverRepaintsTab(TitleSlot::MusicTab, musicShowing, false));
    const std::array<bool, 5> webGamesShowing{false, false, false, true, false};
    EXPECT_FALSE(hoverRepaintsTab(TitleSlot::WebGamesTab, webGamesShowing, false));
}

TEST(HoverRules, TipBubbleOnlyUnderWindowCommands)
{
    // Window command buttons 0, 1, 2, 4 and 5 get a bubble; tabs 3 and 6 to 9 and the tools do
    // not.
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_TRUE(showsTipBubble(npc(i))) << i;
    for (int i : {3, 6, 7, 8, 9})
        EXPECT_FALSE(showsTipBubble(npc(i))) << i;
    EXPECT_FALSE(showsTipBubble(tool(0)));
}
