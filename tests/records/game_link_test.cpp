/*
 * Checks how a game link from a portal page is handled: its scheme is recognised, its
 * $$$-separated id, address and name fields are split, and the link becomes a Record or is
 * refused. The remaining tests cover record-id normalisation, the file name a downloaded game may
 * get under flash/, and which page, local or on the portal, plays a game.
 */
#include "records/game_link.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(GameLink, SplitsFieldsAndDropsOneTrailingSlash)
{
    // Only the trailing "/" goes, here from the name; the escaped name is kept as it is, not
    // decoded.
    const auto f = splitGameLink("veloflash://123$$$http://h/g.swf$$$%u6D4B%u8BD5/", kGameScheme);
    EXPECT_EQ(f.id, "123");
    EXPECT_EQ(f.address, "http://h/g.swf");
    EXPECT_EQ(f.name, "%u6D4B%u8BD5");

    const auto two = splitGameLink("veloflash://5$$$key//", kGameScheme);
    // Only one of the two trailing slashes is dropped. With two fields there is no name.
    EXPECT_EQ(two.address, "key/");
    EXPECT_FALSE(two.name.has_value());

    // The scheme alone yields an empty id and no address.
    const auto one = splitGameLink("velojf://", kPointsScheme);
    EXPECT_EQ(one.id, "");
    EXPECT_FALSE(one.address.has_value());
}

TEST(GameLink, EveryOccurrenceOfTheSchemeIsRemoved)
{
    const auto f = splitGameLink("veloflash://1$$$veloflash://x$$$n$$$extra", kGameScheme);
    EXPECT_EQ(f.address, "x");
    EXPECT_EQ(f.name, "n"); // further fields are ignored
}

TEST(GameLink, SchemeIsCaseSensitive)
{
    EXPECT_EQ(gameLinkScheme("veloflash://1$$$a$$$b"), kGameScheme);
    EXPECT_EQ(gameLinkScheme("velojf://1$$$a$$$b"), kPointsScheme);
    // Only the exact lower-case scheme at the very start counts.
    EXPECT_EQ(gameLinkScheme("VELOFLASH://1$$$a$$$b"), "");
    EXPECT_EQ(gameLinkScheme("http://veloflash://"), "");
}

// The portal's and the game page's links: what each opens, if anything.
TEST(GameLink, LinksBecomeGamesOfTheirScheme)
{
    // A Record is name, id, address, kind; the id keeps its leading zeros here, and the second
    // argument is the name of the game before.
    EXPECT_EQ(gameFromLink("veloflash://0077$$$tetris$$$%u6D4B/", "old"), (Record{"%u6D4B", "0077", "tetris", OrdinaryGame}));
    EXPECT_EQ(gameFromLink("velojf://12$$$jf$$$%u79EF", "old"), (Record{"%u79EF", "12", "jf", PointsGame}));
    // Without a name field the game keeps the name of the one before.
    EXPECT_EQ(gameFromLink("veloflash://11$$$k", "first"), (Record{"first", "11", "k", OrdinaryGame}));
    EXPECT_EQ(gameFromLink("veloflash://5", "n"), (Record{"n", "5", "", OrdinaryGame}));
    // A page never opens a file of the player's own, nor a link longer than any game's.
    EXPECT_FALSE(gameFromLink("veloflash://-7$$$file:///etc/x.swf$$$x", "n"));
    EXPECT_FALSE(gameFromLink("velojf://-1$$$file:///g/a.swf$$$x", "n"));
    // A name of kLongestGameLink characters makes the link longer than the limit.
    EXPECT_FALSE(gameFromLink("veloflash://1$$$a$$$" + QString(kLongestGameLink, 'n'), "n"));
    EXPECT_FALSE(gameFromLink("VELOFLASH://5$$$k$$$n", "n"));
    EXPECT_FALSE(gameFromLink("http://h/g.swf", "n"));
}

TEST(GameLink, RecordIdsAreDecimal32Bit)
{
    // Leading zeros are dropped and a minus sign is kept; 4294967296 is 2^32 and is refused.
    EXPECT_EQ(recordId("0077"), "77");
    EXPECT_EQ(recordId("-3"), "-3");
    EXPECT_FALSE(recordId("").has_value());
    EXPECT_FALSE(recordId("12a").has_value());
    EXPECT_FALSE(recordId("4294967296").has_value());
}

TEST(GameLink, OnlyDigitsNameADownloadedFile)
{
    // The id text is used as given, "007" staying "007"; 2147483647 is accepted, while 2147483648
    // in the list below is not.
    EXPECT_EQ(downloadedGamePath("/p", "007"), "/p/flash/007.swf");
    EXPECT_EQ(downloadedGamePath("/p", "2147483647"), "/p/flash/2147483647.swf");
    EXPECT_EQ(downloadedGamePath("/p", "-42"), "/p/flash/-42.swf"); // a file of the player's own, kept
    // Refused: empty ids, path separators and "..", any sign other than a single leading minus,
    // spaces, fractions, letters, values beyond 2147483647 and a trailing newline.
    const QStringList unsafe{"", "../x", "1/2", "-", "--1", "+1", "-../1", " 1", "1.5", "a", "1/../../2", "/etc/passwd", "..",
                             "2147483648", QString("9").repeated(50), "1\n"};
    for (const QString &id : unsafe)
        EXPECT_FALSE(downloadedGamePath("/p", id).has_value()) << id.toStdString();
}

TEST(GameLink, GamePageChoice)
{
    const QString base = "http://portal/";
    // When the last argument is true, the local flash.htm plays the game by id from flash/.
    EXPECT_EQ(gamePageFor("123", "http://h/a.swf", "/p", base, true), "/p/app/flash.htm?123");
    EXPECT_EQ(gamePageFor("123", "x http://h/a.swf", "/p", base, false), "http://portal/flash.htm?x http://h/a.swf");
    EXPECT_EQ(gamePageFor("123", "tetris", "/p", base, false), "http://portal/app/app.asp?id=tetris");
    EXPECT_EQ(gamePageFor("123", "https://h/a.swf", "/p", base, false), "http://portal/app/app.asp?id=https://h/a.swf");
    EXPECT_EQ(gamePageFor("", "", "/p", base, false), "http://portal/app/app.asp?id=");
    // The player's own file plays where it lies, unless a copy of it has been kept in flash/.
    EXPECT_EQ(gamePageFor("-5", "file:///g/a%20b.swf", "/p", base, false), "/p/app/flash.htm?file:///g/a%20b.swf");
    EXPECT_EQ(gamePageFor("-5", "file:///g/a%20b.swf", "/p", base, true), "/p/app/flash.htm?-5");
    // A positive id does not make a file: address the player's own, so it goes to the portal as a
    // key.
    EXPECT_EQ(gamePageFor("5", "file:///etc/x.swf", "/p", base, false), "http://portal/app/app.asp?id=file:///etc/x.swf");
}
