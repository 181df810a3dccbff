// The game view's controls, the opening of a game and its layout.
#include "mainwindow/game_view.h"

#include "browser/browser_pane.h"
#include "chrome/button_faces.h"
#include "chrome/click_label.h"
#include "chrome/skin.h"
#include "chrome/skin_button.h"
#include "chrome/window_layout.h"
#include "download/download_bar.h"
#include "mainwindow/window_parts.h"
#include "records/game_link.h"
#include "records/local_game.h"
#include "records/unescape.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {
// The longest the rest of a game's opening waits for the game pane's request to leave.
constexpr int kGameOpeningWaitMs = 250;
} // namespace

GameView::GameView(const Skin &skin, Records &records, TrayIcon &tray, QNetworkAccessManager &network,
                   QString programFolder, QString portalBase, QWidget *parent)
    : QWidget(parent), records_(records), tray_(tray), programFolder_(std::move(programFolder)),
      saves_(programFolder_ + "/saves"), portalBase_(std::move(portalBase))
{
    setObjectName("zz_1");
    fillBackground(this, QColor(255, 255, 255));
    hide();
    buildControls(skin, network);
    connect(gamePane_, &BrowserPane::beforeNavigate, this, &GameView::gamePaneNavigation);
    connect(gamePane_, &BrowserPane::newWindow, this, [this](bool *cancel) {
        if (popupsBlocked_)
            *cancel = true;
    });
    connect(gamePane_, &BrowserPane::documentRequested, this, &GameView::finishOpening);
    setFocusProxy(gamePane_);
    gamePane_->setMenuPolicy(BrowserPane::MenuPolicy::Browser);
    infoPane_->setMenuPolicy(BrowserPane::MenuPolicy::None);
}

// The pane outlives the members: it must not hand the store a save on its way out.
GameView::~GameView() { gamePane_->useSaves(nullptr, {}); }

void GameView::buildControls(const Skin &skin, QNetworkAccessManager &network)
{
    titleStrip_ = makeBox(this, "picg", QColor(234, 244, 252));
    gameTitle_ = makeLabel(titleStrip_, "yxname", "当前没有游戏：");
    gameTitle_->setTextFormat(Qt::PlainText); // the name is the portal's: markup in it is text
    gameTitle_->move(32, 8);
    titleBullet_ = makeLabel(titleStrip_, "Image1", "");
    titleBullet_->setGeometry(20, 11, 6, 6);
    titleBullet_->setPixmap(skinPicture(SkinPictures::kBullet));
    gameArea_ = makeBox(this, "picf");
    gamePaneBox_ = makeBox(gameArea_, "pic1", Qt::black);
    pausedText_ = makeLabel(gamePaneBox_, "tingzhi", "当前没有游戏");
    pausedText_->setStyleSheet("color: white");
    gamePane_ = makePane(gamePaneBox_, "Web2");
    toolBar_ = makeBox(gameArea_, "Picd", QColor(234, 244, 252));
    downloadStatus_ = makeLabel(toolBar_, "lblCount", "");
    downloadBar_ = new DownloadBar(network, toolBar_);
    downloadPercent_ = makeLabel(toolBar_, "lbca", "");
    downloadPercent_->hide();
    downloadStop_ = makeLabel(toolBar_, "dlting", "×");
    downloadStop_->setToolTip("停止下载");
    downloadStop_->hide();
    infoPaneBox_ = makeBox(this, "pic2");
    infoPane_ = makePane(infoPaneBox_, "Webr");

    // The toggling tools' tooltips tell their state: running, sound on, info pane hidden.
    const char *const toolTips[kToolSlotCount] = {"停止", "", "静音", "", "", "", "", "显示", "显示"};
    for (int i = 0; i < kToolSlotCount; ++i) {
        tools_[i] = new SkinButton(skin, SkinButtonId{SkinButtonId::Tool, i}, i == 8 ? titleStrip_ : toolBar_);
        tools_[i]->setToolTip(toolTips[i]);
        connect(tools_[i], &SkinButton::clicked, this, [this, i] { toolClicked(ToolSlot(i)); });
    }
    tools_[int(ToolSlot::LeaveFullScreen)]->hide();

    download_ = new GameDownload(downloadBar_->transfer(), network, *this, records_, programFolder_,
                                 [this] { return current_; }, this);
    connect(downloadStop_, &ClickLabel::clicked, download_, &GameDownload::stop);
    // What the game loads while it plays from the portal, so that its download keeps it too.
    gamePane_->reportResourceRequests();
    connect(gamePane_, &BrowserPane::resourceRequested, download_, &GameDownload::noteRequest);
    // Over these the pointer goes back to the arrow after the edge band's sizing shapes.
    for (QWidget *surface : {titleStrip_, toolBar_})
        surface->setCursor(Qt::ArrowCursor);
}

void GameView::openGame(const Record &game)
{
    finishOpening(); // a game opened just before this one is complete first
    popupsBlocked_ = false;
    name_ = game.name;

    // The game's request leaves first. The engine sends it only after several turns of the
    // event loop, and anything done here would come first: the tab switch and the layout
    // repaint the window (30-120 ms a time under a software renderer) and the record goes to
    // the disk. All that follows once the game pane's request has left, or after
    // kGameOpeningWaitMs. The pane runs again before it loads: a paused page is frozen.
    setPaused(false);
    const auto localFile = downloadedGamePath(programFolder_, game.id);
    const bool playLocally = localFile && QFileInfo::exists(*localFile);
    gamePane_->useSaves(&saves_, game.id);
    gamePane_->navigate(gamePageFor(game.id, game.address, programFolder_, portalBase_, playLocally));
    opening_ = game;
    QTimer::singleShot(kGameOpeningWaitMs, this, &GameView::finishOpening);
}

// In the portal's site, where a session's first game most likely comes from. A downloaded game
// plays in the renderer process of the program folder's pages (the lists), which no page made
// this way joins (docs/PERFORMANCE.md).
void GameView::warmEmulator() { gamePane_->warmEmulator(QUrl(portalBase_)); }

void GameView::finishOpening()
{
    if (const auto game = std::exchange(opening_, std::nullopt))
        completeOpening(*game);
}

void GameView::completeOpening(const Record &game)
{
    gameTitle_->setText("当前：在线小游戏 >> " + UnescapeText(game.name) + "：");
    gameTitle_->adjustSize();
    // The id is the portal's: encoded, it cannot add parameters to the request. The player's
    // own files have no page there.
    infoPane_->navigate(isLocalGameId(game.id) ? QStringLiteral("about:blank")
                                               : portalBase_ + "app/flash_info.asp?id=" +
                                                     QString::fromLatin1(QUrl::toPercentEncoding(game.id)));
    current_ = game;
    if (!infoPaneShown_) {
        setInfoPaneShown(true);
        tools_[int(ToolSlot::InfoPane)]->showRestFace();
    }
    downloadStatus_->setText("");
    downloadStatus_->adjustSize();
    layoutNormal();
    emit gameOpened(game);
    focusGame();
}

void GameView::focusGame() { gamePane_->setFocus(); } // keys reach the game only while its pane has the focus

void GameView::gamePaneNavigation(const QString &url, bool *cancel)
{
    if (url.startsWith("velo")) {
        *cancel = true;
        emit linkFollowed(url);
    } else if (url.startsWith("vepbad")) {
        *cancel = true;
        popupsBlocked_ = true;
    }
}

void GameView::layout()
{
    const ToolStripRects tools = layoutToolStrip(downloadStatus_->size());
    for (int i = 0; i < int(tools.tools.size()); ++i)
        tools_[i]->setGeometry(tools.tools[i]);
    downloadStatus_->setGeometry(tools.downloadStatus);
    downloadBar_->setGeometry(tools.downloadBar);
    if (fullScreen_)
        layoutFullScreen();
    else
        layoutNormal();
}

void GameView::layoutNormal()
{
    const GameViewRects r = ::layoutGameView(size(), infoPaneShown_, pausedText_->size());
    titleStrip_->setGeometry(r.titleStrip);
    gameArea_->setGeometry(r.gameArea);
    gamePaneBox_->setGeometry(r.gamePaneBox);
    toolBar_->setGeometry(r.toolBar);
    pausedText_->setGeometry(r.pausedText);
    gamePane_->setGeometry(r.gamePane);
    tools_[int(ToolSlot::InfoPane)]->setGeometry(r.infoPaneTool);
    if (r.infoPaneBox)
        infoPaneBox_->setGeometry(*r.infoPaneBox);
    if (r.infoPane)
        infoPane_->setGeometry(*r.infoPane);
    infoPaneBox_->setVisible(infoPaneShown_);
}

void GameView::layoutFullScreen()
{
    const FullScreenGameViewRects r = layoutFullScreenGameView(size());
    titleStrip_->setGeometry(r.titleStrip);
    gameArea_->setGeometry(r.gameArea);
    gamePaneBox_->setGeometry(r.gamePaneBox);
    gamePane_->setGeometry(r.gamePane);
    tools_[int(ToolSlot::LeaveFullScreen)]->setGeometry(r.leaveFullScreenTool);
}

void GameView::paintFaces() { paintButtonFaces({{}, tools_}); }

QList<BrowserPane *> GameView::panes() const { return {gamePane_, infoPane_}; }
