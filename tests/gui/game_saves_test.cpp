// A game's saves follow the game through the real client: the save-counter movie (a shared
// object "tamsa" counted up at every start, drawn as bars) keeps counting whichever copy of the
// game plays, from a player's copied-in .sol and from what the emulator kept before the client
// kept saves itself.
#include "main_window_fixture.h"

#include "base/program_folder.h"
#include "portal_process.h"
#include "pane_driver.h"
#include "records/local_game.h"
#include "saves/sol_file.h"
#include "settings/settings.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace {

// The bars the movie draws for its count (white, 24 × 40 at x = 20 + 36·i, y = 240 on its
// 400 × 300 stage), as the pane shows the stage, scaled to fit and centred.
int barsShown(const QImage &image)
{
    const double scale = std::min(image.width() / 400.0, image.height() / 300.0);
    const double left = (image.width() - 400 * scale) / 2, top = (image.height() - 300 * scale) / 2;
    int bars = 0;
    while (bars < 10 && qGray(image.pixel(int(left + (32 + bars * 36) * scale), int(top + 260 * scale))) > 220)
        ++bars;
    return bars;
}

// The count in the movie's .sol: its one value, an AMF0 number (8 bytes, big-endian) before
// the closing zero.
double savedCount(const QByteArray &sol)
{
    if (sol.size() < 10)
        return -1;
    double count;
    const quint64 bits = qFromBigEndian<quint64>(sol.constData() + sol.size() - 9);
    std::memcpy(&count, &bits, sizeof count);
    return count;
}

} // namespace

class GameSaves : public MainWindowTest {
protected:
    QString link(const QString &id, const QString &address) const { return "veloflash://" + id + "$$$" + address + "$$$saves"; }
    void play(const QString &link) { pane("Web1")->navigate(link); }
    void download()
    {
        QTest::mouseClick(tool(int(ToolSlot::Download)), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return label("lblCount")->text() == "游戏下载完毕!"; }, 30000))
            << label("lblCount")->text().toStdString();
    }
    // A new start of the client on a portal at another address.
    void restartWithPortal(const QString &base)
    {
        window.reset();
        context.reset();
        Settings(home().path()).write(Setting::Portal, base);
        context = std::make_unique<AppContext>(home().path(), installFolder());
        openWindow();
    }
};

TEST_F(GameSaves, TheCountGoesOnWhicheverCopyPlays)
{
    openWindow();
    QTemporaryDir dir;
    const QString ownMovie = dir.filePath("own saves.swf");
    ASSERT_TRUE(QFile::copy(builtGame("test-saves.swf"), ownMovie));
    const QString ownId = localGameFor(QFile::encodeName(ownMovie)).id;
    const QString movie = portal().url("games/test-saves.swf");
    const QString movedPortal = QString(portalBase).replace("127.0.0.1", "localhost");
    const QString moved = movedPortal + "games/test-saves.swf";

    // What the emulator kept in the (moved) portal page's storage before: two starts in a pane
    // that keeps no saves of its own.
    const auto playedBefore = [&] {
        BrowserPane before;
        before.resize(400, 300);
        before.show();
        // The first page of this host starts a renderer of its own and compiles the emulator
        // there: on a busy machine that alone took over 30 s.
        for (int count : {1, 2}) {
            before.navigate(movedPortal + "flash.htm?" + moved);
            ASSERT_TRUE(waitUntil([&] { return barsShown(before.grabImage()) == count; }, 90000))
                << "the page before the client's saves never showed count " << count;
        }
    };
    // The player copies another game's save over this one's while the client runs.
    const auto copyIn = [&] {
        ASSERT_TRUE(QFile::remove(home().file("saves/1033/tamsa.sol")));
        ASSERT_TRUE(QFile::copy(home().file("saves/1031/tamsa.sol"), home().file("saves/1033/tamsa.sol")));
    };
    using Step = std::pair<std::function<void()>, int>; // what the player does, the count then shown
    const struct {
        const char *name;
        QString id;
        std::vector<Step> steps;
    } cases[] = {
        {"portal twice then downloaded", "1031",
         {{[&] { play(link("1031", movie)); }, 1},
          {[&] { play(link("1031", movie)); }, 2},
          {[&] { download(); play(link("1031", "1031")); }, 3}}},
        {"own file then kept copy", ownId,
         {{[&] { window->openMovieFile(QFile::encodeName(ownMovie)); }, 1},
          {[&] { window->openMovieFile(QFile::encodeName(ownMovie)); }, 2},
          {[&] { download(); window->openMovieFile(QFile::encodeName(ownMovie)); }, 3}}},
        {"portal address changed", "1032",
         {{[&] { play(link("1032", movie)); }, 1},
          {[&] { restartWithPortal(movedPortal); play(link("1032", moved)); }, 2}}},
        {"a copied-in .sol", "1033",
         {{[&] { play(link("1033", moved)); }, 1}, {[&] { copyIn(); play(link("1033", moved)); }, 4}}},
        {"carried-over saves", "1034", {{[&] { playedBefore(); play(link("1034", moved)); }, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[act, count] : c.steps) {
            act();
            int shown = 0;
            EXPECT_TRUE(waitUntil([&] { return (shown = barsShown(pane("Web2")->grabImage())) == count; }, 30000))
                << "shows " << shown << " instead of " << count;
            // On the disk within the write delay, before the next start of that game.
            const QString file = "saves/" + c.id + "/tamsa.sol";
            EXPECT_TRUE(waitUntil([&] { return savedCount(home().read(file)) == count; }, 10000));
            EXPECT_EQ(checkSol(home().read(file)), SolFault::Ok);
        }
    }
}
