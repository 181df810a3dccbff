// The files a game loads beside its movie: noted while it plays from the portal, fetched
// before the movie when the game is downloaded, and kept later when it loads more.
#include "download/game_download.h"

#include "base/program_folder.h"
#include "records/game_link.h"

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

std::optional<QUrl> GameDownload::currentMovie() const
{
    const QString link = currentLink_();
    if (!link.startsWith(kGameScheme))
        return std::nullopt;
    const QString address = splitGameLink(link, kGameScheme).address.value_or(QString());
    if (!address.startsWith("http://") || !address.endsWith(".swf"))
        return std::nullopt;
    return QUrl(address);
}

void GameDownload::noteRequest(const QUrl &requested)
{
    const std::optional<QUrl> movie = currentMovie();
    if (movie && notes_.note(*movie, requested))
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
    dl_.setBodyCheck(nullptr);
    // What is left of the game's allowance; a larger file fails the download.
    dl_.setByteLimit(maxFileBytes_ - run_.bytes);
    dl_.setFileURL(file.url.toString(QUrl::FullyEncoded));
    dl_.setSaveFilePath(placeFor(run_.staging, file));
    dl_.BeginDownload();
}

// Steps outside the control fail as its own do: the error, then the end with nothing saved.
void GameDownload::fail(int code, const QString &error)
{
    dl_DLError(code, error);
    dl_DLComplete(0);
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

// A downloaded game still playing from the portal loads a file it had not loaded before.
void GameDownload::keepMissing()
{
    const std::optional<QUrl> movie = currentMovie();
    if (!movie || stage_ != Stage::Idle || keeper_.Downloading())
        return;
    const QString id = splitGameLink(currentLink_(), kGameScheme).id.value_or(QString());
    const std::optional<QString> destination = downloadedGamePath(programFolder(), id);
    if (!destination || !QFileInfo::exists(*destination))
        return;
    const QString folder = *downloadedGameFolder(programFolder(), id);
    for (const GameFile &file : notes_.filesOf(*movie)) {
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
