#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

// The players' game saves: one set per game, whichever copy of it plays, each save a Flash
// shared-object file <folder>/<game id>/<name>.sol. A game's files are read the first time it
// asks in a run; from then on the set lives here and the files follow it:
//   - a save waits at most kWriteDelayMs before it is written (a game that saves every frame
//     costs one write per save name in that time), and what waits is written when the store
//     goes (the client quits); each write replaces the file durably, as the lists are written;
//   - a file that is not a save (see checkSol) is renamed "<name>.sol.bad" and never used;
//   - a game keeps at most kMaxSavesPerGame saves; further names are refused.
// Every refusal is logged (tamsa.saves).
class SaveStore : public QObject {
    Q_OBJECT
public:
    // Flash games use a handful of shared objects; fifty leaves room for any of them and keeps
    // a game that invents names from filling the folder (50 × 100 KiB at most).
    static constexpr int kMaxSavesPerGame = 50;
    static constexpr int kWriteDelayMs = 2000;

    explicit SaveStore(QString folder, QObject *parent = nullptr);
    ~SaveStore() override;

    // The folder name for a game id: a decimal, normalised ("007" is "7"), negative for the
    // player's own movies; nothing for an id that names no game.
    static std::optional<QString> gameFolderName(const QString &gameId);

    // The game's saves by name (their .sol bytes); empty for an id that names no game.
    QMap<QString, QByteArray> saves(const QString &gameId);
    // Whether saves the emulator kept in the page's storage before this client may be taken
    // over: only while the game has never had a save folder, so they are taken over once.
    bool takesOldSaves(const QString &gameId);
    bool put(const QString &gameId, const QString &name, const QByteArray &sol);
    void remove(const QString &gameId, const QString &name);
    // Writes every save that waits now.
    void writePending();
    // Reads the game's folder again at its next ask, so that a save the player copied in while
    // the client ran is used at the game's next start. What could not be written is kept.
    void reread(const QString &gameId);

private:
    struct Game {
        QString folder;
        QMap<QString, QByteArray> saves;
        QSet<QString> pending;
        bool hadFolder = false;
        bool refusedMore = false;
    };
    Game *game(const QString &gameId);
    void load(Game &game);

    const QString folder_;
    QHash<QString, Game> games_;
    QTimer writeTimer_;
};
