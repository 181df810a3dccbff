#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// A file a game loaded beside its main movie: where it came from and where it is kept,
// relative to the game's own folder flash/<id>/ ("/"-separated, decoded as the local player
// page's file addresses decode it).
struct GameFile {
    QString path;
    QUrl url;
};

// Bounds on what one game keeps beside its movie.
constexpr int kMaxGameFiles = 200;
constexpr qint64 kMaxGameFilesBytes = 128 * 1024 * 1024;

enum class RequestKind {
    GameFile,  // a file of the game's: keptPath says where
    Elsewhere, // the movie itself, the page, another folder, another host: not the game's
    Unsafe,    // below the movie's folder, but its path cannot be a file of the game's folder
};

struct RequestPlace {
    RequestKind kind;
    QString keptPath;
};

// Where a request of the game's page belongs. A game's file is one below the movie's folder,
// on the movie's scheme, host and port; it is kept under its path relative to that folder,
// each segment decoded. A segment that decodes to "", ".", "..", or to text holding "/", "\",
// or a control character would name something else than a file inside the game's folder.
RequestPlace placeOfRequest(const QUrl &movie, const QUrl &requested);

// The files each movie was seen loading while it played from the portal, in order, at most
// kMaxGameFiles each (what comes after is logged and not kept).
class GameFileNotes {
public:
    void setMaxFiles(int count) { maxFiles_ = count; }
    // True when `requested` is a game file of `movie`, noted now or before.
    bool note(const QUrl &movie, const QUrl &requested);
    QList<GameFile> filesOf(const QUrl &movie) const { return notes_.value(movie).files; }

private:
    struct Notes {
        QList<GameFile> files;
        bool overflowed = false;
        bool unsafeSaid = false;
    };
    QHash<QUrl, Notes> notes_;
    int maxFiles_ = kMaxGameFiles;
};

// The address on the portal of a file that the local player page asks for in the game's
// folder (a file: address below `folder`), or an empty address for any other request.
QUrl portalAddressOf(const QUrl &movie, const QString &folder, const QUrl &localRequest);

// Removes a downloaded game: its movie flash/<id>.swf and its folder. Nothing for an id that
// cannot name a file.
void removeDownloadedGame(const QString &programFolder, const QString &id);
// Removes every downloaded game in flash/: the movies and the games' folders.
void removeAllDownloadedGames(const QString &programFolder);
