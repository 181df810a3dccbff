// Real third-party movies (the corpus, tests/corpus/SOURCES) played the way a player does:
// clicked on a portal page, then downloaded and played again from flash/ without the portal.
#include "main_window_fixture.h"

#include "pane_driver.h"
#include "portal_process.h"
#include "temp_home.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

struct RealGame {
    const char *id;
    const char *movie; // under the portal's games/corpus/
    const char *loads; // the file the movie loads by a relative address, or nullptr
    bool moving = false; // a game's title scene animates: judged by its colours, not its pixels

    QString folder() const { return QString(movie).section('/', 0, -2); }
    std::string name() const { return folder().section('/', -1).toStdString(); }
};

void PrintTo(const RealGame &game, std::ostream *out) { *out << game.name(); }

class RealGames : public MainWindowTest, public ::testing::WithParamInterface<RealGame> {
protected:
    void SetUp() override
    {
        if (!QFile::exists(builtGame(QString("corpus/") + GetParam().movie)))
            GTEST_SKIP() << "no real-content corpus in this build (GAMEBOX_CORPUS_DIR, tests/corpus/SOURCES)";
        MainWindowTest::SetUp();
    }

    // Waits until the game pane shows a drawn stage that holds still for a second, or for a
    // moving scene keeps its colours (so that a page still being replaced cannot pass for the
    // game), and returns it; a stage that stays blank or of one colour fails.
    QImage drawnStage(bool moving)
    {
        QImage earlier = pane("Web2")->grabImage(), now;
        QElapsedTimer clock;
        clock.start();
        const bool drawn = waitUntil([&] {
            if (clock.elapsed() < 1000)
                return false;
            clock.restart();
            now = pane("Web2")->grabImage();
            const bool held = stageContent(now).drawn() &&
                              (moving ? sharedColours(earlier, now) > 0.95 : changedShare(earlier, now) < 0.002);
            earlier = now;
            return held;
        }, 30000);
        const StageContent content = stageContent(now);
        EXPECT_TRUE(drawn) << content.colours << " colours, " << content.otherShare
                           << " of the stage not of the two most common";
        return now;
    }

    bool portalServedCorpus(const QString &file) const { return portalWasAsked("/games/corpus/" + file); }
};

TEST_P(RealGames, DrawsFromThePortalAndFromFlashFolder)
{
    const RealGame game = GetParam();
    const QString id = game.id;
    openWindow();
    pane("Web1")->navigate(portalBase + "corpus.html");
    const QString link = "#frame-game-" + id;
    ASSERT_TRUE(waitUntil([&] { return runJs(*pane("Web1"), "!!document.querySelector('" + link + "')").toBool(); }));
    const QString linkText = runJs(*pane("Web1"), "document.querySelector('" + link + "').getAttribute('href')").toString();
    clickElement(*pane("Web1"), link);
    ASSERT_TRUE(waitUntil([&] { return pane("Web2")->address().startsWith(portalBase + "flash.htm?"); }));
    const QImage online = drawnStage(game.moving);
    if (game.loads) {
        EXPECT_TRUE(portalServedCorpus(game.folder() + "/" + game.loads)) << "the movie did not load its file";
    }

    QTest::mouseClick(tool(5), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return label("lblCount")->text() == "游戏下载完毕!"; }, 20000))
        << label("lblCount")->text().toStdString();
    portal().clearLog();
    pane("Web1")->navigate(linkText);
    ASSERT_TRUE(waitUntil([&] { return pane("Web2")->address() == home().file("app/flash.htm?" + id); }));
    const QImage local = drawnStage(game.moving);
    EXPECT_FALSE(portalServedCorpus(game.folder())) << "the downloaded game still played from the portal";
    // Played from the disk it shows what it showed online, the file it loads included.
    if (game.moving)
        EXPECT_GT(sharedColours(online, local), 0.8) << "the game draws differently from flash/";
    else
        EXPECT_LT(changedShare(online, local), 0.02) << "the game draws differently from flash/";
}

// Four ActionScript 1/2 and six ActionScript 3 test movies, three of them of two files; `draw`
// (BitmapData.draw) and `cube` (Stage3D) draw only where the engine offers WebGL. Then six
// released ActionScript 3 games.
INSTANTIATE_TEST_SUITE_P(Corpus, RealGames,
                         ::testing::Values(RealGame{"2001", "gradients/test.swf", nullptr},
                                           RealGame{"2002", "perlin/test.swf", nullptr},
                                           RealGame{"2003", "imports/test.swf", "right_eye.swf"},
                                           RealGame{"2004", "picture/test.swf", "target.png"},
                                           RealGame{"2011", "loader/test.swf", "loadable.swf"},
                                           RealGame{"2012", "bitmapfill/test.swf", nullptr},
                                           RealGame{"2013", "copychannel/test.swf", nullptr},
                                           RealGame{"2014", "tessellation/test.swf", nullptr},
                                           RealGame{"2015", "draw/test.swf", nullptr},
                                           RealGame{"2016", "cube/test.swf", nullptr},
                                           RealGame{"2021", "games/deepness/deepness.swf", nullptr, true},
                                           RealGame{"2022", "games/cloudie/cloudie.swf", nullptr, true},
                                           RealGame{"2023", "games/galaxus/galaxus.swf", nullptr, true},
                                           RealGame{"2024", "games/asteroidase/asteroidase.swf", nullptr, true},
                                           RealGame{"2025", "games/longshaft/longshaft.swf", nullptr, true},
                                           RealGame{"2026", "games/pixelagne/pixelagne.swf", nullptr, true}),
                         [](const ::testing::TestParamInfo<RealGame> &info) { return info.param.name(); });

} // namespace
