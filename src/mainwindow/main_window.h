#pragma once

#include "chrome/face_table.h"
#include "chrome/skin.h"
#include "dialogs/ad_window.h"
#include "dialogs/menu_host.h"
#include "records/records.h"
#include "update/update_timings.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class AppContext;
class SettingsDialog;
class PopupMenus;
class BrowserPane;
class ClickLabel;
class GameView;
class ListPanel;
struct MainRects;
class TitleBar;
class VersionCheck;
class WindowBackground;
class QNetworkAccessManager;
class QTimer;

// The delays of the version check and of the ad windows the main window opens.
struct ClientTimings {
    UpdateTimings update;
    AdWindowDelays ads;
};

// The main window: a frameless, skinned window with the title bar, the tab pages (the portal
// pane, the game view, the list panel, the web games and music pages), the portal error panel
// and the ad strip. It lays them out, switches tabs and carries the operations the rest of the
// client calls by name; the parts do the work.
class MainWindow : public QWidget, public MenuHost {
    Q_OBJECT
public:
    // The context outlives the window.
    explicit MainWindow(AppContext &context, const ClientTimings &timings = {});
    ~MainWindow() override;

    // The current game's private link ("0" before the first game) and escaped name, the pop-up
    // block and full-screen mode (1 while on), as the game view keeps them.
    const QString &downurl() const;
    const QString &GameName() const;
    int pb_ad() const;
    int FullScreen() const;
    // The npc index of the tab page that shows.
    int CurrentTab() const { return currentTab_; }
    int PortalError() const { return portalFailed_; }
    bool Topmost() const { return topmost_; }
    const QRect &WorkArea() const { return workArea_; }
    const QString &ContextLink() const;

    // Operations other parts of the client call by name.
    void showTab(int n);
    void quitClient();
    void pinOnTop(int mode);
    void applySkin(int skin);
    void doubleClicked();
    void showAdWindow();
    // The manual version check (the main menu's "升级检测").
    void checkForUpdate();
    void retryPortal();
    void toolClicked(int index);
    void leaveFullScreen();
    void titleButtonClicked(int index);
    void addToFavourites();
    void downloadGame();
    void lc_Click(int index);
    void openContextEntry();
    void deleteContextEntry();
    void clearList();
    void balloon(const QString &text);
    // A later start of the program asked the running one to come to the front, and to play
    // the movie its command line names, if any.
    void handOver(const QString &commandText);
    // Plays a movie file of the player's own (path bytes), or says why it cannot.
    void openMovieFile(const QByteArray &path);
    // The settings dialog: the open one, or a new one owned by this window.
    SettingsDialog *settingsDialog();

    // LatestVersion and ExitRecommend, as the version check read them.
    const VersionCheck &versionCheck() const { return *versionCheck_; }
    QString portalBase() const { return portalBase_; }

signals:
    // The popup menus: the main menu, the browser menu over the portal and the entry menu over
    // the list page, each at a global position.
    void mainMenuRequested(const QPoint &globalPos);
    void browserMenuRequested(const QPoint &globalPos);
    void entryMenuRequested(const QPoint &globalPos);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Hidden by the boss key or to the tray, the panes rest until the window shows again.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Movie files dropped anywhere on the window (ba1_movie_files.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MenuHost: what the popup menus ask of the window.
    QWidget *menuWindow() override { return this; }
    BrowserPane &portalPane() override { return *portalPane_; }
    bool isTopmost() const override { return topmost_; }
    void setTopmost(bool on) override { pinOnTop(on ? 1 : 0); }
    SettingsDialog *openSettingsDialog() override { return settingsDialog(); }
    void checkForUpdate() override { checkForUpdate(); }
    void quit() override { quitClient(); }
    void openContextEntry() override { openContextEntry(); }
    void deleteContextEntry() override { deleteContextEntry(); }
    QString portalAddress() const override { return portalBase_; }

    // Construction of the control tree (ba1_controls.cpp).
    void buildControls();
    void connectParts();

    // Start-up (ba1.cpp).
    void start();
    void loadPortal();
    void loadOtherPages();
    QWidget *tabPage(int npcIndex) const;
    // The windows the boss key closes with the main window.
    QList<QWidget *> secondaryWindows() const;
    void requestStatistics(const QString &machineId);

    // Link dispatch (ba1_links.cpp).
    void portalNavigation(const QString &url, bool *cancel);
    void recordOpenedGame(const QString &name, const QString &id, const QString &address, RecordKind kind);

    // Pane events (ba1_pane_events.cpp).
    QList<BrowserPane *> panes() const;
    void connectPaneEvents();
    void portalLoaded();
    void portalFailed(const QString &url);
    void adStripLoaded();
    void adStripFailed(const QString &url);

    // Title bar and full screen (ba1_titlebar.cpp).
    void closeClicked();
    void enterFullScreen();

    // Layout (ba1_layout.cpp).
    void relayout();
    void layoutFullScreen();
    void placeOwnControls(const MainRects &rects);
    QSize clientSize() const;
    void maximiseToWorkArea();
    void restoreNormal();

    AppContext &context_;
    QString portalBase_;
    Records &records_;
    int currentTab_ = 6;
    int portalFailed_ = 0;
    int adStripFailed_ = 0;
    bool topmost_ = false;
    QString localVersion_;
    QRect workArea_;

    // The tab pages and the panes of the window itself; the parts own theirs.
    std::array<QWidget *, 5> tabPages_{};
    GameView *gameView_ = nullptr;
    ListPanel *listPanel_ = nullptr;
    TitleBar *titleBar_ = nullptr;
    BrowserPane *portalPane_ = nullptr, *webGamesPane_ = nullptr, *musicPane_ = nullptr, *adPane_ = nullptr;
    QWidget *errorPanel_ = nullptr, *adStrip_ = nullptr;
    ClickLabel *errorText_ = nullptr, *retryPicture_ = nullptr;

    QNetworkAccessManager *network_ = nullptr;
    QTimer *versionTimer_ = nullptr; // the version check, once after start
    QTimer *adTimer_ = nullptr; // the ad window, armed by the version check
    VersionCheck *versionCheck_ = nullptr;
    QPointer<CornerAdWindow> adWindow_;
    AdWindowDelays adDelays_;
    QRect normalGeometry_;
    Skin &skin_;
    WindowBackground *background_ = nullptr;
    PopupMenus *menus_ = nullptr;
    QPointer<SettingsDialog> settings_;
    bool otherPagesLoaded_ = false;
    QString statisticsId_; // main/user as read at start, for the beacon after the portal page
};
