/*
 * Computes where the parts of the main window go: the minimum size, how to react to a resize, and
 * rectangle sets for the main area, ad strip, title bar, tool strip, game view in normal and full
 * screen, and list panel. Every function is pure; callers pass in the measured sizes of pictures
 * and labels and apply the rectangles. Browser panes are given rectangles that reach past their
 * container's edges. Centring uses half, which rounds down.
 */
#include "chrome/window_layout.h"

#include "chrome/window_size.h"

#include <cmath>

namespace {

constexpr int kMinimumWidthTwips = 11050;
constexpr int kMinimumHeightTwips = 7815;

// Floors rather than truncating: half(-5) is -3, while -5 / 2 would give -2.
int half(int value) { return static_cast<int>(std::floor(value / 2.0)); }

// Rounds a partial pixel up, so the pixel minimum is never less than the twips minimum.
int twipsToWholePixels(int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; }

// A browser pane overhanging its container by `overhang` on every side.
QRect overhanging(QSize container, int overhang)
{
    // For example, an overhang of 2 on 100 × 50 gives (-2, -2, 104, 54).
    return QRect(-overhang, -overhang, container.width() + 2 * overhang, container.height() + 2 * overhang);
}

} // namespace

QSize minimumWindowSize()
{
    return {twipsToWholePixels(kMinimumWidthTwips), twipsToWholePixels(kMinimumHeightTwips)};
}

ResizePlan planResize(WindowMode mode, bool fullScreen, QSize outer)
{
    ResizePlan plan;
    // A minimised window gets the default-constructed plan, with no layout size.
    if (mode == WindowMode::Minimised)
        return plan;
    plan.layoutSize = outer;
    // Full screen takes the size as it is, with no minimum applied.
    if (fullScreen) {
        plan.kind = ResizePlan::FullScreen;
        return plan;
    }
    plan.kind = ResizePlan::Normal;
    // Only a normal window is enlarged. expandedTo grows each side on its own, so a window that is
    // too narrow but tall enough gains only width.
    if (mode == WindowMode::Normal) {
        const QSize enlarged = outer.expandedTo(minimumWindowSize());
        if (enlarged != outer) {
            plan.enlargeTo = enlarged;
            plan.layoutSize = enlarged;
        }
    }
    return plan;
}

MainRects layoutMain(QSize client, QSize retryPicture, QSize errorText)
{
    MainRects r;
    // Inset 4 pixels left and right, starting at y 88 and ending 27 pixels above the client's
    // bottom.
    const QRect pane(4, 88, client.width() - 8, client.height() - 115);
    r.errorPanel = pane;
    // Centred in the pane, then raised 100. For a 792 × 485 pane and a 204 × 153 picture: x = 294,
    // y = 166 - 100 = 66.
    r.retryPicture = QRect(QPoint(half(pane.width() - retryPicture.width()), half(pane.height() - retryPicture.height()) - 100), retryPicture);
    // QRect::bottom is the last row, so +1 + 30 leaves a 30-pixel gap below the picture; the text
    // starts 50 pixels right of it.
    r.errorText = QRect(QPoint(r.retryPicture.left() + 50, r.retryPicture.bottom() + 1 + 30), errorText);
    // Page 1 reaches to 4 pixels above the bottom; the other pages share the pane.
    r.tabPages = {pane, QRect(4, 88, client.width() - 8, client.height() - 92), pane, pane, pane};
    r.portalPane = r.webGamesPane = r.musicPane = overhanging(pane.size(), 2);
    return r;
}

AdStripRects layoutAdStrip(int windowWidth)
{
    AdStripRects r;
    // A 250 × 60 strip ending 40 pixels from the window's right edge.
    r.strip = QRect(windowWidth - 290, 26, 250, 60);
    r.pane = overhanging(r.strip.size(), 2);
    return r;
}

TitleBarRects layoutTitleBar(QSize client, QSize title, QSize bossKeyLabel)
{
    TitleBarRects r;
    auto buttons = [&r](TitleSlot slot) -> QRect & { return r.buttons[int(slot)]; };
    // The window buttons hang from the right edge, right to left.
    buttons(TitleSlot::Close) = QRect(client.width() - 38, 2, 33, 19);
    buttons(TitleSlot::Maximise) = QRect(buttons(TitleSlot::Close).left() - 24, 2, 24, 19);
    buttons(TitleSlot::Minimise) = QRect(buttons(TitleSlot::Maximise).left() - 24, 2, 24, 19);
    buttons(TitleSlot::Menu) = QRect(buttons(TitleSlot::Minimise).left() - 24, 2, 24, 19);
    buttons(TitleSlot::Topmost) = QRect(buttons(TitleSlot::Menu).left() - 22, 2, 21, 19);
    // Tabs 0..4 left to right, 77 pixels apart.
    for (int i = 0; i < kTitleSlotCount; ++i) {
        // Only the five tab indexes get rectangles here; tab 1 sits at x 87.
        if (tabNumber(i) >= 0)
            r.buttons[i] = QRect(10 + 77 * tabNumber(i), 27, 65, 57);
    }
    r.title = QRect(QPoint(26, 7), title);
    // Placed 20 pixels above the client's bottom.
    r.bossKeyLabel = QRect(QPoint(20, client.height() - 20), bossKeyLabel);
    return r;
}

ToolStripRects layoutToolStrip(QSize downloadStatus)
{
    ToolStripRects r;
    for (int i = 0; i < int(r.tools.size()); ++i)
        r.tools[i] = QRect(30 + 55 * i, 7, 45, 25);
    r.downloadStatus = QRect(QPoint(r.tools.back().left() + 60, 15), downloadStatus);
    // The bar starts 10 pixels right of the status text.
    r.downloadBar = QRect(r.downloadStatus.left() + downloadStatus.width() + 10, 14, 100, 10);
    return r;
}

GameViewRects layoutGameView(QSize gameView, bool infoPaneShown, QSize pausedText)
{
    const int w = gameView.width();
    const int h = gameView.height();
    GameViewRects r;
    r.titleStrip = QRect(0, 0, w, 25);
    if (infoPaneShown) {
        // The info pane takes 168 pixels on the right, and the game area shrinks by 172, leaving a
        // 4-pixel gap.
        r.infoPaneBox = QRect(w - 168, 25, 168, h - 25);
        // Relative to its box, reaching past its left and top edges.
        r.infoPane = QRect(-1, -2, r.infoPaneBox->width() + 3, r.infoPaneBox->height() + 3);
        r.gameArea = QRect(0, 25, w - 172, h - 25);
    } else {
        r.gameArea = QRect(0, 25, w, h - 25);
    }
    r.gamePaneBox = QRect(0, 0, r.gameArea.width(), r.gameArea.height() - 35);
    // The bottom 35 pixels of the game area hold the tool bar; the pane box takes the rest.
    r.toolBar = QRect(0, r.gameArea.height() - 35, r.gameArea.width(), 35);
    r.pausedText =
        QRect(QPoint(half(r.gamePaneBox.width() - pausedText.width()), half(r.gamePaneBox.height() - pausedText.height())), pausedText);
    // Extends 4 pixels past the left and top and 2 past the right and bottom.
    r.gamePane = QRect(-4, -4, r.gamePaneBox.width() + 6, r.gamePaneBox.height() + 6);
    // Placed 35 pixels from the tool bar's right edge, at the info pane tool's size of 26 × 26.
    r.infoPaneTool = QRect(r.toolBar.width() - 35, 7, 26, 26);
    return r;
}

MainRects layoutFullScreen(QSize client, QSize retryPicture, QSize errorText)
{
    MainRects r = layoutMain(client, retryPicture, errorText);
    // In full screen, page 1 starts at y 28 instead of 88, since the title area is gone.
    r.tabPages[1] = QRect(4, 28, client.width() - 8, client.height() - 32);
    return r;
}

FullScreenGameViewRects layoutFullScreenGameView(QSize gameView)
{
    FullScreenGameViewRects r;
    r.titleStrip = QRect(0, 0, gameView.width(), 25);
    // Placed 80 pixels from the strip's right edge, 55 × 20, the size of tool 8.
    r.leaveFullScreenTool = QRect(r.titleStrip.width() - 80, 3, 55, 20);
    r.gameArea = QRect(0, 25, gameView.width(), gameView.height() - 25);
    // With no tool bar, the pane box fills the whole game area.
    r.gamePaneBox = QRect(0, 0, r.gameArea.width(), r.gameArea.height());
    r.gamePane = QRect(-4, -4, r.gamePaneBox.width() + 6, r.gamePaneBox.height() + 6);
    return r;
}

ListPanelRects layoutListPanel(QSize listTab, int windowWidth, const ListPanelSizes &sizes)
{
    ListPanelRects r;
    r.titleStrip = QRect(0, 0, listTab.width(), 25);
    r.listTitle = QRect(QPoint(168, 7), sizes.listTitle);
    // Aligned from the window's width, not the tab's, ending 40 pixels before it.
    r.clearLabel = QRect(QPoint(windowWidth - sizes.clearLabel.width() - 40, 7), sizes.clearLabel);
    r.titleBullet = QRect(QPoint(r.listTitle.left() - 10, 9), sizes.titleBullet);
    r.labelsFrame = QRect(0, 25, 150, listTab.height() - 25);
    r.labelsBox = QRect(1, 1, 148, r.labelsFrame.height() - 1);
    for (int i = 0; i < int(r.listLabels.size()); ++i)
        r.listLabels[i] = QRect(0, 33 * i, r.labelsBox.width(), 32);
    // The page starts 6 pixels right of the 150-wide labels frame.
    r.pageFrame = QRect(156, 25, listTab.width() - 156, listTab.height() - 25);
    r.pageBox = QRect(1, 1, r.pageFrame.width() - 1, r.pageFrame.height() - 1);
    r.pane = QRect(-4, -4, r.pageBox.width() + 6, r.pageBox.height() + 6);
    return r;
}
