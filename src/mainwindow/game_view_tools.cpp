// The game view's tool bar: pause, reload, mute, favourites, screenshot, download, full screen,
// info pane and leaving full screen; and the download strip the game download flow shows.
#include "mainwindow/game_view.h"

#include "base/file_io.h"
#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/skin_button.h"
#include "dialogs/message_box.h"
#include "download/download_bar.h"
#include "mainwindow/log.h"
#include "shell/mute.h"
#include "shell/tray_icon.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {
// Returns the desktop path with a trailing slash, so a folder name can be appended directly:
// "/x/Desktop" becomes "/x/Desktop/", and a path already ending in "/" is left as it is.
QString desktopFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}
} // namespace

// An opening still waiting completes first, so current_ names the game just opened; with no game
// in the view, every tool does nothing.
void GameView::toolClicked(ToolSlot slot)
{
    finishOpening();
    if (!current_)
        return;
    SkinButton *button = tools_[int(slot)];
    switch (slot) {
    case ToolSlot::Pause:
        // The caption is resized before layoutNormal because the layout places the pause caption
        // by its size.
        setPaused(!paused_);
        pausedText_->setText("当前游戏已经暂停");
        pausedText_->adjustSize();
        layoutNormal();
        break;
    case ToolSlot::Reload:
        // Reload unpauses first, because a paused pane is hidden and frozen and would not run the
        // reloaded page.
        if (paused_)
            setPaused(false);
        gamePane_->refresh();
        button->showRestFace();
        break;
    case ToolSlot::Mute:
        // The face follows what the sound server reports, never what was asked.
        ::toggleSystemMute(this, [this](std::optional<bool> muted) {
            // An empty answer leaves the face and muted_ as they were.
            if (muted)
                setMuted(*muted);
        });
        break;
    case ToolSlot::Favourite:
        button->showRestFace();
        emit favouriteRequested();
        break;
    case ToolSlot::Screenshot:
        takeScreenshot();
        break;
    case ToolSlot::Download:
        button->showRestFace();
        download_->downloadTool();
        break;
    case ToolSlot::FullScreen:
        button->showRestFace();
        emit fullScreenRequested();
        break;
    case ToolSlot::InfoPane:
        // The flag flips first and layoutNormal runs after it, because the normal layout sizes the
        // game area by whether the info pane is shown.
        setInfoPaneShown(!infoPaneShown_);
        button->showRestFace();
        layoutNormal();
        break;
    case ToolSlot::LeaveFullScreen:
        button->showRestFace();
        emit leaveFullScreenRequested();
        break;
    }
}

// Visibility and freezing always follow the flag together, and the tooltip names the opposite
// action to the current state.
void GameView::setPaused(bool paused)
{
    paused_ = paused;
    SkinButton *pause = tools_[int(ToolSlot::Pause)];
    pause->setToggled(paused);
    pause->setToolTip(paused ? "继续" : "停止");
    gamePane_->setVisible(!paused);
    gamePane_->setFrozen(paused);
    pause->showRestFace();
}

// Only the state and the face change here; the sound itself is switched by toggleSystemMute, whose
// answer calls this.
void GameView::setMuted(bool muted)
{
    muted_ = muted;
    tools_[int(ToolSlot::Mute)]->setToggled(muted);
    tools_[int(ToolSlot::Mute)]->setToolTip(muted ? "取消" : "静音");
}

void GameView::setInfoPaneShown(bool shown)
{
    infoPaneShown_ = shown;
    tools_[int(ToolSlot::InfoPane)]->setToggled(shown);
    tools_[int(ToolSlot::InfoPane)]->setToolTip(shown ? "隐藏" : "显示");
}

// Only the flag and the visibility change here; the controls are placed by the next layout(),
// which picks layoutFullScreen from fullScreen_.
void GameView::enterFullScreen()
{
    fullScreen_ = true;
    toolBar_->hide();
    tools_[int(ToolSlot::LeaveFullScreen)]->show();
}

void GameView::leaveFullScreen()
{
    fullScreen_ = false;
    toolBar_->show();
    tools_[int(ToolSlot::LeaveFullScreen)]->hide();
}

// The button stays disabled while the shot is taken and saved, and every way out enables it again.
void GameView::takeScreenshot()
{
    SkinButton *button = tools_[int(ToolSlot::Screenshot)];
    button->setEnabled(false);
    const QImage shot = gamePane_->grabImage();

    // A "/" would lead the folder out of the desktop, "." or ".." onto it or above it.
    const QString folderName = QString(current_->name).remove('\\').remove('/').trimmed();
    if (!isPlainFileName(folderName)) {
        MessageBox::inform(window(), "游戏错误，无法完成截图！");
        button->setEnabled(true);
        return;
    }
    const QString folder = desktopFolder() + folderName;
    // bounded(100, 1000) gives 100 to 999, so each file name has three digits, for example
    // 417.bmp.
    const QString path = folder + "/" + QString::number(QRandomGenerator::global()->bounded(100, 1000)) + ".bmp";
    // The player hears of a screenshot only when it is on the disk.
    if (QDir().mkpath(folder) && shot.save(path, "BMP"))
        tray_.balloon("截图完成。路径:" + path);
    else
        qCWarning(lcMainWindow) << "the screenshot could not be written:" << path;
    // Reached after both a successful save and a failed one.
    button->setEnabled(true);
    button->showRestFace();
}

// adjustSize lets countGeometry report the caption's new size to the download flow.
void GameView::setCountCaption(const QString &text)
{
    downloadStatus_->setText(text);
    downloadStatus_->adjustSize();
}

void GameView::showCount() { downloadStatus_->show(); }

QRect GameView::countGeometry() const { return downloadStatus_->geometry(); }

void GameView::placeProgressBar(const QRect &geometry) { downloadBar_->setGeometry(geometry); }

void GameView::movePercentLabel(const QPoint &topLeft) { downloadPercent_->move(topLeft); }

void GameView::moveStopButton(const QPoint &topLeft) { downloadStop_->move(topLeft); }

void GameView::setPercentCaption(const QString &text)
{
    downloadPercent_->setText(text);
    downloadPercent_->adjustSize();
}

// The bar, the percent label and the stop label are always shown or hidden together.
void GameView::setProgressShown(bool shown)
{
    downloadBar_->setVisible(shown);
    downloadPercent_->setVisible(shown);
    downloadStop_->setVisible(shown);
}

void GameView::balloon(const QString &text) { tray_.balloon(text); }

void GameView::message(const QString &text) { MessageBox::inform(window(), text); }
