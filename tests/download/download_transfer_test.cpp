/*
 * Runs DownloadTransfer against a suite-wide local test server and records its signals to check
 * each outcome. A successful transfer raises DLConnected, DLMIMEType, DLFileSize and
 * DLBeginDownload, then DLProgress, then DLComplete with the byte count. Failures raise DLError
 * with a code (1, 2, 3, 4 or 99 in the cases here), followed by DLComplete with 0, while a cancel
 * raises DLCanceled and nothing after it. Data goes to a hidden .part file beside the destination
 * and replaces it at the end, so the tests check the folder for leftovers after every path. start
 * sets the URL and folder/a.swf and asserts that BeginDownload accepted them.
 */
#include "download/download_transfer.h"

#include "portal_process.h"
#include "transfer_events.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QFile>
#include <QNetworkAccessManager>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

class DownloadTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { portal = std::make_unique<PortalProcess>(); }
    static void TearDownTestSuite() { portal.reset(); }

    // Starts `relative` on the test portal into folder/a.swf.
    void start(const QString &relative)
    {
        transfer.setFileURL(portal->url(relative));
        transfer.setSaveFilePath(folder.filePath("a.swf"));
        ASSERT_TRUE(transfer.BeginDownload());
    }
    QByteArray saved(const QString &name) const
    {
        QFile file(folder.filePath(name));
        // A missing file reads as a marker that no served pattern can equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static std::unique_ptr<PortalProcess> portal;
    QTemporaryDir folder;
    QNetworkAccessManager network;
    DownloadTransfer transfer{network};
    TransferEvents events{transfer};
};
std::unique_ptr<PortalProcess> DownloadTransferTest::portal;

TEST_F(DownloadTransferTest, SavesTheServedBytesAndRaisesTheStagesInOrder)
{
    const qint64 size = 3 * 1024 * 1024 + 17;
    // The file is flushed apart from the window's thread; completion must wait for its rename.
    QByteArray atCompletion;
    QStringList filesAtCompletion;
    // Snapshotting the file and folder inside the handler proves the rename had already finished
    // when DLComplete fired.
    QObject::connect(&transfer, &DownloadTransfer::DLComplete, [&] {
        atCompletion = saved("a.swf");
        filesAtCompletion = filesIn(folder.path());
    });
    start(QString("test/bytes?size=%1").arg(size));
    ASSERT_TRUE(events.waitForEnd());

    EXPECT_TRUE(atCompletion == servedPattern(size)) << atCompletion.size() << " bytes";
    EXPECT_EQ(filesAtCompletion, QStringList{"a.swf"});
    EXPECT_EQ(saved("a.swf"), servedPattern(size));
    EXPECT_EQ(filesIn(folder.path()), QStringList{"a.swf"});
    ASSERT_GE(events.names.size(), 6);
    EXPECT_EQ(events.names.mid(0, 4), (QStringList{"DLConnected", "DLMIMEType", "DLFileSize", "DLBeginDownload"}));
    EXPECT_EQ(events.names.last(), "DLComplete");
    // Every event beyond the four stages and DLComplete is a progress event.
    EXPECT_EQ(events.names.count("DLProgress"), events.names.size() - 5);
    EXPECT_EQ(events.mimeTypes, QStringList{"application/octet-stream"});
    EXPECT_EQ(events.fileSizes, QList<qint64>{size});
    EXPECT_EQ(events.completions, QList<qint64>{size});
    // Percent is a fraction, 1.0 at the end, not 100.
    EXPECT_FLOAT_EQ(events.percents.last(), 1.0f);
    EXPECT_EQ(events.totals.last(), size);
    EXPECT_EQ(transfer.BytesRead(), size);
    EXPECT_EQ(transfer.FileSize(), size);
    EXPECT_EQ(transfer.ConnectionAddress(), "127.0.0.1");
    EXPECT_FALSE(transfer.Downloading());
}

TEST_F(DownloadTransferTest, WithoutAnnouncedSizePercentStaysZeroWhileBytesGrow)
{
    const qint64 size = 1024 * 1024 + 5;
    // A chunked reply announces no size, so DLFileSize reports 0 and each progress event has a
    // zero percent and total, while bytes read never fall.
    start(QString("test/bytes?size=%1&chunked=1").arg(size));
    ASSERT_TRUE(events.waitForEnd());

    EXPECT_EQ(saved("a.swf"), servedPattern(size));
    EXPECT_EQ(events.fileSizes, QList<qint64>{0});
    ASSERT_GE(events.bytesRead.size(), 2);
    for (int i = 0; i < events.percents.size(); ++i) {
        EXPECT_EQ(events.percents[i], 0.0f);
        EXPECT_EQ(events.totals[i], 0);
        if (i > 0) {
            EXPECT_GE(events.bytesRead[i], events.bytesRead[i - 1]);
        }
    }
    EXPECT_EQ(events.bytesRead.last(), size);
    EXPECT_EQ(events.completions, QList<qint64>{size});
}

TEST_F(DownloadTransferTest, RefusedRedirectFailsWithCodeTwoAndWritesNothing)
{
    start("test/redirect?to=/files/b.swf");
    ASSERT_TRUE(events.waitForEnd());

    const QString target = portal->url("files/b.swf");
    EXPECT_EQ(events.names, (QStringList{"DLConnected", "DLError", "DLComplete"}));
    // Code 2 is a refused redirect; its text and RedirectFile give the absolute target, not the
    // relative path the server sent.
    EXPECT_EQ(events.errorCodes, QList<int>{2});
    EXPECT_EQ(events.errorTexts, QStringList{"Redirected to " + target});
    EXPECT_EQ(events.completions, QList<qint64>{0});
    EXPECT_EQ(transfer.RedirectFile(), target);
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

TEST_F(DownloadTransferTest, FollowedRedirectSavesUnderTheTargetsName)
{
    // When redirects are followed, the saved name comes from the target, so the file is b.swf, not
    // the a.swf given.
    transfer.setFailOnRedirect(false);
    start("test/redirect?to=/files/b.swf");
    ASSERT_TRUE(events.waitForEnd());

    EXPECT_EQ(events.redirects, QStringList{portal->url("files/b.swf")});
    EXPECT_EQ(events.mimeTypes, QStringList{"application/x-shockwave-flash"});
    EXPECT_EQ(events.completions, QList<qint64>{4096});
    EXPECT_EQ(filesIn(folder.path()), QStringList{"b.swf"});
    EXPECT_EQ(transfer.SaveFileName(), folder.filePath("b.swf"));
}

TEST_F(DownloadTransferTest, FailuresLeaveNoFileAndNoTemporaryFile)
{
    struct Case {
        const char *route;
        int code;
        const char *text;
        qint64 byteLimit = -1;
    };
    // With a limit of 4096, a 4097-byte body fails whether its size is announced or only reached
    // while chunks arrive.
    const char overLimit[] = "The body is larger than the limit of 4096 bytes";
    const Case cases[] = {
        {"test/zero", 3, "Zero bytes retrieved"},
        {"test/status?code=404", 99, "HTTP 404 Not Found"},
        {"test/status?code=500", 99, "HTTP 500 Internal Server Error"},
        {"test/abort?size=400000&after=200000", 99, ""},
        {"test/bytes?size=4097", 99, overLimit, 4096},            // announced
        {"test/bytes?size=300000&chunked=1", 99, overLimit, 4096}, // found while it arrives
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        // One transfer serves every case, so each case sets its own limit (-1 where the case gives
        // none) and gets its own recorder.
        transfer.setByteLimit(c.byteLimit);
        TransferEvents one(transfer);
        start(c.route);
        ASSERT_TRUE(one.waitForEnd());
        EXPECT_EQ(one.errorCodes, QList<int>{c.code});
        // The abort case's text comes from the network layer, so only its code is checked.
        if (*c.text) {
            EXPECT_EQ(one.errorTexts.value(0), c.text);
        }
        // Whatever happened before, each failure ends with DLError and then DLComplete.
        EXPECT_EQ(one.names.mid(one.names.size() - 2), (QStringList{"DLError", "DLComplete"}));
        EXPECT_EQ(one.completions, QList<qint64>{0});
        EXPECT_EQ(transfer.Percent(), 0.0f);
        EXPECT_TRUE(filesIn(folder.path()).isEmpty()) << filesIn(folder.path()).join(",").toStdString();
    }
}

TEST_F(DownloadTransferTest, StallPastTheTimeoutFailsAndCleansUp)
{
    // The server sends half the body and then stops, and 400 ms without data must end the
    // transfer.
    transfer.setStallTimeout(400);
    QElapsedTimer clock;
    clock.start();
    start("test/stall?size=400000&after=200000");
    ASSERT_TRUE(events.waitForBytes(200000));
    // Until the last byte the data lives in a temporary file beside the destination.
    const QStringList during = filesIn(folder.path());
    ASSERT_EQ(during.size(), 1);
    // The temporary name is the destination's name with a leading dot, then any middle part, then
    // .part.
    EXPECT_TRUE(during.first().startsWith(".a.swf.") && during.first().endsWith(".part")) << during.first().toStdString();
    ASSERT_TRUE(events.waitForEnd());

    // Finishing well under 5 s shows the 400 ms timeout ended the transfer rather than a longer
    // wait.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(events.errorCodes, QList<int>{99});
    // The last progress keeps the 200000 bytes received, while completion reports 0.
    EXPECT_EQ(events.bytesRead.last(), 200000);
    EXPECT_EQ(events.completions, QList<qint64>{0});
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

TEST_F(DownloadTransferTest, SlowButSteadyTransferIsNoStall)
{
    transfer.setStallTimeout(400);
    // Each 150 ms gap is shorter than the 400 ms timeout, so the transfer may take longer overall
    // as long as data keeps coming.
    start("test/slow?size=20480&ms=150");
    ASSERT_TRUE(events.waitForEnd());
    EXPECT_EQ(events.completions, QList<qint64>{20480});
}

TEST_F(DownloadTransferTest, CancelMidwayRaisesOnlyDLCanceledAndLeavesNothing)
{
    start("test/slow?size=400000&ms=100");
    ASSERT_TRUE(events.waitForBytes(1));
    transfer.CancelDownload();
    // DLCanceled is already recorded when CancelDownload returns, with no wait.
    EXPECT_EQ(events.names.last(), "DLCanceled");
    EXPECT_FALSE(transfer.Downloading());
    EXPECT_EQ(transfer.Percent(), 0.0f);

    // Clearing ended and then waiting 600 ms, a wait expected to run out, catches any late
    // completion or progress.
    events.ended = false;
    events.waitForEnd(600); // nothing more may arrive
    EXPECT_EQ(events.names.count("DLCanceled"), 1);
    EXPECT_TRUE(events.completions.isEmpty());
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());

    transfer.CancelDownload(); // idle: nothing
    EXPECT_EQ(events.names.count("DLCanceled"), 1);
}

TEST_F(DownloadTransferTest, SecondBeginDuringADownloadIsRefusedAndLeavesTheFirstAlone)
{
    start("test/slow?size=12288&ms=100");
    // Setting the URL to itself mimics a second press with the same settings; the refused begin
    // must not disturb the running transfer.
    transfer.setFileURL(transfer.FileURL()); // same settings, as a second press would leave them
    EXPECT_FALSE(transfer.BeginDownload());
    ASSERT_TRUE(events.waitForEnd());
    EXPECT_EQ(events.completions, QList<qint64>{12288});
    EXPECT_EQ(saved("a.swf"), servedPattern(12288));
}

TEST_F(DownloadTransferTest, WaitingBeginReportsWhetherTheFileWasSaved)
{
    transfer.setSaveFilePath(folder.filePath("a.swf"));
    transfer.setFileURL(portal->url("test/bytes?size=70000"));
    // With true, BeginDownload waits for the end and returns whether the file was saved, so
    // DLComplete is already last when it returns.
    EXPECT_TRUE(transfer.BeginDownload(true));
    EXPECT_EQ(events.names.last(), "DLComplete");
    EXPECT_EQ(saved("a.swf"), servedPattern(70000));

    transfer.setSaveFilePath(folder.filePath("b.swf"));
    transfer.setFileURL(portal->url("test/status?code=404"));
    // A 404 makes the waiting begin return false and complete with 0.
    EXPECT_FALSE(transfer.BeginDownload(true));
    EXPECT_EQ(events.completions.last(), 0);
}

TEST_F(DownloadTransferTest, AnAddressThatCannotBeFetchedFailsAtOnceWithCodeOne)
{
    int shownNumber = 0;
    // startFailed carries the number shown in the error box, and that number must be non-zero.
    QObject::connect(&transfer, &DownloadTransfer::startFailed, [&](int number, const QString &) { shownNumber = number; });
    transfer.setSaveFilePath(folder.filePath("a.swf"));
    // An ftp address cannot be fetched, so it fails inside BeginDownload with code 1. Later
    // network failures, by contrast, come as 99 after an accepted begin.
    transfer.setFileURL("ftp://127.0.0.1/a.swf");
    EXPECT_FALSE(transfer.BeginDownload());
    EXPECT_EQ(events.names, (QStringList{"DLError", "DLComplete"}));
    EXPECT_EQ(events.errorCodes, QList<int>{1});
    EXPECT_NE(shownNumber, 0);
    EXPECT_FALSE(transfer.Downloading());

    // The control is idle again and can be started.
    transfer.setFileURL(portal->url("test/bytes?size=10"));
    EXPECT_TRUE(transfer.BeginDownload(true));
}

TEST_F(DownloadTransferTest, UnwritableDestinationIsCodeFourNamingTheFile)
{
    // The folder does not exist, yet the start is accepted; the failure arrives later as code 4,
    // with the destination in brackets at the end of the text.
    const QString missing = folder.filePath("no/such/a.swf");
    transfer.setFileURL(portal->url("test/bytes?size=100"));
    transfer.setSaveFilePath(missing);
    ASSERT_TRUE(transfer.BeginDownload());
    ASSERT_TRUE(events.waitForEnd());
    EXPECT_EQ(events.errorCodes, QList<int>{4});
    EXPECT_TRUE(events.errorTexts.value(0).endsWith(" [" + missing + "]"));
    EXPECT_EQ(events.completions, QList<qint64>{0});
}

TEST_F(DownloadTransferTest, ReplacesALongerExistingFileWholly)
{
    QFile old(folder.filePath("a.swf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is longer than the new body, so leftover bytes would show if it were written
    // over in place rather than replaced.
    old.write(QByteArray(9000, 'x'));
    old.close();
    start("test/bytes?size=100");
    ASSERT_TRUE(events.waitForEnd());
    EXPECT_EQ(saved("a.swf"), servedPattern(100));
}

TEST_F(DownloadTransferTest, ACancelWhileTheFileIsFlushedKeepsTheOldFile)
{
    QFile old(folder.filePath("a.swf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const qint64 size = 2 * 1024 * 1024;
    // Posted when the last byte is in, so it runs before the flush can report back.
    QObject::connect(&transfer, &DownloadTransfer::DLProgress, [&](float, qint64 read, qint64) {
        if (read == size)
            QTimer::singleShot(0, &transfer, [&] { transfer.CancelDownload(); });
    });
    start(QString("test/bytes?size=%1").arg(size));
    // The cancel lands between the last byte and the rename, so the run ends in DLCanceled.
    ASSERT_TRUE(events.waitForEnd());
    events.ended = false;
    events.waitForEnd(600); // nothing more may arrive

    EXPECT_EQ(events.names.last(), "DLCanceled");
    EXPECT_TRUE(events.completions.isEmpty());
    // No rename happened, so the old content stays and the .part file is gone.
    EXPECT_EQ(saved("a.swf"), "old");
    EXPECT_EQ(filesIn(folder.path()), QStringList{"a.swf"});
}

TEST_F(DownloadTransferTest, AFailedRenameIsCodeFourAndLeavesNoTemporaryFile)
{
    // A file cannot be renamed over a folder.
    ASSERT_TRUE(QDir(folder.path()).mkpath("a.swf/inside"));
    start("test/bytes?size=5000");
    ASSERT_TRUE(events.waitForEnd());

    // The rename onto the folder fails as code 4 naming the destination, and the folder and its
    // contents are untouched.
    EXPECT_EQ(events.errorCodes, QList<int>{4});
    EXPECT_TRUE(events.errorTexts.value(0).endsWith(" [" + folder.filePath("a.swf") + "]"));
    EXPECT_EQ(events.completions, QList<qint64>{0});
    EXPECT_EQ(filesIn(folder.path()), QStringList{"a.swf"});
    EXPECT_TRUE(QFileInfo(folder.filePath("a.swf/inside")).isDir());
}

TEST_F(DownloadTransferTest, RefusedConnectionIsCode99)
{
    // Listening and then closing gives a local port with nothing behind it, so the connection is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    transfer.setFileURL(QString("http://127.0.0.1:%1/a.swf").arg(port));
    transfer.setSaveFilePath(folder.filePath("a.swf"));
    ASSERT_TRUE(transfer.BeginDownload());
    ASSERT_TRUE(events.waitForEnd());
    // Unlike the ftp case, a refused connection is accepted at begin and fails later as 99.
    EXPECT_EQ(events.errorCodes, QList<int>{99});
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

} // namespace
