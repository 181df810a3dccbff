/*
 * Gives Flash files that the player opens from the desktop an identity as games, and checks them
 * before play. localGameFor derives the id, address and name from an absolute path. isLocalGameId,
 * isLocalGame and localGamePath recognise such records again. checkMovieFile vets a path by type,
 * size and signature, and firstMovieInUriList picks a path out of a drop.
 */
#include "records/local_game.h"

#include "records/game_link.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <QFileInfo>
#include <QUrl>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kFilePrefix = QStringLiteral("file://");
// Left as they are in an address: the unreserved characters of a URL and the separator.
const QByteArray kKeptInAddress = QByteArrayLiteral("/");
} // namespace

Record localGameFor(const QByteArray &absolutePath)
{
    // 31 bits of a cryptographic hash: two files of one player share an id about once in
    // two thousand million pairs.
    const QByteArray digest = QCryptographicHash::hash(absolutePath, QCryptographicHash::Sha256);
    // The first four digest bytes are read big-endian with the top bit cleared, giving 0 to
    // 2147483647.
    const quint32 bits = qFromBigEndian<quint32>(digest.constData()) & 0x7FFFFFFFu;
    Record game;
    // Minus bits minus one maps 0 to "-1" and 2147483647 to "-2147483648". Every id is therefore
    // negative, yet still fits 32 bits and passes recordId.
    game.id = QString::number(-qint64(bits) - 1);
    game.address = kFilePrefix + QString::fromLatin1(absolutePath.toPercentEncoding(kKeptInAddress));
    QString name = QFileInfo(QFile::decodeName(absolutePath)).fileName();
    if (name.endsWith(".swf", Qt::CaseInsensitive))
        name.chop(4);
    game.name = EscapeText(name);
    return game;
}

bool isLocalGameId(const QString &id)
{
    const std::optional<QString> n = recordId(id);
    // Goes by recordId's decimal form, so text that is not a 32-bit integer is never local.
    return n && n->startsWith('-');
}

bool isLocalGame(const QString &id, const QString &address)
{
    return isLocalGameId(id) && localGamePath(address).has_value();
}

std::optional<QByteArray> localGamePath(const QString &address)
{
    if (!address.startsWith(kFilePrefix + "/"))
        return std::nullopt;
    return QByteArray::fromPercentEncoding(address.mid(kFilePrefix.size()).toLatin1());
}

QString EscapeText(const QString &text)
{
    static const QByteArray kept = QByteArrayLiteral("@*_+-./");
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Examples: "a b" gives "a%20b", "é" (U+00E9) gives "%E9", and "中" (U+4E2D) gives
        // "%u4E2D".
        if ((u < 128 && QChar::isLetterOrNumber(u)) || (u < 128 && kept.contains(char(u))))
            out += c;
        else if (u < 256)
            out += QString::asprintf("%%%02X", unsigned(u));
        else
            out += QString::asprintf("%%u%04X", unsigned(u));
    }
    return out;
}

bool startsAsSwf(QByteArrayView head)
{
    return head.startsWith("FWS") || head.startsWith("CWS") || head.startsWith("ZWS");
}

MovieFile checkMovieFile(const QByteArray &path)
{
    struct stat info {};
    // stat comes before open, so a directory or device is classified without being opened.
    if (::stat(path.constData(), &info) != 0)
        return MovieFile::Missing;
    if (!S_ISREG(info.st_mode))
        return MovieFile::NotAFile;
    if (info.st_size > kLargestMovieBytes)
        return MovieFile::TooLarge;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return MovieFile::Unreadable;
    char head[3] = {};
    // A file shorter than three bytes returns fewer, fails every signature and is NotAMovie. A
    // read error is Unreadable.
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (got < 0)
        return MovieFile::Unreadable;
    return startsAsSwf(QByteArrayView(head, got)) ? MovieFile::Playable : MovieFile::NotAMovie;
}

std::optional<QByteArray> canonicalPath(const QByteArray &path)
{
    // Given a null buffer, realpath allocates the result with malloc, hence the free below. It
    // fails for a path that does not exist.
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

std::optional<QByteArray> firstMovieInUriList(const QByteArray &uriList)
{
    for (QByteArray line : uriList.split('\n')) {
        // trimmed also drops the CR of CR LF line ends.
        line = line.trimmed();
        if (line.startsWith('#'))
            continue;
        const std::optional<QByteArray> path = localGamePath(QString::fromLatin1(line));
        if (path && path->toLower().endsWith(".swf"))
            return path;
    }
    return std::nullopt;
}
