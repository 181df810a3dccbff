// A game's sound reaches the sound server, and the mute tool silences it: measured at the
// monitor of a private server's null output, which the whole test program plays to.
#include "main_window_fixture.h"

#include "pane_driver.h"
#include "portal_process.h"
#include "sound_server.h"

#include <QFile>
#include <QTest>

namespace {

struct SoundGame {
    const char *id;
    const char *folder; // under the portal's games/corpus/
};

void PrintTo(const SoundGame &game, std::ostream *out) { *out << game.folder; }

class GameSound : public MainWindowTest, public ::testing::WithParamInterface<SoundGame> {
protected:
    // Before any window: the web engine's audio finds its server when it first plays.
    static void SetUpTestSuite()
    {
        server = new SoundServer;
        refused = server->start();
    }
    static void TearDownTestSuite() { delete server; }

    void SetUp() override
    {
        if (!refused.isEmpty())
            GTEST_SKIP() << refused.toStdString();
        if (!QFile::exists(builtGame(QString("corpus/%1/test.swf").arg(GetParam().folder))))
            GTEST_SKIP() << "no real-content corpus in this build (GAMEBOX_CORPUS_DIR, tests/corpus/SOURCES)";
        MainWindowTest::SetUp();
    }

    // The loudest sample the output plays once act has run: until the game is heard (under
    // load its page and sound may take long to start), or over a fixed 7 s for a check that
    // nothing is heard; the movies sound within their first five seconds and again every five.
    double loudestAfter(const std::function<void()> &act, bool untilHeard)
    {
        server->startRecording();
        act();
        if (untilHeard)
            waitUntil([] { return server->loudestSoFar() > kHeard; }, 30000);
        else
            settleFor(7000);
        return server->stopRecording();
    }

    // Clicks the mute tool and waits for its face to show what the sound server reported: the
    // flip runs on a worker thread, so the server may not have it when the click returns.
    void clickMute(bool muted)
    {
        QTest::mouseClick(tool(2), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return tool(2)->toolTip() == (muted ? "取消" : "静音"); }))
            << "the sound server never reported the flip";
    }

    static constexpr double kHeard = 0.05;
    static SoundServer *server;
    static QString refused;
};

SoundServer *GameSound::server = nullptr;
QString GameSound::refused;

TEST_P(GameSound, ReachesTheSoundServerAndMuteSilencesIt)
{
    const SoundGame game = GetParam();
    openWindow();
    ASSERT_EQ(server->sinkMute(), "Mute: no");
    const QString link = QString("veloflash://%1$$$%2$$$%3")
                             .arg(game.id, portal().url(QString("games/corpus/%1/test.swf").arg(game.folder)), game.folder);
    EXPECT_GT(loudestAfter([&] { pane("Web1")->navigate(link); }, true), kHeard)
        << "the game's sound never reached the output";

    clickMute(true);
    EXPECT_EQ(server->sinkMute(), "Mute: yes");
    EXPECT_LT(loudestAfter([&] { QTest::mouseClick(tool(1), Qt::LeftButton); }, false), 0.001)
        << "muted, the game was heard";

    clickMute(false);
    EXPECT_EQ(server->sinkMute(), "Mute: no");
    EXPECT_GT(loudestAfter([&] { QTest::mouseClick(tool(1), Qt::LeftButton); }, true), kHeard)
        << "unmuted, the game stayed silent";
}

// An exported MP3 sound started by attachSound, and an MP3 file Sound.loadSound streams.
INSTANTIATE_TEST_SUITE_P(Corpus, GameSound,
                         ::testing::Values(SoundGame{"2005", "attachsound"}, SoundGame{"2006", "loadsound"}),
                         [](const ::testing::TestParamInfo<SoundGame> &info) { return std::string(info.param.folder); });

} // namespace
