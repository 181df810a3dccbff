/*
 * Finds the movie on a command line and turns it into either an absolute path or the text handed
 * to a running client. movieIndex is shared by movieArgument and instanceCommandText, so both
 * always agree on which word is the movie. movieInCommandText reads the text the other way, taking
 * the first word localGamePath accepts.
 */
#include "startup/command_line.h"

#include "records/local_game.h"

#include <QStringList>

namespace {

// The index of the movie argument, or -1.
qsizetype movieIndex(const QList<QByteArray> &arguments)
{
    // Starts at 1 because the first argument is the program itself; empty arguments are skipped,
    // so "" is never taken as the movie.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].isEmpty() && !arguments[i].startsWith('-'))
            return i;
    }
    return -1;
}

} // namespace

std::optional<QByteArray> movieArgument(const QList<QByteArray> &arguments, const QByteArray &workingFolder)
{
    const qsizetype at = movieIndex(arguments);
    if (at < 0)
        return std::nullopt;
    const QByteArray &path = arguments[at];
    // An absolute path is kept as it is; "games/a.swf" with the folder "/home/p" becomes
    // "/home/p/games/a.swf". Nothing like ".." is resolved.
    return path.startsWith('/') ? path : workingFolder + "/" + path;
}

QString instanceCommandText(const QList<QByteArray> &arguments, const QByteArray &workingFolder)
{
    const qsizetype at = movieIndex(arguments);
    QStringList words;
    // Only the word at `at` is replaced. Since `at` is at least 1 when found, the dereference of
    // movieArgument runs only for the index movieIndex returned, where it is never empty.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words << (i == at ? localGameFor(*movieArgument(arguments, workingFolder)).address
                          : QString::fromLocal8Bit(arguments[i]));
    return words.join(' ');
}

std::optional<QByteArray> movieInCommandText(const QString &commandText)
{
    // Runs of spaces give no empty words; the first word localGamePath accepts wins and later ones
    // are ignored.
    for (const QString &word : commandText.split(' ', Qt::SkipEmptyParts)) {
        if (auto path = localGamePath(word))
            return path;
    }
    return std::nullopt;
}
