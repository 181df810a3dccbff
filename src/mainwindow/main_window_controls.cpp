// The control tree of the main window: its parts, tab pages, error panel and ad strip.
#include "mainwindow/main_window.h"

#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/frame_mouse_handler.h"
#include "chrome/hover_rules.h"
#include "chrome/window_background.h"
#include "context/app_context.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"
#include "mainwindow/title_bar.h"
#include "mainwindow/window_parts.h"

// Runs in the constructor before connectPaneEvents and start, which use the panes, title bar and
// list panel made here.
void MainWindow::buildControls()
{
    // The tab pages in their order, each above the one before.
    for (int tab = 0; tab < int(tabPages_.size()); ++tab) {
        // tabPage, placeOwnControls and the hover rule read tabPages_ by position, so index 1 must
        // stay the game view and 2 the list panel.
        if (tab == 1) {
            tabPages_[tab] = gameView_ = new GameView(skin_, records_, context_.tray(), network_, context_.programFolder(),
                                                      portalBase_, this);
        } else if (tab == 2) {
            tabPages_[tab] = listPanel_ =
                new ListPanel(records_, context_.programFolder(), [this] { return clientSize().width(); }, this);
        } else {
            tabPages_[tab] = makeBox(this, "", QColor(255, 255, 255));
            tabPages_[tab]->setObjectName(QString("zz_%1").arg(tab));
            tabPages_[tab]->hide();
        }
    }
    portalPane_ = makePane(tabPages_[0], "Web1");
    webGamesPane_ = makePane(tabPages_[3], "Web4");
    musicPane_ = makePane(tabPages_[4], "Web5");
    // A tab page shown takes the keys in its pane (the game view's and the list panel's own).
    tabPages_[0]->setFocusProxy(portalPane_);
    tabPages_[3]->setFocusProxy(webGamesPane_);
    tabPages_[4]->setFocusProxy(musicPane_);

    // The portal error panel, up until the portal has loaded.
    errorPanel_ = makeBox(this, "zzer", Qt::white);
    retryPicture_ = makeLabel(errorPanel_, "P2", "");
    // The fixed picture size and the text's fitted size feed layoutMain in relayout, which places
    // both by them.
    retryPicture_->resize(204, 153);
    retryPicture_->setPixmap(skinPicture(SkinPictures::kRetry));
    retryPicture_->setCursor(Qt::PointingHandCursor);
    errorText_ = makeLabel(errorPanel_, "webe", "数据加载中，请稍后．．．");
    errorText_->adjustSize();
    // Either one retries: retryPortal clears portalFailed_ and loads the portal address again.
    connect(retryPicture_, &ClickLabel::clicked, this, &MainWindow::retryPortal);
    connect(errorText_, &ClickLabel::clicked, this, &MainWindow::retryPortal);

    adStrip_ = makeBox(this, "ad_pic");
    // Hidden until adStripLoaded shows it, and only while no ad strip load has failed.
    adStrip_->hide();
    adPane_ = makePane(adStrip_, "adweb");

    titleBar_ = new TitleBar(skin_, this);
    titleBar_->setTabHoverRule([this](TitleSlot tab) {
        // Visibility and portalFailed_ are read on each hover, not once here.
        return hoverRepaintsTab(tab,
                                {tabPages_[0]->isVisible(), tabPages_[1]->isVisible(), tabPages_[2]->isVisible(), tabPages_[3]->isVisible(),
                                 tabPages_[4]->isVisible()},
                                portalFailed_);
    });
    background_ = new WindowBackground(this);
    new FrameMouseHandler(this, context_.settings());
    // Last, since the connections need the title bar, game view and list panel made above.
    connectParts();
}

void MainWindow::connectParts()
{
    connect(titleBar_, &TitleBar::clicked, this, &MainWindow::titleButtonClicked);
    connect(gameView_, &GameView::gameOpened, this, &MainWindow::recordOpenedGame);
    connect(gameView_, &GameView::linkFollowed, this, &MainWindow::followGameLink);
    connect(gameView_, &GameView::favouriteRequested, this, &MainWindow::addToFavourites);
    connect(gameView_, &GameView::fullScreenRequested, this, &MainWindow::enterFullScreen);
    connect(gameView_, &GameView::leaveFullScreenRequested, this, &MainWindow::leaveFullScreen);
    // A list entry opens straight in the game view, whose gameOpened then reaches recordOpenedGame
    // and switches to the game tab.
    connect(listPanel_, &ListPanel::entryOpened, gameView_, &GameView::openGame);
    // Forwarded as the window's own signal, which start connects to the popup menus' entry menu.
    connect(listPanel_, &ListPanel::entryMenuRequested, this, &MainWindow::entryMenuRequested);
}
