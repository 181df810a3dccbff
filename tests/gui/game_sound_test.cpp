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

    // The loudest sample the output played over a few seconds, as a share of full scale. The
    // movies sound within the first five seconds and again every five.
    double loudestWhile(const std::function<void()> &act)
    {
        server->startRecording();
        act();
        settleFor(7000);
        return server->stopRecording();
    }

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
    EXPECT_GT(loudestWhile([&] { pane("Web1")->navigate(link); }), 0.05) << "the game's sound never reached the output";

    QTest::mouseClick(tool(2), Qt::LeftButton);
    EXPECT_EQ(server->sinkMute(), "Mute: yes");
    EXPECT_LT(loudestWhile([&] { QTest::mouseClick(tool(1), Qt::LeftButton); }), 0.001) << "muted, the game was heard";

    QTest::mouseClick(tool(2), Qt::LeftButton);
    EXPECT_EQ(server->sinkMute(), "Mute: no");
    EXPECT_GT(loudestWhile([&] { QTest::mouseClick(tool(1), Qt::LeftButton); }), 0.05) << "unmuted, the game stayed silent";
}

// An exported MP3 sound started by attachSound, and an MP3 file Sound.loadSound streams.
INSTANTIATE_TEST_SUITE_P(Corpus, GameSound,
                         ::testing::Values(SoundGame{"2005", "attachsound"}, SoundGame{"2006", "loadsound"}),
                         [](const ::testing::TestParamInfo<SoundGame> &info) { return std::string(info.param.folder); });

} // namespace
