// The built client as a process: the files its first start leaves, and later starts that hand
// over to the running one and end, leaving one window.
#include "pane_driver.h"
#include "portal_process.h"
#include "settings/settings.h"
#include "records/local_game.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// Runs xdotool to list the visible windows titled exactly "Tamsa游戏盒", one id per output line; if
// xdotool cannot start or prints nothing within five seconds, the list is empty.
QStringList clientWindows()
{
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--name", "^Tamsa游戏盒$"});
    search.waitForFinished(5000);
    return QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Each test gets its own portal process, home folder and runtime folder, so clients started by one
// test can only find each other.
class PlayProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.isListening());
        // Written before any client starts, so every client of this test reads this portal's
        // address from the home folder.
        Settings(home.path()).write(Setting::Portal, portal.baseUrl());
        env.insert("TAMSA_HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path()); // the instance channel of this test only
    }
    void TearDown() override
    {
        // Kills every client started through start(), including those that already ended on their
        // own.
        for (auto &client : clients) {
            client->kill();
            client->waitForFinished(5000);
        }
    }
    // The unique_ptr keeps each QProcess at a fixed address while the vector grows, so references
    // such as `first` stay valid after twenty more starts; every client gets --from-test ahead of
    // the given arguments.
    QProcess &start(const QStringList &arguments = {}, const QString &folder = {})
    {
        clients.push_back(std::make_unique<QProcess>());
        QProcess &client = *clients.back();
        client.setProcessEnvironment(env);
        // The client's error output goes to the test's own, while its standard output stays
        // captured.
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setWorkingDirectory(folder);
        client.start(buildHome() + "/play", QStringList{"--from-test"} + arguments);
        EXPECT_TRUE(client.waitForStarted(5000));
        return client;
    }

    PortalProcess portal;
    TempHome home{true};
    QTemporaryDir runtime;
    // A copy of the system environment; a test may change it before calling start(), as the
    // first-start test does with TAMSA_HOME.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> clients;
};

} // namespace

TEST_F(PlayProcess, LaterStartsHandOverAndEndLeavingOneWindow)
{
    QProcess &first = start();
    // The second start must find a running client with a window, or it would become the first
    // instance itself instead of handing over.
    ASSERT_TRUE(waitUntil([] { return clientWindows().size() == 1; }, 30000)) << "the first client shows no window";

    QProcess &second = start();
    // A start that hands over is expected to end by itself, normally and with exit code 0.
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    std::vector<QProcess *> crowd;
    // Twenty starts at once, none waited for before the next, all competing to hand over to the
    // same running client.
    for (int i = 0; i < 20; ++i)
        crowd.push_back(&start());
    for (QProcess *client : crowd) {
        EXPECT_TRUE(client->waitForFinished(30000));
        EXPECT_EQ(client->exitCode(), 0);
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    // Each hand-over hides and shows the first window to bring it to the front.
    settleFor(1000);
    // Counted only after the pause, so a window that is briefly hidden cannot lower the count.
    EXPECT_EQ(clientWindows().size(), 1);
}

TEST_F(PlayProcess, ACrashedClientDoesNotBlockTheNextStart)
{
    QProcess &crashed = start();
    ASSERT_TRUE(waitUntil([] { return clientWindows().size() == 1; }, 30000));
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    crashed.waitForFinished(5000);
    ASSERT_TRUE(waitUntil([] { return clientWindows().empty(); }, 10000));

    QProcess &next = start();
    // Still running after three seconds means the next start became the running client rather than
    // handing over to the dead one.
    EXPECT_FALSE(next.waitForFinished(3000)) << "the next start ended instead of running";
    EXPECT_TRUE(waitUntil([] { return clientWindows().size() == 1; }, 30000));
}

TEST_F(PlayProcess, FirstStartLeavesSettingsRecordsAndPages)
{
    // A second, empty home with no portal setting from SetUp, so the client has to create
    // everything itself.
    TempHome fresh;
    env.insert("TAMSA_HOME", fresh.path());
    QProcess &client = start();
    ASSERT_TRUE(waitUntil([] { return clientWindows().size() == 1; }, 30000));
    EXPECT_EQ(client.state(), QProcess::Running);

    const Settings settings(fresh.path());
    EXPECT_EQ(settings.text(Setting::Name), "Tamsa游戏盒");
    EXPECT_FALSE(QStringList({"0", ""}).contains(settings.text(Setting::MachineId)));
    EXPECT_EQ(settings.text(Setting::SavedWidth), "13550");
    EXPECT_EQ(settings.text(Setting::Portal), "");
    // Each list holds only an empty line, "\r\n", until a game is recorded.
    for (const char *record : {"app/date_n.dat", "app/date_c.dat", "app/date_d.dat"})
        EXPECT_EQ(fresh.read(record), "\r\n") << record;
    for (const char *page : {"app/n.htm", "app/c.htm", "app/d.htm"})
        EXPECT_TRUE(fresh.read(page).endsWith("</html>\r\n")) << page;
    EXPECT_FALSE(fresh.exists("flash"));
}

TEST_F(PlayProcess, AStartLeavesThePlayersListsAsTheyWere)
{
    // A copy of the program whose own app/ holds the lists of its own runs, as build/gamebox
    // does after `make run`; TAMSA_HOME names the player's folder with the player's lists.
    QTemporaryDir installation;
    // The copy's owner may read and run it but not write it; ruffle is linked rather than copied.
    ASSERT_TRUE(QFile::copy(buildHome() + "/play", installation.filePath("play")));
    QFile::setPermissions(installation.filePath("play"), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(installation.filePath("app")));
    ASSERT_TRUE(QFile::link(buildHome() + "/app/ruffle", installation.filePath("app/ruffle")));
    QStringList lists;
    for (const char *kind : {"n", "c", "d"})
        lists << QString("app/date_%1.dat").arg(kind) << QString("app/%1.htm").arg(kind);
    for (const QString &file : lists) {
        QFile own(installation.filePath(file));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        // The copy's own lists are seeded with content that must never show up in the player's
        // lists.
        own.write(file.endsWith(".dat") ? "build's game|1|x|0\r\n" : "build's page");
    }
    home.write("app/date_c.dat", "player%27s%20favourite|7|games/7.swf|0\r\n");
    home.write("app/date_n.dat", "\r\n");
    home.write("app/date_d.dat", "\r\n");
    for (const char *page : {"app/n.htm", "app/c.htm", "app/d.htm"})
        home.write(page, QByteArray("player's page ") + page);
    home.write("flash/7.swf", "FWS player's game");
    QMap<QString, QByteArray> before;
    // flash/7.swf is included in the snapshot, so the player's downloaded game is checked byte for
    // byte along with the lists.
    for (const QString &file : lists + QStringList{"flash/7.swf"})
        before[file] = home.read(file);

    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started directly rather than through start(): no --from-test, and not added to clients, so
    // it is killed here.
    client.start(installation.filePath("play"), {});
    ASSERT_TRUE(waitUntil([] { return clientWindows().size() == 1; }, 30000));
    // Lets the client finish whatever it writes at start before it is killed and the files are
    // compared.
    settleFor(1000);
    client.kill();
    client.waitForFinished(5000);

    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(home.read(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(PlayProcess, AMovieOnTheCommandLinePlaysInANewOrTheRunningClient)
{
    // Named relative to the starting process's folder, which the running client does not share.
    QTemporaryDir movies;
    for (const char *name : {"first game.swf", "second game.swf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(GAMEBOX_GAMES_DIR "/1001.swf"), movies.filePath(name)));
    // True only when the game's line, ending "|1\r\n", is the first line of date_n.dat, that is,
    // the newest game played.
    const auto recorded = [&](const char *name) {
        const Record game = localGameFor(QFile::encodeName(movies.filePath(name)));
        return home.read("app/date_n.dat").startsWith((game.name + "|" + game.id + "|" + game.address + "|1\r\n").toUtf8());
    };
    QProcess &first = start({"first game.swf"}, movies.path());
    EXPECT_TRUE(waitUntil([&] { return recorded("first game.swf"); }, 30000)) << home.read("app/date_n.dat").constData();

    QProcess &second = start({"second game.swf"}, movies.path());
    // The second start names its movie relative to its own folder and must hand it over, then end
    // with exit code 0.
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return recorded("second game.swf"); }, 10000)) << home.read("app/date_n.dat").constData();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(clientWindows().size(), 1);
}

