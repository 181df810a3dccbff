#pragma once

#include "chrome/face_table.h"
#include "download/game_download.h"
#include "records/records.h"
#include "saves/save_store.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class BrowserPane;
class ClickLabel;
class QNetworkAccessManager;
class Records;
class Skin;
class SkinButton;
class TrayIcon;
class DownloadBar;

// The game view, the second tab page: the title strip with the game's title and the tool that
// leaves full screen, the game area with the game pane and the tool bar (the tools, the download
// bar and its labels), and the info pane beside it. It holds the current game and the tools'
// state, and is the game download flow's view.
class GameView : public QWidget, private DownloadView {
    Q_OBJECT
public:
    GameView(const Skin &skin, Records &records, TrayIcon &tray, QNetworkAccessManager &network, QString programFolder,
             QString portalBase, QWidget *parent);
    ~GameView() override;

    // The game in the view once its opening is complete; nothing before the first game.
    const std::optional<Record> &currentGame() const { return current_; }
    // The escaped name of the game opened last, its opening complete or not.
    const QString &gameName() const { return name_; }
    // The game page asked for its pop-ups to be blocked ("vepbad").
    bool popupsBlocked() const { return popupsBlocked_; }
    bool isFullScreen() const { return fullScreen_; }

    // Every way a game is opened ends here: the game pane navigates at once; the rest (title,
    // info pane, current game, layout, then gameOpened) waits until the pane's request has left,
    // at most a short while.
    void openGame(const Record &game);
    // The emulator compiled ahead in the game pane, for the first game (see BrowserPane).
    void warmEmulator();
    // Completes an opening still waiting; anything acting on the current game calls it first.
    void finishOpening();

    void enterFullScreen();
    void leaveFullScreen();

    // Places the controls inside the view at its size: the tool strip, then the inside of
    // the normal or the full-screen view.
    void layout();
    void paintFaces();
    QList<BrowserPane *> panes() const;

signals:
    // The rest of an opening is done: the window records the game and shows this tab.
    void gameOpened(const Record &game);
    // A "velo" link the game page follows: the window's link policy decides what it opens.
    void linkFollowed(const QString &url);
    void favouriteRequested();
    void fullScreenRequested();
    void leaveFullScreenRequested();

private:
    void buildControls(const Skin &skin, QNetworkAccessManager &network);
    void toolClicked(ToolSlot slot);
    void completeOpening(const Record &game);
    void focusGame();
    void setPaused(bool paused);
    void setMuted(bool muted);
    void setInfoPaneShown(bool shown);
    void takeScreenshot();
    void gamePaneNavigation(const QString &url, bool *cancel);
    // The normal inside, also after the info pane or the pause caption changed; the
    // full-screen inside.
    void layoutNormal();
    void layoutFullScreen();

    // DownloadView: the tool bar's download strip.
    void setCountCaption(const QString &text) override;
    void showCount() override;
    QRect countGeometry() const override;
    void placeProgressBar(const QRect &geometry) override;
    void movePercentLabel(const QPoint &topLeft) override;
    void moveStopButton(const QPoint &topLeft) override;
    void setPercentCaption(const QString &text) override;
    void setProgressShown(bool shown) override;
    void balloon(const QString &text) override;
    void message(const QString &text) override;

    Records &records_;
    TrayIcon &tray_;
    const QString programFolder_;
    SaveStore saves_; // every game's saves, whichever copy plays: saves/<id>/
    QString portalBase_;
    std::optional<Record> current_;
    std::optional<Record> opening_; // opened, its opening still to complete
    QString name_;
    bool popupsBlocked_ = false;
    bool paused_ = false;
    bool muted_ = false;
    bool infoPaneShown_ = false;
    bool fullScreen_ = false;

    QWidget *titleStrip_ = nullptr, *gameArea_ = nullptr, *gamePaneBox_ = nullptr, *toolBar_ = nullptr, *infoPaneBox_ = nullptr;
    ClickLabel *gameTitle_ = nullptr, *titleBullet_ = nullptr, *pausedText_ = nullptr, *downloadStatus_ = nullptr, *downloadPercent_ = nullptr,
               *downloadStop_ = nullptr;
    BrowserPane *gamePane_ = nullptr, *infoPane_ = nullptr;
    DownloadBar *downloadBar_ = nullptr;
    std::array<SkinButton *, kToolSlotCount> tools_{};
    GameDownload *download_ = nullptr;
};
