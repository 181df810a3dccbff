// The title bar: minimise, maximise or restore, close, topmost, menu, the five tabs and labels.
#include "mainwindow/title_bar.h"

#include "chrome/button_faces.h"
#include "chrome/click_label.h"
#include "chrome/hover_rules.h"
#include "chrome/skin_button.h"
#include "chrome/tip_bubble.h"
#include "chrome/window_layout.h"
#include "mainwindow/window_parts.h"
#include "shell/boss_key.h"

TitleBar::TitleBar(const Skin &skin, QWidget *window) : QObject(window)
{
    title_ = makeLabel(window, "title_name", "Tamsa游戏盒");
    title_->setStyleSheet("color: white");
    bossKeyLabel_ = makeLabel(window, "renj", "老板键 Ctrl+S");

    // One tooltip per slot index, in the same order as buttons_. Empty entries give those buttons
    // no tooltip.
    const char *const npcTips[kTitleSlotCount] = {"最小化", "最大化", "关闭", "换肤", "置顶", "菜单", "", "", "", ""};
    tip_ = new TipBubble(window);
    for (int i = 0; i < kTitleSlotCount; ++i) {
        buttons_[i] = new SkinButton(skin, SkinButtonId{SkinButtonId::Title, i}, window);
        buttons_[i]->setToolTip(npcTips[i]);
        // Each button emits its own index as TitleSlot, so the slot values and the buttons_
        // indices must agree.
        connect(buttons_[i], &SkinButton::clicked, this, [this, i] { emit clicked(TitleSlot(i)); });
        // Only buttons that showsTipBubble picks get the bubble that follows the pointer.
        if (showsTipBubble(buttons_[i]->id()))
            tip_->follow(buttons_[i]);
    }
    // A disabled tab button marks the active tab, and selectTab keeps to that rule.
    button(TitleSlot::PortalTab)->setEnabled(false); // the catalogue tab is the active one at start
}

void TitleBar::setPinned(bool pinned)
{
    pinned_ = pinned;
    // The pin state, the button's toggled face and its tooltip are changed together, so they stay
    // in step.
    button(TitleSlot::Topmost)->setToggled(pinned);
    button(TitleSlot::Topmost)->setToolTip(pinned ? "取消置顶" : "置顶");
}

void TitleBar::setRestoreOffered(bool offered) { button(TitleSlot::Maximise)->setToolTip(offered ? "还原" : "最大化"); }

void TitleBar::showRestFace(TitleSlot slot) { button(slot)->showRestFace(); }

void TitleBar::selectTab(TitleSlot from, TitleSlot to)
{
    // When from equals to, the tab stays disabled and selected. A non-tab from is never
    // re-enabled.
    if (from != to && button(from)->id().isTab()) {
        button(from)->showRestFace();
        button(from)->setEnabled(true);
    }
    button(to)->setEnabled(false);
    button(to)->showFace(*selectedTabFace(button(to)->id()));
}

void TitleBar::setTabHoverRule(std::function<bool(TitleSlot tab)> repaintAllowed)
{
    for (int i = 0; i < kTitleSlotCount; ++i) {
        if (buttons_[i]->id().isTab())
            buttons_[i]->setHoverRepaintAllowed([repaintAllowed, i] { return repaintAllowed(TitleSlot(i)); });
    }
}

void TitleBar::hideTip() { tip_->hide(); }

void TitleBar::showBossKeyConflict() { bossKeyLabel_->setText(kBossKeyConflictText); }

QPoint TitleBar::menuPosition() const
{
    const SkinButton *menu = button(TitleSlot::Menu);
    // The offset is from the menu button's top-left corner in its parent's coordinates, then
    // mapped to screen coordinates for a popup.
    return menu->parentWidget()->mapToGlobal(menu->pos() + QPoint(-17, 23));
}

void TitleBar::layout(QSize client, bool fullScreen)
{
    // Every rectangle is computed from the client size and the labels' current sizes.
    const TitleBarRects r = layoutTitleBar(client, title_->size(), bossKeyLabel_->size());
    for (int i = 0; i < kTitleSlotCount; ++i)
        buttons_[i]->setGeometry(r.buttons[i]);
    // In full screen the labels keep their last geometry.
    if (fullScreen)
        return;
    title_->setGeometry(r.title);
    bossKeyLabel_->setGeometry(r.bossKeyLabel);
}

void TitleBar::paintFaces() { paintButtonFaces({buttons_, {}}); }
