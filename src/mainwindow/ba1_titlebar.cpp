// What the title bar's buttons do, the close question, and entering and leaving full screen.
#include "mainwindow/ba1.h"

#include "context/app_context.h"
#include "dialogs/message_box.h"
#include "mainwindow/game_view.h"
#include "mainwindow/title_bar.h"
#include "shell/tray_icon.h"

namespace {

// Closing hides the window to the tray; where there is no notification area to bring it back
// from, it is minimised instead.
void hideToTray(QWidget *window, const TrayIcon &tray)
{
    // When the tray icon sits in a notification area the window hides completely, since the player
    // can bring it back from there; otherwise it is only minimised so it stays reachable.
    if (tray.inNotificationArea())
        window->hide();
    else
        window->showMinimized();
}

} // namespace

void BA1::npc_Click(int index)
{
    // An index outside the title slots is ignored, so the TitleSlot cast below only ever sees a
    // valid slot.
    if (index < 0 || index >= kTitleSlotCount)
        return;
    // An opening still waiting completes before any title action, so tab switches and layout
    // changes act on the game just opened.
    gameView_->finishOpening();
    titleBar_->hideTip();
    const auto slot = TitleSlot(index);
    switch (slot) {
    case TitleSlot::Minimise:
        titleBar_->showRestFace(slot);
        showMinimized();
        break;
    case TitleSlot::Maximise:
        // In full screen this button leaves full screen instead of toggling the maximised state;
        // quit_quan_Click repaints the button's face itself, which is why this case returns rather
        // than breaking.
        if (gameView_->isFullScreen()) {
            quit_quan_Click();
            return;
        }
        if (isMaximized()) {
            restoreNormal();
            // The restore offer follows the new state: off after restoring, on after maximising to
            // the work area.
            titleBar_->setRestoreOffered(false);
        } else {
            maximiseToWorkArea();
            titleBar_->setRestoreOffered(true);
        }
        titleBar_->showRestFace(slot);
        break;
    case TitleSlot::Close:
        titleBar_->showRestFace(slot);
        closeButton();
        break;
    case TitleSlot::MusicTab:
    case TitleSlot::PortalTab:
    case TitleSlot::GameTab:
    case TitleSlot::ListTab:
    case TitleSlot::WebGamesTab:
        ShowTab(index);
        break;
    case TitleSlot::Topmost:
        // The pinned flag flips first, so zhi_d receives 1 or 0 from the new state.
        titleBar_->setPinned(!titleBar_->isPinned());
        zhi_d(titleBar_->isPinned() ? 1 : 0);
        titleBar_->showRestFace(slot);
        break;
    case TitleSlot::Menu:
        titleBar_->showRestFace(slot);
        emit mainMenuRequested(titleBar_->menuPosition());
        break;
    }
}

void BA1::closeButton()
{
    // Asked once per settings file; then the setting decides, and a value that is not "quit"
    // hides.
    Settings &settings = context_.settings();
    // The question is marked answered before the box opens, so every later click goes straight to
    // the CloseToTray switch below.
    if (settings.closeQuestionPending()) {
        settings.setCloseQuestionAnswered();
        const auto answer = MessageBox::ask(this, "提示：", "关闭 Tamsa游戏盒 最小化到托盘吗？",
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
        // Only Yes stores CloseToTray on and hides; any other answer stores it off and calls
        // ttt_v.
        if (answer == QMessageBox::Yes) {
            settings.setSwitch(Setting::CloseToTray, true);
            hideToTray(this, context_.tray());
        } else {
            settings.setSwitch(Setting::CloseToTray, false);
            ttt_v();
        }
        return;
    }
    if (settings.isOff(Setting::CloseToTray))
        ttt_v();
    else
        hideToTray(this, context_.tray());
}

void BA1::enterFullScreen()
{
    // The game view changes first (tool bar hidden, leave tool shown), so layout_full_screen
    // places a view that is already in its full-screen state.
    gameView_->enterFullScreen();
    ad_pic->hide();
    titleBar_->setRestoreOffered(true);
    layout_full_screen();
}

void BA1::quit_quan_Click()
{
    gameView_->leaveFullScreen();
    // The picture hidden on entry comes back only when AdFailed_ is not 1.
    if (AdFailed_ != 1)
        ad_pic->show();
    // Leaving full screen also ends any maximised look: the window is restored, and the button
    // offers maximise again.
    restoreNormal();
    titleBar_->setRestoreOffered(false);
    titleBar_->showRestFace(TitleSlot::Maximise);
}
