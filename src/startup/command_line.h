#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The command line names at most one movie to play: the first argument that is not an option
// ("-..."), taken from `workingFolder` when relative. Arguments come as the raw bytes the
// program was given (file names need not be UTF-8); the first is the program itself.
std::optional<QByteArray> movieArgument(const QList<QByteArray> &arguments, const QByteArray &workingFolder);

// What a later start hands to the running client: its arguments joined by spaces, the movie
// (if any) given as its file URL, so that the running client, whose folder differs, finds it.
QString instanceCommandText(const QList<QByteArray> &arguments, const QByteArray &workingFolder);

// The movie a command text names: its first word that is a file URL, as path bytes.
std::optional<QByteArray> movieInCommandText(const QString &commandText);
