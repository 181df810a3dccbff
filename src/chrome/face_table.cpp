/*
 * Maps each skinned button and its state to a pair of faces, rest and hover, each a cell of one of
 * the thirteen strips. facesOf checks the id and hands it to titleButtonFaces or toolFaces. These
 * build the pair with sameCell, which takes the same rectangle from a rest strip and a hover
 * strip, or with sideBySide, which takes two neighbouring cells of one strip. Cell sizes come from
 * skinButtonSize, so a cell always matches its button. restFace and hoverFace each return one half
 * of the pair, and selectedTabFace reads strip 7 directly.
 */
#include "chrome/face_table.h"

#include <array>

namespace {

// Logical sizes indexed by strip number; skinStripSize guards the index before reading.
constexpr std::array<QSize, kSkinStripCount> kStripSizes{{
    {100, 133}, // 0 window background template
    {126, 19},  // 1 title buttons at rest
    {126, 19},  // 2 title buttons, hover
    {110, 20},  // 3 leave full screen
    {48, 19},   // 4 restore
    {84, 19},   // 5 pin
    {325, 57},  // 6 tabs at rest
    {325, 57},  // 7 tabs selected
    {325, 57},  // 8 tabs hover
    {225, 25},  // 9 tools at rest
    {225, 25},  // 10 tools hover
    {180, 50},  // 11 two-state tools
    {52, 52},   // 12 info pane toggle
}};

// Tab cells sit left to right by tab number, so tab t's cell starts at x = 65 × t in strips 6, 7
// and 8.
constexpr int kTabWidth = 65;
constexpr int kTabHeight = 57;
constexpr int kToolWidth = 45;
constexpr int kToolHeight = 25;

// x of each title button's cell in strips 1 and 2.
constexpr int kMenuX = 21;
constexpr int kMinimiseX = 45;
constexpr int kMaximiseX = 69;
constexpr int kCloseX = 93;

// A face pair: the same cell in a rest strip and a hover strip, or two cells of one strip.
struct FacePair {
    Face rest;
    Face hover;
};

// For buttons whose rest and hover artwork are separate strips with the same layout.
FacePair sameCell(int restStrip, int hoverStrip, QRect cell) { return {{restStrip, cell}, {hoverStrip, cell}}; }

// The hover cell starts right where the rest cell ends. For tool 0, not toggled, at 45 × 25 in
// strip 11: rest (0, 0, 45, 25), hover (45, 0, 45, 25); toggled it starts at 90, so hover ends at
// 135 + 45 = 180, the strip's width.
FacePair sideBySide(int strip, QPoint restAt, QSize size)
{
    return {{strip, QRect(restAt, size)}, {strip, QRect(restAt + QPoint(size.width(), 0), size)}};
}

std::optional<FacePair> titleButtonFaces(int index, const ButtonFaceState &state)
{
    const QSize size = skinButtonSize({SkinButtonId::Title, index});
    switch (index) {
    case 0:
        return sameCell(1, 2, QRect(QPoint(kMinimiseX, 0), size));
    case 1:
        // While maximised the button shows restore from strip 4: rest at x 0, hover at 24,
        // together 48 pixels, the strip's width.
        if (state.windowMaximised)
            return sideBySide(4, {0, 0}, size);
        return sameCell(1, 2, QRect(QPoint(kMaximiseX, 0), size));
    case 2:
        return sameCell(1, 2, QRect(QPoint(kCloseX, 0), size));
    case 4:
        // The pin is 21 wide, so toggled faces are at 42 and 63 and untoggled ones at 0 and 21,
        // filling strip 5's 84 pixels.
        return sideBySide(5, {state.toggled ? 42 : 0, 0}, size);
    case 5:
        return sameCell(1, 2, QRect(QPoint(kMenuX, 0), size));
    default:
        // Reached only by the tab indexes 3 and 6..9, since facesOf rejects indexes above 9. Index
        // 3 is tab 4, at x 260, ending at 325, strip 6's width.
        return sameCell(6, 8, QRect(kTabWidth * tabNumber(index), 0, kTabWidth, kTabHeight));
    }
}

std::optional<FacePair> toolFaces(int index, const ButtonFaceState &state)
{
    const QSize size = skinButtonSize({SkinButtonId::Tool, index});
    switch (index) {
    case 0:
        return sideBySide(11, {state.toggled ? 90 : 0, 0}, size);
    case 2:
        // Mute uses the second row of strip 11, one tool height down, with the same toggled column
        // rule as pause.
        return sideBySide(11, {state.toggled ? 90 : 0, kToolHeight}, size);
    case 7:
        // Strip 12 is a 2 × 2 grid of 26-pixel cells: the row is picked by state, with the pane
        // shown on row 0 and hidden on row 26, and hover is the right column.
        return sideBySide(12, {0, state.toggled ? 0 : 26}, size);
    case 8:
        return sideBySide(3, {0, 0}, size);
    default: {
        // Replay, favourite, screenshot, download, full screen: one column each in strips 9 and 10.
        static constexpr std::array<int, 7> kColumn{-1, 0, -1, 1, 2, 3, 4};
        // Only indexes 1, 3, 4, 5 and 6 get here, so the -1 entries for 0 and 2 are never read.
        // Index 6 maps to column 4, x 180, ending at the strip's 225.
        return sameCell(9, 10, QRect(QPoint(kToolWidth * kColumn[index], 0), size));
    }
    }
}

std::optional<FacePair> facesOf(SkinButtonId id, const ButtonFaceState &state)
{
    // Guards the per-index switches and kColumn against out-of-range indexes.
    if (!id.isValid())
        return std::nullopt;
    return id.group == SkinButtonId::Title ? titleButtonFaces(id.index, state) : toolFaces(id.index, state);
}

} // namespace

QSize skinStripSize(int strip)
{
    return strip >= 0 && strip < kSkinStripCount ? kStripSizes[strip] : QSize();
}

// For example, skin 2, strip 12 gives 200 + 101 + 12 = 313.
int skinResourceId(int skinNumber, int strip) { return skinNumber * 100 + 101 + strip; }

bool SkinButtonId::isValid() const
{
    // Title ids run 0..9 and tool ids 0..8.
    return index >= 0 && index <= (group == Title ? 9 : 8);
}

bool SkinButtonId::isTab() const { return group == Title && tabNumber(index) >= 0; }

QString SkinButtonId::objectName() const
{
    return (group == Title ? QStringLiteral("npc_") : QStringLiteral("c_z_")) + QString::number(index);
}

// Title button 3 is the rightmost tab, number 4, although its index is lower than the other tabs'.
int tabNumber(int titleIndex)
{
    switch (titleIndex) {
    case 6: return 0;
    case 7: return 1;
    case 8: return 2;
    case 9: return 3;
    case 3: return 4;
    default: return -1;
    }
}

// Title buttons are 19 high: close is 33 wide, the pin 21 and the rest 24. Tools 7 and 8 have
// their own sizes, and every other tool is 45 × 25.
QSize skinButtonSize(SkinButtonId id)
{
    if (!id.isValid())
        return {};
    if (id.group == SkinButtonId::Title) {
        if (id.isTab())
            return {kTabWidth, kTabHeight};
        if (id.index == 2)
            return {33, 19};
        return {id.index == 4 ? 21 : 24, 19};
    }
    if (id.index == 7)
        return {26, 26};
    if (id.index == 8)
        return {55, 20};
    return {kToolWidth, kToolHeight};
}

std::optional<Face> restFace(SkinButtonId id, const ButtonFaceState &state)
{
    const auto faces = facesOf(id, state);
    return faces ? std::optional<Face>(faces->rest) : std::nullopt;
}

std::optional<Face> hoverFace(SkinButtonId id, const ButtonFaceState &state)
{
    const auto faces = facesOf(id, state);
    return faces ? std::optional<Face>(faces->hover) : std::nullopt;
}

std::optional<Face> selectedTabFace(SkinButtonId id)
{
    if (!id.isValid() || !id.isTab())
        return std::nullopt;
    // Same column as the tab's rest face in strip 6, taken from strip 7.
    return Face{7, QRect(kTabWidth * tabNumber(id.index), 0, kTabWidth, kTabHeight)};
}
