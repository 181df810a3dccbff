#pragma once

#include "records/record.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A Flash movie of the player's own, opened from the desktop rather than from the portal. It
// travels through the client as any game does (records, the local player page):
//   id       a negative 32-bit decimal, from a hash of the file's absolute path: the same file
//            always gets the same id, and portal ids, which are never negative, never meet it;
//   address  "file://" + the path's bytes percent-encoded (all but letters, digits, "-._~/"),
//            so any name, non-UTF-8 bytes included, survives and no "$$$", "|" or space is left;
//   name     the file's name without ".swf", escaped as the portal escapes names.
// The local game for an absolute path (as bytes: file names need not be UTF-8), an ordinary game.
Record localGameFor(const QByteArray &absolutePath);

// Whether a record or link id is one of a local game (negative), never a portal's.
bool isLocalGameId(const QString &id);
// Whether an id and an address are a local game's: a local id with a file address.
bool isLocalGame(const QString &id, const QString &address);

// The path bytes of a local game's address, or nothing for any other address.
std::optional<QByteArray> localGamePath(const QString &address);

// Escapes text as a browser's script escape() does (%XX below 256, %uXXXX above; letters,
// digits and "@*_+-./" stay), the form in which game names are stored.
QString EscapeText(const QString &text);

// Every Flash movie begins with its signature: FWS uncompressed, CWS zlib, ZWS LZMA.
bool startsAsSwf(QByteArrayView head);

// What stands in the way of playing a file the player named. The local player page reads a
// movie whole into memory, so a larger file than this is refused before it gets there.
inline constexpr qint64 kLargestMovieBytes = qint64(256) << 20;
enum class MovieFile { Playable, Missing, NotAFile, Unreadable, TooLarge, NotAMovie };
MovieFile checkMovieFile(const QByteArray &path);

// The file's absolute path with every link and "." or ".." resolved, as the id is taken from
// it: the same file named two ways is one game.
std::optional<QByteArray> canonicalPath(const QByteArray &path);

// The first .swf file of a dropped text/uri-list, as path bytes.
std::optional<QByteArray> firstMovieInUriList(const QByteArray &uriList);
