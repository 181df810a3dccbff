// Where links become games, what happens once a game has opened, and the favourites tool.
#include "mainwindow/main_window.h"

#include "browser/browser_pane.h"
#include "context/app_context.h"
#include "dialogs/message_box.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"
#include "records/game_link.h"
#include "shell/tray_icon.h"

// A game link the portal page follows opens the game instead; points-game links open it as a
// points game, so that a points game opened from a list plays.
void MainWindow::portalNavigation(const QString &url, bool *cancel)
{
    if (gameLinkScheme(url).isEmpty())
        return;
    *cancel = true;
    if (const std::optional<Record> game = gameFromLink(url, gameView_->gameName()))
        gameView_->openGame(*game);
}

// A "velo" link in the game page: a game link opens as from the portal; any other goes to the
// portal pane.
void MainWindow::followGameLink(const QString &url)
{
    bool handled = false;
    portalNavigation(url, &handled);
    if (!handled)
        portalPane_->navigate(url);
}

void MainWindow::recordOpenedGame(const Record &game)
{
    if (const auto id = recordId(game.id))
        records_.addRecord(ListKind::RecentlyPlayed, {game.name, *id, game.address, game.kind});
    titleButtonClicked(TitleSlot::GameTab);
}

void MainWindow::addToFavourites()
{
    gameView_->finishOpening();
    const std::optional<Record> &game = gameView_->currentGame();
    if (!game) {
        MessageBox::inform(this, "当前没有游戏");
        return;
    }
    if (const auto id = recordId(game->id))
        records_.addRecord(ListKind::Favourites, {game->name, *id, game->address, game->kind});
    context_.tray().balloon("已添加到收藏!" + game->name);
}

void MainWindow::openContextEntry() { listPanel_->openContextEntry(); }
void MainWindow::deleteContextEntry() { listPanel_->deleteContextEntry(); }
