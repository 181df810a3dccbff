// What the title bar's buttons do, the close question, and entering and leaving full screen.
#include "mainwindow/main_window.h"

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
    if (tray.inNotificationArea())
        window->hide();
    else
        window->showMinimized();
}

} // namespace

void MainWindow::titleButtonClicked(TitleSlot slot)
{
    gameView_->finishOpening();
    titleBar_->hideTip();
    switch (slot) {
    case TitleSlot::Minimise:
        titleBar_->showRestFace(slot);
        showMinimized();
        break;
    case TitleSlot::Maximise:
        if (gameView_->isFullScreen()) {
            leaveFullScreen();
            return;
        }
        if (isMaximized()) {
            restoreNormal();
            titleBar_->setRestoreOffered(false);
        } else {
            maximiseToWorkArea();
            titleBar_->setRestoreOffered(true);
        }
        titleBar_->showRestFace(slot);
        break;
    case TitleSlot::Close:
        titleBar_->showRestFace(slot);
        closeClicked();
        break;
    case TitleSlot::MusicTab:
    case TitleSlot::PortalTab:
    case TitleSlot::GameTab:
    case TitleSlot::ListTab:
    case TitleSlot::WebGamesTab:
        showTab(slot);
        break;
    case TitleSlot::Topmost:
        titleBar_->setPinned(!titleBar_->isPinned());
        setTopmost(titleBar_->isPinned());
        titleBar_->showRestFace(slot);
        break;
    case TitleSlot::Menu:
        titleBar_->showRestFace(slot);
        emit mainMenuRequested(titleBar_->menuPosition());
        break;
    }
}

void MainWindow::closeClicked()
{
    // Asked once per settings file; then the setting decides, and a value that is not "quit"
    // hides.
    Settings &settings = context_.settings();
    if (settings.closeQuestionPending()) {
        settings.setCloseQuestionAnswered();
        const auto answer = MessageBox::ask(this, "提示：", "关闭 Tamsa游戏盒 最小化到托盘吗？",
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
        if (answer == QMessageBox::Yes) {
            settings.setSwitch(Setting::CloseToTray, true);
            hideToTray(this, context_.tray());
        } else {
            settings.setSwitch(Setting::CloseToTray, false);
            quit();
        }
        return;
    }
    if (settings.isOff(Setting::CloseToTray))
        quit();
    else
        hideToTray(this, context_.tray());
}

void MainWindow::enterFullScreen()
{
    gameView_->enterFullScreen();
    adStrip_->hide();
    titleBar_->setRestoreOffered(true);
    layoutFullScreen();
}

void MainWindow::leaveFullScreen()
{
    gameView_->leaveFullScreen();
    if (!adStripFailed_)
        adStrip_->show();
    restoreNormal();
    titleBar_->setRestoreOffered(false);
    titleBar_->showRestFace(TitleSlot::Maximise);
}
