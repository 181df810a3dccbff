#include "chrome/window_layout.h"

#include "chrome/window_size.h"

#include <cmath>

namespace {

constexpr int kMinimumWidthTwips = 11050;
constexpr int kMinimumHeightTwips = 7815;

int half(int value) { return static_cast<int>(std::floor(value / 2.0)); }

int twipsToWholePixels(int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; }

// A browser pane overhanging its container by `overhang` on every side.
QRect overhanging(QSize container, int overhang)
{
    return QRect(-overhang, -overhang, container.width() + 2 * overhang, container.height() + 2 * overhang);
}

} // namespace

QSize minimumWindowSize()
{
    return {twipsToWholePixels(kMinimumWidthTwips), twipsToWholePixels(kMinimumHeightTwips)};
}

FormResizePlan planFormResize(WindowMode mode, bool fullScreen, QSize outer)
{
    FormResizePlan plan;
    if (mode == WindowMode::Minimised)
        return plan;
    plan.layoutSize = outer;
    if (fullScreen) {
        plan.kind = FormResizePlan::FullScreen;
        return plan;
    }
    plan.kind = FormResizePlan::Normal;
    if (mode == WindowMode::Normal) {
        const QSize enlarged = outer.expandedTo(minimumWindowSize());
        if (enlarged != outer) {
            plan.enlargeTo = enlarged;
            plan.layoutSize = enlarged;
        }
    }
    return plan;
}

MainRects layout_main(QSize client, QSize P2, QSize webe)
{
    MainRects r;
    const QRect pane(4, 88, client.width() - 8, client.height() - 115);
    r.zzer = pane;
    r.P2 = QRect(QPoint(half(pane.width() - P2.width()), half(pane.height() - P2.height()) - 100), P2);
    r.webe = QRect(QPoint(r.P2.left() + 50, r.P2.bottom() + 1 + 30), webe);
    r.zz = {pane, QRect(4, 88, client.width() - 8, client.height() - 92), pane, pane, pane};
    r.Web1 = r.Web4 = r.Web5 = overhanging(pane.size(), 2);
    return r;
}

AdStripRects layoutAdStrip(int windowWidth)
{
    AdStripRects r;
    r.ad_pic = QRect(windowWidth - 290, 26, 250, 60);
    r.adweb = overhanging(r.ad_pic.size(), 2);
    return r;
}

TitleBarRects layoutTitleBar(QSize client, QSize title_name, QSize renj)
{
    TitleBarRects r;
    auto npc = [&r](TitleSlot slot) -> QRect & { return r.npc[int(slot)]; };
    // The window buttons hang from the right edge, right to left.
    npc(TitleSlot::Close) = QRect(client.width() - 38, 2, 33, 19);
    npc(TitleSlot::Maximise) = QRect(npc(TitleSlot::Close).left() - 24, 2, 24, 19);
    npc(TitleSlot::Minimise) = QRect(npc(TitleSlot::Maximise).left() - 24, 2, 24, 19);
    npc(TitleSlot::Menu) = QRect(npc(TitleSlot::Minimise).left() - 24, 2, 24, 19);
    npc(TitleSlot::Topmost) = QRect(npc(TitleSlot::Menu).left() - 22, 2, 21, 19);
    // Tabs 0..4 left to right, 77 pixels apart.
    for (int i = 0; i < kTitleSlotCount; ++i) {
        if (tabNumber(i) >= 0)
            r.npc[i] = QRect(10 + 77 * tabNumber(i), 27, 65, 57);
    }
    r.title_name = QRect(QPoint(26, 7), title_name);
    r.renj = QRect(QPoint(20, client.height() - 20), renj);
    return r;
}

ToolStripRects layoutToolStrip(QSize lblCount)
{
    ToolStripRects r;
    for (int i = 0; i < int(r.c_z.size()); ++i)
        r.c_z[i] = QRect(30 + 55 * i, 7, 45, 25);
    r.lblCount = QRect(QPoint(r.c_z.back().left() + 60, 15), lblCount);
    r.dl = QRect(r.lblCount.left() + lblCount.width() + 10, 14, 100, 10);
    return r;
}

GameViewRects layout_game_view(QSize gameView, bool infoPaneShown, QSize tingzhi)
{
    const int w = gameView.width();
    const int h = gameView.height();
    GameViewRects r;
    r.picg = QRect(0, 0, w, 25);
    if (infoPaneShown) {
        r.pic2 = QRect(w - 168, 25, 168, h - 25);
        r.Webr = QRect(-1, -2, r.pic2->width() + 3, r.pic2->height() + 3);
        r.picf = QRect(0, 25, w - 172, h - 25);
    } else {
        r.picf = QRect(0, 25, w, h - 25);
    }
    r.pic1 = QRect(0, 0, r.picf.width(), r.picf.height() - 35);
    r.Picd = QRect(0, r.picf.height() - 35, r.picf.width(), 35);
    r.tingzhi =
        QRect(QPoint(half(r.pic1.width() - tingzhi.width()), half(r.pic1.height() - tingzhi.height())), tingzhi);
    r.Web2 = QRect(-4, -4, r.pic1.width() + 6, r.pic1.height() + 6);
    r.c_z7 = QRect(r.Picd.width() - 35, 7, 26, 26);
    return r;
}

MainRects layout_full_screen(QSize client, QSize P2, QSize webe)
{
    MainRects r = layout_main(client, P2, webe);
    r.zz[1] = QRect(4, 28, client.width() - 8, client.height() - 32);
    return r;
}

FullScreenGameViewRects layoutFullScreenGameView(QSize gameView)
{
    FullScreenGameViewRects r;
    r.picg = QRect(0, 0, gameView.width(), 25);
    r.c_z8 = QRect(r.picg.width() - 80, 3, 55, 20);
    r.picf = QRect(0, 25, gameView.width(), gameView.height() - 25);
    r.pic1 = QRect(0, 0, r.picf.width(), r.picf.height());
    r.Web2 = QRect(-4, -4, r.pic1.width() + 6, r.pic1.height() + 6);
    return r;
}

ListPanelRects layoutListPanel(QSize listTab, int windowWidth, const ListPanelSizes &sizes)
{
    ListPanelRects r;
    r.pic4 = QRect(0, 0, listTab.width(), 25);
    r.lcname = QRect(QPoint(168, 7), sizes.lcname);
    r.shan_name = QRect(QPoint(windowWidth - sizes.shan_name.width() - 40, 7), sizes.shan_name);
    r.Im2 = QRect(QPoint(r.lcname.left() - 10, 9), sizes.Im2);
    r.Pic6 = QRect(0, 25, 150, listTab.height() - 25);
    r.Pic3 = QRect(1, 1, 148, r.Pic6.height() - 1);
    for (int i = 0; i < int(r.lc.size()); ++i)
        r.lc[i] = QRect(0, 33 * i, r.Pic3.width(), 32);
    r.Pic7 = QRect(156, 25, listTab.width() - 156, listTab.height() - 25);
    r.Pic5 = QRect(1, 1, r.Pic7.width() - 1, r.Pic7.height() - 1);
    r.Web3 = QRect(-4, -4, r.Pic5.width() + 6, r.Pic5.height() + 6);
    return r;
}
