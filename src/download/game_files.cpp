/*
 * Decides which requests of a portal game's page are files of that game, notes them per movie for
 * later copying, maps the local player page's file requests back to portal addresses, and removes
 * downloaded games from flash/. placeOfRequest is the one test of what belongs to a game: note()
 * relies on it and keeps each movie's files in the order first seen, without duplicates and up to
 * a cap, while portalAddressOf turns a local file address back into the portal address it came
 * from.
 */
#include "download/game_files.h"
#include "download/log.h"

#include "base/file_io.h"

#include "records/game_link.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

// The longest path kept for one file; file systems refuse longer names anyway.
constexpr qsizetype kLongestKeptPath = 1024;

int portOf(const QUrl &url) { return url.port(url.scheme() == "https" ? 443 : 80); }

// Paths are compared still encoded, so an encoded "%2F" stays inside one segment until decoding,
// where the file name test refuses it.
QString encodedPath(const QUrl &url) { return url.path(QUrl::FullyEncoded); }

} // namespace

RequestPlace placeOfRequest(const QUrl &movie, const QUrl &requested)
{
    const QString moviePath = encodedPath(movie);
    // For "/g/m.swf" the folder is "/g/"; an empty movie path leaves it empty, and the request
    // counts as elsewhere.
    const QString folder = moviePath.left(moviePath.lastIndexOf('/') + 1);
    const QString path = encodedPath(requested);
    const bool web = movie.scheme() == "http" || movie.scheme() == "https";
    if (!web || requested.scheme() != movie.scheme() || requested.host() != movie.host() ||
        portOf(requested) != portOf(movie) || folder.isEmpty() || !path.startsWith(folder) ||
        path == moviePath)
        return {RequestKind::Elsewhere, {}};

    QStringList segments;
    for (const QString &encoded : path.mid(folder.size()).split('/')) {
        const QString segment = QUrl::fromPercentEncoding(encoded.toUtf8());
        if (!isPlainFileName(segment))
            return {RequestKind::Unsafe, {}};
        segments << segment;
    }
    const QString kept = segments.join('/');
    if (kept.size() > kLongestKeptPath)
        return {RequestKind::Unsafe, {}};
    return {RequestKind::GameFile, kept};
}

bool GameFileNotes::note(const QUrl &movie, const QUrl &requested)
{
    const RequestPlace place = placeOfRequest(movie, requested);
    if (place.kind == RequestKind::Elsewhere)
        return false;
    // The entry is made here, before any outcome, so the once-only flags persist for the movie.
    Notes &notes = notes_[movie];
    // Each said once per movie: a page that asks again and again fills no log.
    if (place.kind == RequestKind::Unsafe) {
        if (!std::exchange(notes.unsafeSaid, true))
            qCWarning(lcDownload) << "not kept, its path leaves the game's folder (further ones of this movie are not said):"
                                  << requested.toString();
        return false;
    }
    // Checked before the cap, so a file noted earlier still answers true once the cap is reached.
    for (const GameFile &file : notes.files) {
        if (file.path == place.keptPath)
            return true;
    }
    if (notes.files.size() >= maxFiles_) {
        if (!std::exchange(notes.overflowed, true))
            qCWarning(lcDownload) << movie.toString() << "loads more than" << maxFiles_
                                  << "files; not kept from here on:" << requested.toString();
        return false;
    }
    notes.files.append({place.keptPath, requested});
    return true;
}

QUrl portalAddressOf(const QUrl &movie, const QString &folder, const QUrl &localRequest)
{
    // The trailing "/" keeps folder flash/12 from matching a request under flash/123.
    const QString prefix = encodedPath(QUrl::fromLocalFile(folder + "/"));
    const QString path = encodedPath(localRequest);
    if (!localRequest.isLocalFile() || !path.startsWith(prefix))
        return {};
    const QString moviePath = encodedPath(movie);
    QUrl address = movie;
    address.setQuery(QString());
    address.setPath(moviePath.left(moviePath.lastIndexOf('/') + 1) + path.mid(prefix.size()), QUrl::TolerantMode);
    return address;
}

void removeDownloadedGame(const QString &programFolder, const QString &id)
{
    if (const std::optional<QString> movie = downloadedGamePath(programFolder, id))
        QFile::remove(*movie);
    if (const std::optional<QString> folder = downloadedGameFolder(programFolder, id))
        QDir(*folder).removeRecursively();
}

void removeAllDownloadedGames(const QString &programFolder)
{
    QDir flash(programFolder + "/flash");
    for (const QString &name : flash.entryList({"*.swf"}, QDir::Files))
        flash.remove(name);
    for (const QString &name : flash.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Every .swf file is removed, but only folders whose name before the first "." passes
        // isFileSafeId.
        if (isFileSafeId(name.section('.', 0, 0)))
            QDir(flash.filePath(name)).removeRecursively();
    }
}
