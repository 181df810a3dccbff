/*
 * Turns the client's private game links into records, and ids into file paths and player pages.
 * splitGameLink and gameLinkScheme take a link apart, and gameFromLink joins them into a Record
 * while refusing over-long links and local ids. recordId normalises ids, isFileSafeId gates every
 * path built under flash/, and gamePageFor picks where the game pane loads a game from.
 */
#include "records/game_link.h"

#include "base/ini_file.h"
#include "records/local_game.h"

#include <QStringList>

GameLinkFields splitGameLink(const QString &link, const QString &scheme)
{
    QString s = link;
    s.remove(scheme);
    if (s.endsWith('/'))
        s.chop(1);
    const QStringList fields = s.split("$$$");
    GameLinkFields result;
    // Splitting always yields at least one piece, so id is always set, and it is empty for a bare
    // scheme. Only address and name can be nullopt.
    result.id = fields.value(0);
    if (fields.size() > 1)
        result.address = fields.at(1);
    if (fields.size() > 2)
        result.name = fields.at(2);
    return result;
}

QString gameLinkScheme(const QString &link)
{
    if (link.startsWith(kGameScheme))
        return kGameScheme;
    if (link.startsWith(kPointsScheme))
        return kPointsScheme;
    return {};
}

std::optional<Record> gameFromLink(const QString &link, const QString &previousName)
{
    const QString scheme = gameLinkScheme(link);
    // The length check runs before any splitting, so an oversized link costs only a prefix test.
    if (scheme.isEmpty() || link.size() > kLongestGameLink)
        return std::nullopt;
    const GameLinkFields fields = splitGameLink(link, scheme);
    Record game{fields.name.value_or(previousName), fields.id.value_or(QString()), fields.address.value_or(QString()),
                scheme == kPointsScheme ? PointsGame : OrdinaryGame};
    // Tested on the split id, because gamePageFor plays a local id with a file address straight
    // from the disk.
    if (isLocalGameId(game.id))
        return std::nullopt;
    return game;
}

std::optional<QString> recordId(const QString &idText)
{
    const std::optional<int> n = parseInt32(idText);
    if (!n)
        return std::nullopt;
    return QString::number(*n);
}

bool isFileSafeId(const QString &id)
{
    // A local game's id is negative: its sign is the one character besides the digits.
    const QStringView digits = QStringView(id).mid(id.startsWith('-') ? 1 : 0);
    // A lone "-" or an empty id has no digits and is refused here.
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    // A number too large for a record id would leave a file that no list shows.
    return recordId(id).has_value();
}

std::optional<QString> downloadedGamePath(const QString &programFolder, const QString &id)
{
    const std::optional<QString> folder = downloadedGameFolder(programFolder, id);
    return folder ? std::optional<QString>(*folder + ".swf") : std::nullopt;
}

std::optional<QString> downloadedGameFolder(const QString &programFolder, const QString &id)
{
    // Both path helpers go through this check: "5" gives programFolder + "/flash/5.swf", while
    // "../x" gives nothing.
    if (!isFileSafeId(id))
        return std::nullopt;
    return programFolder + "/flash/" + id;
}

QString gamePageFor(const QString &id, const QString &address, const QString &programFolder,
                    const QString &portalBase, bool localFileExists)
{
    // A downloaded copy wins over any address and is played through the local page by its id.
    if (localFileExists)
        return programFolder + "/app/flash.htm?" + id;
    // A file of the player's own plays where it lies; its address is a file URL already.
    if (isLocalGame(id, address))
        return programFolder + "/app/flash.htm?" + address;
    if (address.contains("http://"))
        return portalBase + "flash.htm?" + address;
    return portalBase + "app/app.asp?id=" + address;
}
