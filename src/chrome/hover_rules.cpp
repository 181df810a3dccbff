/*
 * Small pure rules for hover repainting and the tip bubble. pageVisible is indexed by tab number,
 * so the four slots checked here read pages 0..3.
 */
#include "chrome/hover_rules.h"

bool hoverRepaintsTab(TitleSlot tab, const std::array<bool, 5> &pageVisible, bool portalError)
{
    switch (tab) {
    case TitleSlot::PortalTab: return !pageVisible[0] && !portalError;
    case TitleSlot::GameTab: return !pageVisible[1];
    case TitleSlot::ListTab: return !pageVisible[2];
    case TitleSlot::WebGamesTab: return !pageVisible[3];
    default: return true;
    }
}

bool showsTipBubble(SkinButtonId id)
{
    // Indexes 0, 1, 2, 4 and 5 are minimise, maximise, close, topmost and menu.
    return id.group == SkinButtonId::Title && (id.index <= 2 || id.index == 4 || id.index == 5);
}

QRect tipBubbleRect(const QRect &button, QSize label)
{
    return QRect(button.left() + 2, button.top() + button.height() + 3, label.width() + 5, label.height() + 5);
}
