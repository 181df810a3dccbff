#pragma once

#include "chrome/face_table.h"

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

// Where the controls of the main window go, one struct per part of the window; each field is
// the control of that name. Rectangles are (left, top, width, height) in the client area of
// the control's parent. Containers have no border, so a container's inner size is its size.
// Halves round down. Controls the layout moves but does not size come in with their sizes.

enum class WindowMode { Normal, Minimised, Maximised };

// The smallest normal window: 11050 × 7815 twips, 737 × 521 pixels.
QSize minimumWindowSize();

// The resize event's decision. Minimised: nothing runs. Full screen: only the full-screen
// layout. Normal state below the minimum: the window is enlarged first and laid out at the
// enlarged size. Maximised: laid out as it is, the minimum does not apply.
struct ResizePlan {
    enum Kind { Nothing, FullScreen, Normal } kind = Nothing;
    std::optional<QSize> enlargeTo;
    QSize layoutSize; // W × H for painting and layout
};
ResizePlan planResize(WindowMode mode, bool fullScreen, QSize outer);

// The window's own controls: the five tab pages, the portal error panel with its retry picture
// and text, and the browser panes of the tab pages 0, 3 and 4.
struct MainRects {
    std::array<QRect, 5> tabPages;
    QRect errorPanel, retryPicture, errorText;
    QRect portalPane, webGamesPane, musicPane;
};
MainRects layoutMain(QSize client, QSize retryPicture, QSize errorText);

// The ad strip and its pane, outside full-screen mode only.
struct AdStripRects {
    QRect strip, pane;
};
AdStripRects layoutAdStrip(int windowWidth);

// The title buttons and tabs, the title and the boss key label.
struct TitleBarRects {
    std::array<QRect, kTitleSlotCount> buttons;
    QRect title, bossKeyLabel;
};
TitleBarRects layoutTitleBar(QSize client, QSize title, QSize bossKeyLabel);

// The game view's tool bar: the tools 0..6, the download status (sized to its text) and the
// download bar after it.
struct ToolStripRects {
    std::array<QRect, 7> tools;
    QRect downloadStatus, downloadBar;
};
ToolStripRects layoutToolStrip(QSize downloadStatus);

// The inside of the game view outside full-screen mode. While the info pane is hidden its box
// and pane are left out: they keep their last rectangles.
struct GameViewRects {
    QRect titleStrip, gameArea, gamePaneBox, toolBar, pausedText, gamePane;
    QRect infoPaneTool; // the info pane tool
    std::optional<QRect> infoPaneBox, infoPane;
};
GameViewRects layoutGameView(QSize gameView, bool infoPaneShown, QSize pausedText);

// Full screen: layoutMain, then the game view over the whole window below the title
// buttons.
MainRects layoutFullScreen(QSize client, QSize retryPicture, QSize errorText);

// The inside of the game view in full-screen mode; the info pane and its box, the tool bar, the
// paused text and the info pane tool keep
// their last rectangles.
struct FullScreenGameViewRects {
    QRect titleStrip, gameArea, gamePaneBox, gamePane;
    QRect leaveFullScreenTool; // the leave-full-screen tool
};
FullScreenGameViewRects layoutFullScreenGameView(QSize gameView);

// The list panel inside its tab page: title strip, list labels, the frame around the list
// pane. The clear label is right-aligned against the main window's width.
struct ListPanelSizes {
    QSize listTitle, clearLabel, titleBullet{6, 6};
};
struct ListPanelRects {
    QRect titleStrip, listTitle, clearLabel, titleBullet;
    QRect labelsFrame, labelsBox;
    std::array<QRect, 3> listLabels;
    QRect pageFrame, pageBox, pane;
};
ListPanelRects layoutListPanel(QSize listTab, int windowWidth, const ListPanelSizes &sizes);
