// The player's own movies: named on the command line (of this start or a later one) or dropped
// on the window, they play in the game view through the local player page as any game does.
#include "mainwindow/main_window.h"

#include "dialogs/message_box.h"
#include "mainwindow/game_view.h"
#include "records/local_game.h"
#include "shell/window_front.h"
#include "startup/command_line.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>

namespace {

const char kUriList[] = "text/uri-list";

std::optional<QByteArray> droppedMovie(const QMimeData *data)
{
    return data && data->hasFormat(kUriList) ? firstMovieInUriList(data->data(kUriList)) : std::nullopt;
}

QString refusalText(MovieFile state, const QString &shownPath)
{
    switch (state) {
    case MovieFile::Missing:
    case MovieFile::NotAFile:
    case MovieFile::Unreadable:
        return "无法打开文件：" + shownPath;
    case MovieFile::TooLarge:
        return "文件太大，无法播放：" + shownPath;
    case MovieFile::NotAMovie:
        return "这不是Flash游戏文件：" + shownPath;
    case MovieFile::Playable:
        break;
    }
    return {};
}

} // namespace

void MainWindow::handOver(const QString &commandText)
{
    bringToFront(this);
    if (const auto movie = movieInCommandText(commandText))
        openMovieFile(*movie);
}

void MainWindow::openMovieFile(const QByteArray &path)
{
    const MovieFile state = checkMovieFile(path);
    const std::optional<QByteArray> canonical = canonicalPath(path);
    if (state != MovieFile::Playable || !canonical) {
        MessageBox::inform(this, refusalText(state == MovieFile::Playable ? MovieFile::Missing : state,
                                             QFile::decodeName(path)));
        return;
    }
    gameView_->openGame(localGameFor(*canonical));
}

// Drops land on whatever child is under the pointer, the web panes above all, which would
// load the file themselves: the window takes a movie before any of them sees it.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *drop = static_cast<QDropEvent *>(event);
    const std::optional<QByteArray> movie = droppedMovie(drop->mimeData());
    if (!widget || widget->window() != this || !movie)
        return QWidget::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        openMovieFile(*movie);
    return true;
}
