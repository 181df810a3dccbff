/*
 * Drives the DownloadBar widget against a local test server and checks what it paints and shows.
 * The done fraction of its transfer is drawn in red over the palette's highlight colour, a failed
 * start shows a critical message box, and destroying the widget cancels without signals. One
 * PortalProcess serves the whole suite, created before the first test and released after the last.
 * Each test gets a fresh bar, temporary folder and event recorder.
 */
#include "download/download_bar.h"

#include "dialogs/message_box.h"
#include "portal_process.h"
#include "transfer_events.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class DownloadBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { portal = std::make_unique<PortalProcess>(); }
    static void TearDownTestSuite() { portal.reset(); }

    // A 100 × 10 bar makes a pixel's x equal to a percentage of the transfer, sampled on row 5.
    void SetUp() override { control.resize(100, 10); }
    void startInto(const QString &relative, const QString &name = "a.swf")
    {
        control.transfer().setFileURL(portal->url(relative));
        control.transfer().setSaveFilePath(folder.filePath(name));
        ASSERT_TRUE(control.transfer().BeginDownload());
    }
    QColor pixel(int x) { return control.grab().toImage().pixelColor(x, 5); }

    static std::unique_ptr<PortalProcess> portal;
    QTemporaryDir folder;
    QWidget strip;
    QNetworkAccessManager network;
    DownloadBar control{network, &strip};
    TransferEvents events{control.transfer()};
    const QColor blue = control.palette().color(QPalette::Highlight); // the strip's own colour
    const QColor red{192, 0, 0};
};
std::unique_ptr<PortalProcess> DownloadBarTest::portal;

TEST_F(DownloadBarTest, DrawsTheDoneFractionInRed)
{
    EXPECT_EQ(pixel(5), blue); // nothing done yet

    // The server pauses after 100000 of 200000 bytes, and the long timeout keeps that pause from
    // failing. The bar therefore stays half red, with x 20 below the half and x 80 above it.
    control.transfer().setStallTimeout(60000);
    startInto("test/stall?size=200000&after=100000");
    ASSERT_TRUE(events.waitForBytes(100000));
    EXPECT_EQ(pixel(20), red);
    EXPECT_EQ(pixel(80), blue);

    control.transfer().CancelDownload();
    // Cancelling drops the bar back to empty.
    EXPECT_EQ(pixel(20), blue);
}

TEST_F(DownloadBarTest, ASavedDownloadLeavesTheFullBar)
{
    startInto("test/bytes?size=5000");
    ASSERT_TRUE(events.waitForEnd());
    EXPECT_EQ(pixel(2), red);
    EXPECT_EQ(pixel(97), red);
}

TEST_F(DownloadBarTest, AStartThatFailsShowsACriticalBox)
{
    // Shown boxes are recorded, and the queued Ok answers the box in place of a user.
    MessageBox::clearShown();
    MessageBox::queueAnswer(QMessageBox::Ok);
    // A file: address cannot be fetched, so BeginDownload fails at once.
    control.transfer().setFileURL("file:///etc/passwd");
    control.transfer().setSaveFilePath(folder.filePath("a.swf"));
    EXPECT_FALSE(control.transfer().BeginDownload());

    ASSERT_EQ(MessageBox::shown().size(), 1u);
    const MessageBox::Shown &box = MessageBox::shown().front();
    EXPECT_TRUE(box.title.startsWith("bkDLControl Internal Error: "));
    // The number after the title's prefix must also open the text.
    const QString number = box.title.mid(QString("bkDLControl Internal Error: ").size());
    EXPECT_TRUE(box.text.startsWith("Error: " + number + "\n"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(events.names, (QStringList{"DLError", "DLComplete"})); // before the box
}

TEST_F(DownloadBarTest, DestroyingTheControlCancelsSilently)
{
    // Created with new so the test can delete it while the transfer is still running.
    auto *doomed = new DownloadBar(network, &strip);
    TransferEvents doomedEvents(doomed->transfer());
    doomed->transfer().setFileURL(portal->url("test/slow?size=400000&ms=100"));
    doomed->transfer().setSaveFilePath(folder.filePath("d.swf"));
    ASSERT_TRUE(doomed->transfer().BeginDownload());
    ASSERT_TRUE(doomedEvents.waitForBytes(1));
    const int before = int(doomedEvents.names.size());
    delete doomed;
    // The wait gives any late signal time to arrive; none may arrive, and no partial file may
    // remain.
    QTest::qWait(300);
    EXPECT_EQ(doomedEvents.names.size(), before);
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

} // namespace
