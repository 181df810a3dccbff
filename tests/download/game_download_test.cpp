/*
 * Tests GameDownload, the flow behind the download tool, against one local test portal process
 * that the whole suite shares. Each test sets `current` to the game the view shows and presses the
 * tool. The flow reads that game through the lambda, writes its record in app/date_d.dat, fetches
 * the movie through DownloadTransfer and reports through FakeView, whose lists keep every caption,
 * percent, balloon and message in order. TransferEvents watches the transfer so that a test can
 * block until bytes arrive or the download ends; a test that reuses it resets `ended` first. The
 * last tests check placeOfRequest, portalAddressOf and the game files noted while a game plays.
 */
#include "download/game_download.h"

#include "download/download_transfer.h"
#include "download/game_files.h"
#include "portal_process.h"
#include "records/records.h"
#include "small_disk.h"
#include "base/program_folder.h"
#include "settings/settings.h"
#include "startup/startup.h"
#include "temp_home.h"
#include "transfer_events.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tool strip, tray and message boxes as the flow sees them.
struct FakeView : DownloadView {
    // The flow places the bar beside the count label after setting its caption, so the fake's
    // width has to follow the text as the real label's does.
    void setCountCaption(const QString &text) override
    {
        captions << text;
        // The label sizes itself to its text: 6 pixels a character.
        count.setWidth(int(text.size()) * 6);
    }
    void showCount() override { countShown = true; }
    QRect countGeometry() const override { return count; }
    void placeProgressBar(const QRect &g) override { bar = g; }
    void movePercentLabel(const QPoint &p) override { percentAt = p; }
    void moveStopButton(const QPoint &p) override { stopAt = p; }
    void setPercentCaption(const QString &text) override { percents << text; }
    void setProgressShown(bool shown) override { progressShown = shown; }
    void balloon(const QString &text) override { balloons << text; }
    void message(const QString &text) override { messages << text; }

    QStringList captions, percents, balloons, messages;
    // Left 200, top 15, height 12; the width stays 0 until the first caption sets it.
    QRect count{200, 15, 0, 12};
    QRect bar;
    QPoint percentAt, stopAt;
    bool countShown = false;
    bool progressShown = false;
};

class GameDownloadTest : public ::testing::Test {
protected:
    // One portal process serves every test in the suite; it is started once, not for each test.
    static void SetUpTestSuite() { portal = std::make_unique<PortalProcess>(); }
    static void TearDownTestSuite() { portal.reset(); }

    // The records file starts as a bare line break, so firstRecord returns "" until the flow
    // writes a record in front of it.
    void SetUp() override { home.write("app/date_d.dat", "\r\n"); }

    // Each game built here is an OrdinaryGame; a test that needs another kind builds the Record
    // itself.
    static Record game(const QString &id, const QString &address, const QString &name = "n")
    {
        return {name, id, address, OrdinaryGame};
    }
    // A game file on the test portal: the pattern, beginning with a Flash signature.
    static QString swfUrl(const QString &head = "FWS", qint64 size = 4096)
    {
        // The trailing x=.swf makes the address end in .swf, as every accepted link in these tests
        // does.
        return portal->url(QString("test/bytes?size=%1&head=%2&x=.swf").arg(size).arg(head));
    }
    // The body the portal serves with head FWS: the pattern with its first three bytes replaced,
    // still `size` bytes long.
    static QByteArray swfBody(qint64 size) { return "FWS" + servedPattern(size).mid(3); }
    // Splits at '\r' and keeps the text before the first one, which is the newest record line.
    QString firstRecord() const { return QString::fromUtf8(home.read("app/date_d.dat").split('\r').first()); }
    // Opens `game` in the game view (none: no game) and presses the download tool.
    void download(const std::optional<Record> &game)
    {
        current = game;
        flow.downloadTool();
    }
    bool waitForEnd() { return events.waitForEnd(); }

    static std::unique_ptr<PortalProcess> portal;
    TempHome home;
    Records records{programPath("app")};
    QNetworkAccessManager network;
    DownloadTransfer dl{network};
    TransferEvents events{dl};
    FakeView view;
    std::optional<Record> current;
    // The lambda makes the flow read `current` at each press, so changing `current` between
    // presses changes the game the tool acts on.
    GameDownload flow{dl, network, view, records, programFolder(), [this] { return current; }};
};
std::unique_ptr<PortalProcess> GameDownloadTest::portal;

TEST_F(GameDownloadTest, DownloadsIntoFlashRecordsAndReportsProgress)
{
    download(game("1234", swfUrl(), "%u6D4B"));
    EXPECT_TRUE(flow.isDownloading());
    // The fields are the name as given, the id as a number, the id as written and then 1, and the
    // record is already there before any byte arrives.
    EXPECT_EQ(firstRecord(), "%u6D4B|1234|1234|1"); // recorded at the start
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(home.read("flash/1234.swf"), swfBody(4096));
    EXPECT_FALSE(flow.isDownloading());
    EXPECT_EQ(view.captions.first(), "正在准备下载..");
    EXPECT_TRUE(view.captions.contains(" 大小：4k"));
    EXPECT_EQ(view.captions.last(), "游戏下载完毕!");
    EXPECT_EQ(view.percents.last(), "100%");
    // After the progress text " 大小：4k" (6 characters, 36 pixels) at left 200.
    EXPECT_EQ(view.bar, QRect(246, 18, 70, 7));
    EXPECT_EQ(view.percentAt, QPoint(321, 15));
    EXPECT_EQ(view.stopAt, QPoint(346, 15));
    // The progress bar is hidden again once the download has ended.
    EXPECT_FALSE(view.progressShown);
    EXPECT_TRUE(view.messages.isEmpty());
}

TEST_F(GameDownloadTest, BusyShowsTheRunningGamesNameAsInTheLink)
{
    // The slow route keeps the first download running while the second press arrives.
    download(game("1", portal->url("test/slow?size=40000&ms=50&x=.swf"), "%u6D4B%u8BD5"));
    download(game("2", portal->url("files/other.swf"), "other"));
    // The balloon names the running game exactly as its link wrote it, encoded text included, and
    // not the game that was just pressed.
    EXPECT_EQ(view.balloons, QStringList{"%u6D4B%u8BD5下载任务还未完成，请稍后操作.."});
    EXPECT_EQ(flow.downloadingName(), "%u6D4B%u8BD5");
    ASSERT_TRUE(waitForEnd());
    // The refused press starts nothing, not even after the first download ends.
    EXPECT_FALSE(home.exists("flash/2.swf"));
}

TEST_F(GameDownloadTest, LinksThatAreNotDownloadedTellWhy)
{
    // A PointsGame is refused in the count caption, not in a message box, and the count label is
    // shown.
    download(Record{"n", "9", portal->url("files/g.swf"), PointsGame});
    EXPECT_EQ(view.captions, QStringList{"当前游戏为积分游戏，不能下载！"});
    EXPECT_TRUE(view.countShown);

    download(std::nullopt);
    EXPECT_EQ(view.messages, QStringList{"当前没有游戏"});

    view.messages.clear();
    // Each link is refused for one reason: https, an upper-case extension, an id with dots and a
    // slash, an id with a letter, an empty id, an empty address.
    for (const Record &game : {game("5", "https://h/g.swf"), game("5", "http://h/g.SWF"), game("../5", "http://h/g.swf"),
                               game("5a", "http://h/g.swf"), game("", "http://h/g.swf"), game("5", "")})
        download(game);
    EXPECT_EQ(view.messages.size(), 6);
    EXPECT_EQ(view.messages.count("当前游戏文件无法下载或已下载!"), 6);
    // Only the points-game caption from above is there, because refusals by message add no
    // caption.
    EXPECT_EQ(view.captions.size(), 1);
    EXPECT_FALSE(flow.isDownloading());
    EXPECT_TRUE(events.names.isEmpty());
    // Refused links are not recorded.
    EXPECT_EQ(firstRecord(), "");
    EXPECT_FALSE(home.exists("flash")); // made only for a download that starts
}

TEST_F(GameDownloadTest, AGameAlreadyInFlashIsNotFetchedAgain)
{
    // An existing flash/<id>.swf is found before any transfer starts.
    home.write("flash/55.swf", "old");
    download(game("55", portal->url("files/g.swf")));
    EXPECT_EQ(view.captions, QStringList{"该游戏已经下载过!"});
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_FALSE(flow.isDownloading());
    // The old file stays untouched and no record is written.
    EXPECT_EQ(home.read("flash/55.swf"), "old");
    EXPECT_EQ(firstRecord(), "");
}

TEST_F(GameDownloadTest, IdWithLeadingZerosNamesTheFileAsWrittenAndRecordsTheNumber)
{
    download(game("007", swfUrl(), "bond"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(home.exists("flash/007.swf"));
    // Worked through: "007" is recorded as the number 7, yet the file keeps the name 007.swf.
    EXPECT_EQ(firstRecord(), "bond|7|007|1");
}

TEST_F(GameDownloadTest, FailuresShowTheirTextThenTheFailure)
{
    struct Case {
        QString address;
        QString text;
    };
    const QList<Case> cases{
        {portal->url("test/redirect?to=/files/b.swf"), "下载出错： 文件不存在重定向!"},
        {portal->url("test/zero?x=.swf"), "下载出错： 0字节接收!"},
        {portal->url("test/status?code=404&x=.swf"), "下载出错： 未知错误!"},
        // An error page served as the game fails as a missing game does.
        {portal->url("test/page?x=.swf"), "下载出错： 未知错误!"},
        {"http://:80/x.swf", "下载出错： 下载链接无效!"},
    };
    // Each case gets its own id, so a file left by one case cannot satisfy the next.
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        view.captions.clear();
        // Reset so that waitForEnd waits for this case's end rather than returning at once for the
        // previous one.
        events.ended = false;
        download(game(QString::number(++id), c.address));
        ASSERT_TRUE(waitForEnd());
        // The last two captions are the error's own text, then the general failure caption.
        EXPECT_EQ(view.captions.mid(view.captions.size() - 2), (QStringList{c.text, "游戏下载失败!"}));
        EXPECT_FALSE(flow.isDownloading());
        EXPECT_FALSE(view.progressShown);
        EXPECT_FALSE(home.exists("flash/" + QString::number(id) + ".swf"));
    }
}

TEST_F(GameDownloadTest, OnlyAFlashMovieIsKeptAsTheGame)
{
    struct Case {
        QString head;
        qint64 size;
        bool kept;
    };
    // FWS, CWS and ZWS heads are kept, even at 3 bytes. Case matters, and a two-letter head or
    // another file type is discarded.
    const QList<Case> cases{
        {"FWS", 4096, true}, {"CWS", 4096, true}, {"ZWS", 3, true},   {"fws", 4096, false},
        {"FW", 2, false},    {"CW", 4096, false}, {"GIF89a", 4096, false},
    };
    int id = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head.toStdString());
        view.captions.clear();
        events.ended = false;
        const QString file = "flash/" + QString::number(++id) + ".swf";
        download(game(QString::number(id), swfUrl(c.head, c.size)));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(home.exists(file), c.kept);
        EXPECT_EQ(view.captions.last(), c.kept ? "游戏下载完毕!" : "游戏下载失败!");
        // Neither outcome leaves a .part file behind in flash/.
        EXPECT_EQ(filesIn(home.file("flash")).filter(".part"), QStringList{});
    }
}

TEST_F(GameDownloadTest, AGameThatAppearedDuringARefusedDownloadIsKept)
{
    // The slow body is the bare pattern, which is no Flash movie.
    download(game("40", portal->url("test/slow?size=20000&ms=50&x=.swf")));
    // Waits for the first byte, so that the file appears while the transfer is running.
    ASSERT_TRUE(events.waitForBytes(1));
    home.write("flash/40.swf", "FWS earlier copy");
    ASSERT_TRUE(waitForEnd());
    // The refused body neither replaces nor removes the copy that appeared in the meantime.
    EXPECT_EQ(home.read("flash/40.swf"), "FWS earlier copy");
    EXPECT_EQ(view.captions.mid(view.captions.size() - 2), (QStringList{"下载出错： 未知错误!", "游戏下载失败!"}));
}

TEST_F(GameDownloadTest, AFlashFolderThatCannotBeMadeEndsInASaveError)
{
    // A plain file named flash takes the place of the folder.
    home.write("flash", "a file where the folder should be");
    download(game("3", portal->url("files/g.swf")));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(view.captions.mid(view.captions.size() - 2), (QStringList{"下载出错： 文件保存错误!", "游戏下载失败!"}));
    // The record is written before the save fails, and it stays.
    EXPECT_EQ(firstRecord(), "n|3|3|1");
}

TEST_F(GameDownloadTest, ADiskThatFillsUpOrIsReadOnlyEndsInASaveErrorAndKeepsNothing)
{
    SmallDisk disk;
    // The test is skipped where the small disk cannot be mounted.
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    Settings settings(programFolder());
    StartUp(programFolder(), settings);
    Records diskRecords{programPath("app")};
    DownloadTransfer diskDl{network};
    TransferEvents diskEvents{diskDl};
    FakeView diskView;
    std::optional<Record> diskGame;
    // This test builds its own flow and its collaborators instead of using the fixture's.
    GameDownload diskFlow{diskDl, network, diskView, diskRecords, programFolder(), [&diskGame] { return diskGame; }};
    const auto downloadOnDisk = [&](const QString &id) {
        diskEvents.ended = false;
        // A 1500 KiB movie, so that it takes far more room than a small game.
        diskGame = game(id, swfUrl("FWS", 1500 * 1024), "big");
        diskFlow.downloadTool();
        return diskEvents.waitForEnd();
    };
    const QStringList saveError{"下载出错： 文件保存错误!", "游戏下载失败!"};

    disk.fill(600 * 1024); // the game does not fit
    ASSERT_TRUE(downloadOnDisk("77"));
    EXPECT_EQ(diskView.captions.mid(diskView.captions.size() - 2), saveError);
    // The part file is gone, and with it the space it took.
    EXPECT_EQ(QDir(disk.file("flash")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_GT(disk.freeBytes(), 500 * 1024);
    // The record made at the start survives the failed save.
    EXPECT_TRUE(disk.snapshot().value("app/date_d.dat").startsWith("big|77|77|1\r\n"));

    disk.freeSpace();
    const auto before = disk.snapshot();
    // With the disk read-only nothing changes, not even the records file, so the snapshot still
    // matches.
    ASSERT_TRUE(disk.setReadOnly(true));
    ASSERT_TRUE(downloadOnDisk("78"));
    EXPECT_EQ(diskView.captions.mid(diskView.captions.size() - 2), saveError);
    EXPECT_EQ(disk.snapshot(), before);
    ASSERT_TRUE(disk.setReadOnly(false));
}

TEST_F(GameDownloadTest, StoppingEndsTheDownloadAndAllowsANewOneAtOnce)
{
    download(game("20", portal->url("test/slow?size=400000&ms=100&x=.swf")));
    // Waits until bytes flow, so that the stop hits a running transfer.
    ASSERT_TRUE(events.waitForBytes(1));
    EXPECT_TRUE(view.progressShown);
    // Stopping acts at once: the caption, the hidden progress and the idle state are checked with
    // no wait.
    flow.stop();
    EXPECT_EQ(view.captions.last(), "下载被终止!");
    EXPECT_FALSE(view.progressShown);
    EXPECT_FALSE(flow.isDownloading());
    EXPECT_FALSE(home.exists("flash/20.swf"));

    events.ended = false;
    download(game("21", swfUrl()));
    // No busy balloon appears, because the stopped download no longer blocks the tool.
    EXPECT_TRUE(view.balloons.isEmpty());
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(home.exists("flash/21.swf"));
}

TEST_F(GameDownloadTest, UnknownSizeShowsZeroBytesAndZeroPercent)
{
    // chunked=1 serves the body without a length, so the size is unknown.
    download(game("30", portal->url("test/bytes?size=5000&chunked=1&head=FWS&x=.swf")));
    ASSERT_TRUE(waitForEnd());
    // The size reads 0b and the percent stays 0%, yet the file arrives whole.
    EXPECT_TRUE(view.captions.contains(" 大小：0b"));
    EXPECT_EQ(view.percents.last(), "0%");
    EXPECT_EQ(home.read("flash/30.swf"), swfBody(5000));
}

// Where a request of the game's page is kept, if at all: below the movie's folder only, and
// never under a name that leaves the game's own folder.
TEST(GameFilePlaces, OnlyFilesBelowTheMoviesFolderAreKeptAndNoneLeavesIt)
{
    // The movie's folder is /g/ on host h, port 8; its query plays no part.
    const QUrl movie("http://h:8/g/m.swf?v=1");
    struct Case {
        const char *requested;
        RequestKind kind;
        const char *kept;
    };
    // Only requests with the same scheme, host and port, strictly below /g/, are GameFile, with
    // the kept path percent-decoded and the query dropped. The movie itself and anything outside
    // the folder is Elsewhere. Dot segments in any spelling, encoded slashes or backslashes, empty
    // segments, a trailing slash and NUL are Unsafe with no kept path.
    const Case cases[] = {
        {"http://h:8/g/a.swf", RequestKind::GameFile, "a.swf"},
        {"http://h:8/g/sub/b%20c.xml?x=1", RequestKind::GameFile, "sub/b c.xml"},
        {"http://h:8/g/%E6%B5%8B.mp3", RequestKind::GameFile, "测.mp3"},
        {"http://h:8/g/m.swf", RequestKind::Elsewhere, ""},
        {"http://h:8/a.swf", RequestKind::Elsewhere, ""},
        {"http://h:8/gx/a.swf", RequestKind::Elsewhere, ""},
        {"http://other:8/g/a.swf", RequestKind::Elsewhere, ""},
        {"http://h:9/g/a.swf", RequestKind::Elsewhere, ""},
        {"https://h:8/g/a.swf", RequestKind::Elsewhere, ""},
        {"file:///g/a.swf", RequestKind::Elsewhere, ""},
        {"http://h:8/g/../../etc/passwd", RequestKind::Unsafe, ""},
        {"http://h:8/g/%2e%2e/%2E%2E/etc/passwd", RequestKind::Unsafe, ""},
        {"http://h:8/g/..%2f..%2fescape", RequestKind::Unsafe, ""},
        {"http://h:8/g/%2Fetc%2Fpasswd", RequestKind::Unsafe, ""},
        {"http://h:8/g/a%5c..%5c..%5cb", RequestKind::Unsafe, ""},
        {"http://h:8/g/a//b", RequestKind::Unsafe, ""},
        {"http://h:8/g/sub/", RequestKind::Unsafe, ""},
        {"http://h:8/g/a%00b", RequestKind::Unsafe, ""},
        {"http://h:8/g/./a", RequestKind::Unsafe, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requested);
        const RequestPlace place = placeOfRequest(movie, QUrl(c.requested));
        EXPECT_EQ(place.kind, c.kind);
        EXPECT_EQ(place.keptPath, QString::fromUtf8(c.kept));
    }
    // A name of 1100 characters below the folder is Unsafe as well.
    EXPECT_EQ(placeOfRequest(movie, QUrl("http://h:8/g/" + QString(1100, 'a'))).kind, RequestKind::Unsafe);

    // The local player page asks the game's folder: the same file on the portal.
    EXPECT_EQ(portalAddressOf(movie, "/p/flash/7", QUrl("file:///p/flash/7/sub/a%20b.swf")),
              QUrl("http://h:8/g/sub/a%20b.swf"));
    // The movie file itself maps to no address, and neither does folder 70, which only shares the
    // prefix 7.
    EXPECT_EQ(portalAddressOf(movie, "/p/flash/7", QUrl("file:///p/flash/7.swf")), QUrl());
    EXPECT_EQ(portalAddressOf(movie, "/p/flash/7", QUrl("file:///p/flash/70/a.swf")), QUrl());
}

// The files a game loaded from the portal, downloaded with it: rows of what the game loaded,
// the bounds, and what the download leaves in flash/.
TEST_F(GameDownloadTest, TheFilesAGameLoadedComeWithItOrTheDownloadFailsAndKeepsNothing)
{
    // Each game a movie of its own, each noted apart.
    const auto movie = [](const QString &id) { return portal->url("files/m" + id + ".swf?head=FWS&x=.swf"); };
    const auto file = [](const QString &name) { return portal->url("files/" + name); };
    struct Case {
        const char *what;
        QStringList loaded;
        int maxFiles;
        qint64 maxBytes;
        QString lastCaption;
        QStringList kept; // in flash/<id>/, besides the movie flash/<id>.swf
    };
    const QString failed = "游戏下载失败!", done = "游戏下载完毕!";
    // A duplicate a.swf is kept once; 600 + 600 bytes exceed 1000 and fail the download; a bound
    // of one file keeps the first noted file, and the download still succeeds.
    const Case cases[] = {
        {"files come along", {file("a.swf?size=100"), file("b.swf?size=200"), file("a.swf?again")},
         kMaxGameFiles, kMaxGameFilesBytes, done, {"a.swf", "b.swf"}},
        {"a missing file fails it all", {file("a.swf?size=100"), file("missing.xml")},
         kMaxGameFiles, kMaxGameFilesBytes, failed, {}},
        {"more bytes than allowed fail it all", {file("a.swf?size=600"), file("b.swf?size=600")},
         kMaxGameFiles, 1000, failed, {}},
        {"files past the count are not kept", {file("a.swf?size=100"), file("b.swf?size=100")},
         1, kMaxGameFilesBytes, done, {"a.swf"}},
        {"pages, other folders and escapes are not the game's",
         {portal->url("flash.htm"), portal->url("games/1001.swf"), portal->url("files/..%2fescape.swf"),
          portal->url("files/%2e%2e/escape.swf")},
         kMaxGameFiles, kMaxGameFilesBytes, done, {}},
    };
    int id = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString gameId = QString::number(++id);
        current = game(gameId, movie(gameId));
        // Bounds are set again for each case, before its requests are noted.
        flow.setFileBounds(c.maxFiles, c.maxBytes);
        // The requests noted before the tool is pressed are the files the download brings along.
        for (const QString &url : c.loaded)
            flow.noteRequest(QUrl(url));
        flow.downloadTool();
        // Waits up to 15 seconds for the flow to go idle.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !flow.isDownloading(); }, 15000));
        EXPECT_EQ(view.captions.last(), c.lastCaption);
        EXPECT_EQ(home.exists("flash/" + gameId + ".swf"), c.lastCaption == done);
        QStringList kept = filesIn(home.file("flash/" + gameId));
        kept.sort();
        EXPECT_EQ(kept, c.kept);
        // Of this game in flash/: the movie and its folder when kept; no staging folder, no
        // part file; and nothing escaped.
        QStringList expected;
        if (c.lastCaption == done)
            expected << gameId + ".swf";
        if (!c.kept.isEmpty())
            expected << gameId;
        // Matches entries that begin with the id, optionally after a dot, so a hidden staging
        // entry of this game counts too; \b keeps 301 from matching 3010.
        QStringList entries = filesIn(home.file("flash")).filter(QRegularExpression("^\\.?" + gameId + "\\b"));
        entries.sort();
        expected.sort();
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(filesIn(home.file("flash")).filter("escape"), QStringList{});
    }
    // a.swf holds the 100 bytes of the first note; the later a.swf?again did not replace it.
    EXPECT_EQ(home.read("flash/301/a.swf"), servedPattern(100));

    // A downloaded game still playing from the portal keeps what it loads later.
    current = game("301", movie("301"));
    // Noted after the download, while game 301 is still current, the file is fetched straight into
    // flash/301.
    flow.noteRequest(QUrl(file("later.swf?size=50")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return home.read("flash/301/later.swf") == servedPattern(50); }, 15000));
    // Played from flash/, it asks its folder for a file that is not there: kept for the next play.
    flow.noteRequest(QUrl::fromLocalFile(home.file("flash/301/gone.swf")));
    // The local path maps to the portal's folder, and files/gone.swf with no size comes back as
    // 4096 bytes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return home.read("flash/301/gone.swf") == servedPattern(4096); }, 15000));
}

} // namespace
