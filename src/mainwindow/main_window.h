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
// and the ad strip. It lays them out, switches tabs, turns the portal's links into games and
// answers the popup menus; the parts do the rest.
class MainWindow : public QWidget, private MenuHost {
    Q_OBJECT
public:
    // The context outlives the window.
    explicit MainWindow(AppContext &context, const ClientTimings &timings = {});
    ~MainWindow() override;

    // A later start of the program asked the running one to come to the front, and to play
    // the movie its command line names, if any.
    void handOver(const QString &commandText);
    // Plays a movie file of the player's own (path bytes), or says why it cannot.
    void openMovieFile(const QByteArray &path);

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
    // Movie files dropped anywhere on the window (main_window_movie_files.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MenuHost: what the popup menus ask of the window.
    QWidget *menuWindow() override { return this; }
    BrowserPane &portalPane() override { return *portalPane_; }
    bool isTopmost() const override { return topmost_; }
    void setTopmost(bool on) override;
    SettingsDialog *openSettingsDialog() override;
    void checkForUpdate() override;
    void quit() override;
    void openContextEntry() override;
    void deleteContextEntry() override;
    QString portalAddress() const override { return portalBase_; }

    // Construction of the control tree (main_window_controls.cpp).
    void buildControls();
    void connectParts();

    // Start-up, tabs, skin, ad window and quitting (main_window.cpp).
    void start();
    void loadPortal();
    void loadOtherPages();
    QWidget *tabPage(TitleSlot tab) const;
    void showTab(TitleSlot tab);
    void applySkin(int skin);
    void showAdWindow();
    void retryPortal();
    // The windows the boss key closes with the main window.
    QList<QWidget *> secondaryWindows() const;
    void requestStatistics(const QString &machineId);

    // Games: links the portal and the game page follow, the opened game's record, favourites
    // (main_window_games.cpp).
    void portalNavigation(const QString &url, bool *cancel);
    void followGameLink(const QString &url);
    void recordOpenedGame(const Record &game);
    void addToFavourites();

    // Pane events (main_window_panes.cpp).
    QList<BrowserPane *> panes() const;
    void connectPaneEvents();
    void portalLoaded();
    void portalFailed(const QString &url);
    void adStripLoaded();
    void adStripFailed(const QString &url);

    // Title bar and full screen (main_window_title_bar.cpp).
    void titleButtonClicked(TitleSlot slot);
    void closeClicked();
    void enterFullScreen();
    void leaveFullScreen();

    // Layout (main_window_layout.cpp).
    void relayout();
    void layoutFullScreen();
    void placeOwnControls(const MainRects &rects);
    QSize clientSize() const;
    void maximiseToWorkArea();
    void restoreNormal();

    AppContext &context_;
    QString portalBase_;
    Records &records_;
    TitleSlot currentTab_ = TitleSlot::PortalTab;
    bool portalFailed_ = false;
    bool adStripFailed_ = false;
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

    QNetworkAccessManager &network_;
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
