/*
 * Keeps each game's Flash saves in memory and on disk as folder/<id>/<name>.sol. A game's folder
 * is read on its first request: files with bad names or contents are renamed aside, and the rest
 * fill the in-memory map up to kMaxSavesPerGame. put changes the map at once, and a single-shot
 * timer later writes all pending saves in one batch; remove deletes the file at once. The
 * destructor and reread flush pending writes first, and reread then drops a fully written game's
 * cache so that the next request reads the folder again.
 */
#include "saves/save_store.h"

#include "base/file_io.h"
#include "base/part_file.h"
#include "saves/log.h"
#include "saves/sol_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kSolSuffix = QStringLiteral(".sol");

// A refused file keeps its bytes under a name no game asks for; an earlier refused copy stays.
void setAside(const QString &path, const char *why)
{
    QString aside = path + ".bad";
    // Tries "x.bad", then "x.bad2" up to "x.bad999". QFile::rename does not overwrite, so when
    // every name is taken the rename fails, the file stays where it is and a warning is logged.
    for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n)
        aside = path + ".bad" + QString::number(n);
    if (QFile::rename(path, aside))
        qCWarning(lcSaves) << "a save was set aside as" << aside << "-" << why;
    else
        qCWarning(lcSaves) << "a save could not be set aside:" << path << "-" << why;
}

// At most one byte past the bound: enough to tell a file too large without reading it whole.
QByteArray readBounded(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which checkSol then judges like any
    // other contents.
    return file.open(QIODevice::ReadOnly) ? file.read(kMaxSolBytes + 1) : QByteArray();
}
} // namespace

SaveStore::SaveStore(QString folder, QObject *parent) : QObject(parent), folder_(std::move(folder))
{
    writeTimer_.setSingleShot(true);
    // put starts the timer only when it is idle. A burst of puts therefore joins one write
    // kWriteDelayMs after the first put, rather than pushing the write back.
    writeTimer_.setInterval(kWriteDelayMs);
    connect(&writeTimer_, &QTimer::timeout, this, &SaveStore::writePending);
}

// Flushes so that saves put within the last delay still reach the disk.
SaveStore::~SaveStore() { writePending(); }

std::optional<QString> SaveStore::gameFolderName(const QString &gameId)
{
    // At most 18 digits always fit a qlonglong, so toLongLong cannot overflow. QString::number
    // then normalises the id: "007" and "7" share the folder "7", and "-0" becomes "0".
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!decimal.match(gameId).hasMatch())
        return std::nullopt;
    return QString::number(gameId.toLongLong());
}

SaveStore::Game *SaveStore::game(const QString &gameId)
{
    const auto folderName = gameFolderName(gameId);
    if (!folderName)
        return nullptr;
    // Lazy: a game's folder is read only on the first request for that id. Later requests use the
    // cached entry until reread drops it.
    auto found = games_.find(*folderName);
    if (found == games_.end()) {
        found = games_.insert(*folderName, Game{});
        found->folder = folder_ + '/' + *folderName;
        load(*found);
    }
    return &*found;
}

void SaveStore::load(Game &game)
{
    // Remembers whether the folder existed at first load, which takesOldSaves needs later.
    game.hadFolder = QFileInfo(game.folder).isDir();
    if (!game.hadFolder)
        return;
    PartFile::removeAbandoned(game.folder);
    // Sorted by name, so when the cap is hit the saves kept are the first ones in name order.
    const QFileInfoList files = QDir(game.folder).entryInfoList({"*" + kSolSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName().chopped(kSolSuffix.size());
        if (!isSaveName(name)) {
            setAside(file.filePath(), solFaultText(SolFault::BadName));
            continue;
        }
        // An oversized file is never opened. A zero-filled array one byte past the bound reaches
        // checkSol, the same length readBounded would return.
        const QByteArray bytes = file.size() > kMaxSolBytes ? QByteArray(kMaxSolBytes + 1, '\0')
                                                            : readBounded(file.filePath());
        if (const SolFault fault = checkSol(bytes); fault != SolFault::Ok) {
            setAside(file.filePath(), solFaultText(fault));
            continue;
        }
        // Counted after validation, so set-aside files do not use up the cap. Files past it stay
        // on disk untouched.
        if (game.saves.size() == kMaxSavesPerGame) {
            qCWarning(lcSaves) << "more saves than a game may have, the rest unused:" << game.folder;
            break;
        }
        game.saves.insert(name, bytes);
    }
}

QMap<QString, QByteArray> SaveStore::saves(const QString &gameId)
{
    const Game *found = game(gameId);
    // An id that is not a decimal number gives an empty map.
    return found ? found->saves : QMap<QString, QByteArray>();
}

bool SaveStore::takesOldSaves(const QString &gameId)
{
    const Game *found = game(gameId);
    // True only when the folder was absent at load and nothing has been put since. The first
    // successful write sets hadFolder and ends it.
    return found && !found->hadFolder && found->saves.isEmpty();
}

bool SaveStore::put(const QString &gameId, const QString &name, const QByteArray &sol)
{
    Game *found = game(gameId);
    if (!found)
        return false;
    if (!isSaveName(name)) {
        qCWarning(lcSaves) << "a save name was refused:" << name.left(200) << "of game" << gameId;
        return false;
    }
    if (const SolFault fault = checkSol(sol); fault != SolFault::Ok) {
        qCWarning(lcSaves) << "a save was refused:" << name << "of game" << gameId << "-" << solFaultText(fault);
        return false;
    }
    // Replacing an existing name is allowed at the cap; only a new name is refused. std::exchange
    // logs once per cached game.
    if (!found->saves.contains(name) && found->saves.size() >= kMaxSavesPerGame) {
        if (!std::exchange(found->refusedMore, true))
            qCWarning(lcSaves) << "game" << gameId << "asked for more than" << kMaxSavesPerGame << "saves";
        return false;
    }
    found->saves.insert(name, sol);
    // pending is a set, so repeated puts of one name write once, with the latest bytes.
    found->pending.insert(name);
    if (!writeTimer_.isActive())
        writeTimer_.start();
    return true;
}

void SaveStore::remove(const QString &gameId, const QString &name)
{
    Game *found = game(gameId);
    if (!found || !found->saves.remove(name))
        return;
    // Dropped from pending so that a later flush does not write the file back. The deletion itself
    // happens at once.
    found->pending.remove(name);
    const QString path = found->folder + '/' + name + kSolSuffix;
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qCWarning(lcSaves) << "a save the game cleared could not be removed:" << path;
}

void SaveStore::writePending()
{
    // Stopping the timer lets a direct call (destructor or reread) take the place of the timed
    // one.
    writeTimer_.stop();
    for (Game &game : games_) {
        if (game.pending.isEmpty())
            continue;
        // The folder is made only when a game has something to write. On failure the game's names
        // stay pending.
        if (!QDir().mkpath(game.folder)) {
            qCWarning(lcSaves) << "the saves folder could not be made:" << game.folder;
            continue;
        }
        // Marks the folder as existing, so takesOldSaves turns false.
        game.hadFolder = true;
        for (auto name = game.pending.begin(); name != game.pending.end();) {
            const QString path = game.folder + '/' + *name + kSolSuffix;
            // A failed write (a full disk) leaves the previous file whole; it is tried again
            // with the next write.
            if (replaceFile(path, game.saves.value(*name))) {
                // erase returns the next name, so the loop walks and prunes in one pass.
                name = game.pending.erase(name);
            } else {
                qCWarning(lcSaves) << "a save could not be written:" << path;
                ++name;
            }
        }
    }
}

void SaveStore::reread(const QString &gameId)
{
    writePending();
    const auto folderName = gameFolderName(gameId);
    // The cache is dropped only once every write has succeeded, so unwritten saves are not lost.
    // An uncached id reads as an empty default Game, and the remove does nothing.
    if (folderName && games_.value(*folderName).pending.isEmpty())
        games_.remove(*folderName);
}
