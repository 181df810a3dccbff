// The player's own movies: their ids, addresses and names, the way a start or a drop names
// them, and what keeps a file from playing.
#include "records/game_link.h"
#include "records/local_game.h"
#include "records/unescape.h"
#include "startup/command_line.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(LocalGame, EveryNameTravelsThroughARecordIntact)
{
    const QList<QByteArray> paths{"/g/plain.swf", "/g/with space/a b.SWF", "/g/quote'\"`.swf", "/g/100%.swf",
                                  "/g/$$$ x $$$.swf", "/g/a|b|c.swf", "/g/\xff\xfe-not-utf8.swf",
                                  "/g/贪吃蛇.swf", "/g/<b>markup</b>.swf", "/g/veloflash:/x.swf"};
    QSet<QString> ids;
    for (const QByteArray &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const Record game = localGameFor(path);
        EXPECT_TRUE(isLocalGameId(game.id));
        EXPECT_EQ(localGameFor(path).id, game.id) << "the same file keeps its id";
        ids.insert(game.id);
        // Stored as a record's fields, nothing comes apart.
        for (const QString &field : {game.address, game.name})
            EXPECT_FALSE(field.contains('|') || field.contains(' ') || field.contains("$$$")) << field.toStdString();
        EXPECT_EQ(localGamePath(game.address), path);
        EXPECT_EQ(gamePageFor(game.id, game.address, "/p", "http://portal/", false),
                  "/p/app/flash.htm?" + game.address);
    }
    EXPECT_EQ(ids.size(), paths.size());
    EXPECT_EQ(UnescapeText(localGameFor("/g/贪吃蛇.swf").name), "贪吃蛇");
    EXPECT_EQ(UnescapeText(localGameFor("/g/a|b|c.swf").name), "a|b|c");
    // Portal ids are never the player's, and a portal's file address opens nothing local.
    for (const char *id : {"7", "0", "007", "x", ""})
        EXPECT_FALSE(isLocalGameId(id)) << id;
    EXPECT_FALSE(localGamePath("http://h/x.swf").has_value());
    EXPECT_FALSE(localGamePath("file://host/x.swf").has_value());
}

TEST(LocalGame, CommandLinesAndDropsNameOneMovie)
{
    const QByteArray here = "/home/p/my games";
    struct Case {
        QList<QByteArray> arguments;
        std::optional<QByteArray> movie;
    } cases[] = {
        {{"play"}, std::nullopt},
        {{"play", "--from-test"}, std::nullopt},
        {{"play", "a b.swf"}, here + "/a b.swf"},
        {{"play", "-x", "/abs/\xff.swf", "second.swf"}, QByteArray("/abs/\xff.swf")},
        {{"play", "../up.swf"}, here + "/../up.swf"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(movieArgument(c.arguments, here), c.movie);
        // A running client in another folder finds the same file in what a later start hands it.
        EXPECT_EQ(movieInCommandText(instanceCommandText(c.arguments, here)), c.movie);
    }
    EXPECT_EQ(instanceCommandText({"play", "--from-test"}, here), "--from-test");

    EXPECT_EQ(firstMovieInUriList("# comment\r\nfile:///d/readme.txt\r\nfile:///d/a%20b.SWF\r\nfile:///d/c.swf\r\n"),
              QByteArray("/d/a b.SWF"));
    EXPECT_FALSE(firstMovieInUriList("http://h/x.swf\r\nfile:///d/x.txt\r\n").has_value());
}

// The refusals the window shows are driven through it (movie_files_test); these are the cases
// it does not reach.
TEST(LocalGame, AnEmptyOrUnreadableFileIsNoMovie)
{
    QTemporaryDir dir;
    const QByteArray at = QFile::encodeName(dir.path());
    writeBytes(at + "/empty.swf", "");
    writeBytes(at + "/game.swf", "CWS\x0a....");
    EXPECT_EQ(checkMovieFile(at + "/empty.swf"), MovieFile::NotAMovie);
    EXPECT_EQ(checkMovieFile(at + "/game.swf"), MovieFile::Playable);
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod((at + "/game.swf").constData(), 0), 0);
        EXPECT_EQ(checkMovieFile(at + "/game.swf"), MovieFile::Unreadable);
    }
}
