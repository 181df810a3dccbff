// A movie of the player's own is kept as a download keeps a portal's game: its noted files in
// flash/<id>/ first, the movie last, all or nothing; copied from the disk, not transferred.
#include "download/game_download.h"
#include "download/log.h"

#include "base/file_io.h"
#include "records/local_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file's bytes by its path's bytes (the player's names need not be UTF-8), at most `limit`.
std::optional<QByteArray> readBytes(const QByteArray &path, qint64 limit)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char chunk[64 * 1024];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 && bytes.size() + got <= limit)
        bytes.append(chunk, got);
    ::close(fd);
    return got == 0 ? std::optional<QByteArray>(bytes) : std::nullopt;
}

} // namespace

void GameDownload::copyPlayersOwn(const QByteArray &source)
{
    stage_ = Stage::Files;
    QDir(run_.staging).removeRecursively();
    QDir(run_.folder).removeRecursively();
    const QByteArray sourceFolder = source.left(source.lastIndexOf('/') + 1);
    qint64 bytes = 0;
    for (const GameFile &file : notes_.filesOf(run_.movie)) {
        const std::optional<QByteArray> content =
            readBytes(sourceFolder + QFile::encodeName(file.path), maxFileBytes_ - bytes);
        const QString target = run_.staging + "/" + file.path;
        if (!content || !QDir().mkpath(QFileInfo(target).path()) || !replaceFile(target, *content)) {
            qCWarning(lcDownload) << "a file of the player's movie cannot be kept:" << file.path;
            fail(DownloadTransfer::SaveFailed, "Not kept: " + file.path);
            return;
        }
        bytes += content->size();
    }
    stage_ = Stage::Movie;
    const std::optional<QByteArray> movie = readBytes(source, kLargestMovieBytes);
    if (QFileInfo::exists(run_.staging) && !QDir().rename(run_.staging, run_.folder)) {
        fail(DownloadTransfer::SaveFailed, "The game's files cannot be put in place [" + run_.folder + "]");
        return;
    }
    if (!movie || !startsAsSwf(*movie) || !replaceFile(run_.destination, *movie)) {
        fail(DownloadTransfer::SaveFailed, "The movie cannot be kept [" + run_.destination + "]");
        return;
    }
    transferEnded(movie->size());
}
