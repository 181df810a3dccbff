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
struct FormResizePlan {
    enum Kind { Nothing, FullScreen, Normal } kind = Nothing;
    std::optional<QSize> enlargeTo;
    QSize layoutSize; // W × H for painting and layout
};
FormResizePlan planFormResize(WindowMode mode, bool fullScreen, QSize outer);

// The window's own controls: the tab pages zz(0..4), the portal error panel zzer with P2 and
// webe, and the browser panes of the tab pages 0, 3 and 4.
struct MainRects {
    std::array<QRect, 5> zz;
    QRect zzer, P2, webe;
    QRect Web1, Web4, Web5;
};
MainRects layout_main(QSize client, QSize P2, QSize webe);

// The ad strip ad_pic and its pane adweb, outside full-screen mode only.
struct AdStripRects {
    QRect ad_pic, adweb;
};
AdStripRects layoutAdStrip(int windowWidth);

// The title buttons and tabs npc(0..9), the title title_name and the boss key label renj.
struct TitleBarRects {
    std::array<QRect, kTitleSlotCount> npc;
    QRect title_name, renj;
};
TitleBarRects layoutTitleBar(QSize client, QSize title_name, QSize renj);

// The game view's tool bar Picd: the tools c_z(0..6), the download count lblCount (sized to
// its text) and the download control dl after it.
struct ToolStripRects {
    std::array<QRect, 7> c_z;
    QRect lblCount, dl;
};
ToolStripRects layoutToolStrip(QSize lblCount);

// The inside of the game view zz(1) outside full-screen mode. While the info pane is hidden
// pic2 and Webr are left out: they keep their last rectangles.
struct GameViewRects {
    QRect picg, picf, pic1, Picd, tingzhi, Web2;
    QRect c_z7; // the info pane tool
    std::optional<QRect> pic2, Webr;
};
GameViewRects layout_game_view(QSize gameView, bool infoPaneShown, QSize tingzhi);

// Full screen: layout_main, then the game view zz(1) over the whole window below the title
// buttons.
MainRects layout_full_screen(QSize client, QSize P2, QSize webe);

// The inside of the game view in full-screen mode; pic2, Picd, tingzhi, c_z(7) and Webr keep
// their last rectangles.
struct FullScreenGameViewRects {
    QRect picg, picf, pic1, Web2;
    QRect c_z8; // the leave-full-screen tool
};
FullScreenGameViewRects layoutFullScreenGameView(QSize gameView);

// The list panel inside zz(2): title strip, list labels lc(0..2), the frame around Web3.
// shan_name is right-aligned against the main window's width.
struct ListPanelSizes {
    QSize lcname, shan_name, Im2{6, 6};
};
struct ListPanelRects {
    QRect pic4, lcname, shan_name, Im2;
    QRect Pic6, Pic3;
    std::array<QRect, 3> lc;
    QRect Pic7, Pic5, Web3;
};
ListPanelRects layoutListPanel(QSize listTab, int windowWidth, const ListPanelSizes &sizes);
