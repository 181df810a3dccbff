// What the portal pane does with the private links that reach it, and the operations the rest
// of the client calls on the game view and the list panel by name.
#include "mainwindow/main_window.h"

#include "context/app_context.h"
#include "dialogs/message_box.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"
#include "records/game_link.h"
#include "records/local_game.h"

void MainWindow::portalNavigation(const QString &url, bool *cancel)
{
    // A points-game link reaching the portal pane opens the game as well, recorded as a points
    // game, so that a points game opened from a list plays.
    const QString scheme = gameLinkScheme(url);
    if (scheme.isEmpty())
        return;
    *cancel = true;
    // The player's own files open from the client's side only (its lists, the command line, a
    // drop): a page cannot make the client play a file from the disk.
    if (url.size() <= kLongestGameLink && !isLocalGameLink(url))
        gameView_->openGame(url, scheme, scheme == kPointsScheme ? PointsGame : OrdinaryGame);
}

void MainWindow::recordOpenedGame(const QString &name, const QString &id, const QString &address, RecordKind kind)
{
    if (const auto rid = recordId(id))
        records_.AddRecord(ListKind::RecentlyPlayed, name, *rid, address, kind);
    titleButtonClicked(int(TitleSlot::GameTab));
}

void MainWindow::toolClicked(int index)
{
    if (index >= 0 && index < kToolSlotCount)
        gameView_->toolClicked(ToolSlot(index));
}

void MainWindow::addToFavourites()
{
    gameView_->finishOpening();
    const QString downurl = gameView_->downurl();
    if (downurl.isEmpty() || downurl == "0") {
        MessageBox::inform(this, "当前没有游戏");
        return;
    }
    const QString scheme = gameLinkScheme(downurl);
    if (scheme.isEmpty())
        return;
    const GameLinkFields fields = splitGameLink(downurl, scheme);
    if (fields.name)
        gameView_->setGameName(*fields.name);
    const QString name = gameView_->GameName();
    const auto id = recordId(fields.id.value_or(QString()));
    if (id && fields.address && fields.name)
        records_.AddRecord(ListKind::Favourites, name, *id, *fields.address,
                           scheme == kPointsScheme ? PointsGame : OrdinaryGame);
    balloon("已添加到收藏!" + name);
}

void MainWindow::downloadGame() { gameView_->downloadGame(); }

void MainWindow::lc_Click(int index) { listPanel_->lc_Click(index); }
void MainWindow::openContextEntry() { listPanel_->openContextEntry(); }
void MainWindow::deleteContextEntry() { listPanel_->deleteContextEntry(); }
void MainWindow::clearList() { listPanel_->clearList(); }

void MainWindow::balloon(const QString &text) { context_.tray().balloon(text); }

const QString &MainWindow::downurl() const { return gameView_->downurl(); }
const QString &MainWindow::GameName() const { return gameView_->GameName(); }
int MainWindow::pb_ad() const { return gameView_->popupsBlocked() ? 1 : 0; }
int MainWindow::FullScreen() const { return gameView_->isFullScreen() ? 1 : 0; }
const QString &MainWindow::ContextLink() const { return listPanel_->ContextLink(); }
