// The files a game loads beside its movie: noted while it plays from the portal, fetched
// before the movie when the game is downloaded, and kept later when it loads more.
#include "download/game_download.h"

#include "records/game_link.h"
#include "records/local_game.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

qint64 bytesIn(const QString &folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

// Where a file goes, its folders made.
QString placeFor(const QString &folder, const GameFile &file)
{
    const QString target = folder + "/" + file.path;
    QDir().mkpath(QFileInfo(target).path());
    return target;
}

} // namespace

void GameDownload::setFileBounds(int files, qint64 bytes)
{
    notes_.setMaxFiles(files);
    maxFileBytes_ = bytes;
}

// The game in the game view, when it is an ordinary game whose movie is on the web or the
// player's own, with an id for flash/.
std::optional<GameDownload::CurrentMovie> GameDownload::currentMovie() const
{
    const std::optional<Record> game = currentGame_();
    if (!game || game->kind == PointsGame)
        return std::nullopt;
    const QString &address = game->address;
    const std::optional<QString> folder = downloadedGameFolder(programFolder_, game->id);
    const bool playersOwn = isLocalGame(game->id, address);
    if (!(playersOwn || (address.startsWith("http://") && address.endsWith(".swf"))) || !folder)
        return std::nullopt;
    return CurrentMovie{QUrl(address), *folder};
}

void GameDownload::noteRequest(const QUrl &requested)
{
    const std::optional<CurrentMovie> game = currentMovie();
    if (!game)
        return;
    // A downloaded game played from flash/ that asks for a file its folder lacks: the file is
    // fetched from where the game came from, for the next play.
    // A movie of the player's own loads its files from the disk, and they are noted as such.
    const QUrl asked = requested.isLocalFile() && !game->movie.isLocalFile()
                           ? portalAddressOf(game->movie, game->folder, requested)
                           : requested;
    if (notes_.note(game->movie, asked))
        keepMissing();
}

void GameDownload::fetchNext()
{
    const QList<GameFile> files = notes_.filesOf(run_.movie);
    if (run_.next >= files.size()) {
        fetchMovie();
        return;
    }
    const GameFile &file = files.at(run_.next++);
    transfer_.setBodyCheck(nullptr);
    // What is left of the game's allowance; a larger file fails the download.
    transfer_.setByteLimit(maxFileBytes_ - run_.bytes);
    transfer_.setFileURL(file.url.toString(QUrl::FullyEncoded));
    transfer_.setSaveFilePath(placeFor(run_.staging, file));
    transfer_.BeginDownload();
}

// Steps outside the control fail as its own do: the error, then the end with nothing saved.
void GameDownload::fail(int code, const QString &error)
{
    transferFailed(code, error);
    transferEnded(0);
}

// Nothing of a download that did not end well stays: no half-kept game.
void GameDownload::abandonRun()
{
    if (stage_ == Stage::Idle)
        return;
    stage_ = Stage::Idle;
    ++runNumber_;
    QDir(run_.staging).removeRecursively();
    QDir(run_.folder).removeRecursively();
}

// The files of the downloaded game in the game view that its folder lacks, one at a time.
void GameDownload::keepMissing()
{
    const std::optional<CurrentMovie> game = currentMovie();
    // What a movie of the player's own loads later is on the disk beside it, not on a portal.
    if (!game || game->movie.isLocalFile() || stage_ != Stage::Idle || keeper_.Downloading() ||
        !QFileInfo::exists(game->folder + ".swf"))
        return;
    const QString &folder = game->folder;
    for (const GameFile &file : notes_.filesOf(game->movie)) {
        const QString url = file.url.toString(QUrl::FullyEncoded);
        if (QFileInfo::exists(folder + "/" + file.path) || keeperFailed_.contains(url))
            continue;
        keeper_.setByteLimit(maxFileBytes_ - bytesIn(folder));
        keeper_.setFileURL(url);
        keeper_.setSaveFilePath(placeFor(folder, file));
        keeper_.BeginDownload();
        return;
    }
}
