// Real movies of the corpus (tests/corpus/SOURCES) in the client's game pane against a bare
// QWebEngineView loading a minimal page that embeds the same file with the same emulator.
//
//   corpus_bench [--rounds N]
//
// Each round starts, alternately, a program with one BrowserPane on the portal's player page
// (flash.htm?<address>, as the client plays a portal game) and a program with one bare view on
// a minimal page served from another folder, for:
//   first frame  an ActionScript 2 and an ActionScript 3 movie, each in a program of its own: from
//                navigate()/load() to the first grab that shows a drawn stage (as the GUI tests
//                judge one); then the same as the session's first game of the whole client,
//                opened by its game link on the portal pane once the client has started and
//                rested, from the portal and downloaded (flash/); each with where its time went
//                (first_frame_phases.h);
//   animation    an ActionScript 3 movie played for 30 s once drawn: the frames the emulator
//                drew (animation frames in which the page's canvas was drawn on) per second,
//                and the share of a core the program's process tree used meanwhile.
#include "bare_view.h"
#include "bench_support.h"
#include "browser/browser_pane.h"
#include "browser/engine_renderer.h"
#include "browser/web_schemes.h"
#include "first_frame_phases.h"
#include "mainwindow/client_run.h"
#include "mainwindow/main_window.h"
#include "pane_driver.h"
#include "process_tree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace {

// Folders under the portal's games/corpus/: the first-frame movies, then the animated one.
const char *const kFirstFrameMovies[] = {"gradients", "tessellation"};
const char kAnimatedMovie[] = "cube";
constexpr int kAnimationSeconds = 30;
// The whole client's game: its id (a downloaded one is flash/<id>.swf) and how long the client
// rests after its portal page has loaded before the game is opened, as a player looks first.
const char kWindowGameId[] = "9001";
constexpr int kWindowRestMs = 4000;

// Counts the animation frames in which the page drew on any canvas, 2D or WebGL; put into
// every page as its document is created, before the emulator's script can keep the methods.
const char kFrameCounter[] = R"((() => {
  window.drawnFrames = 0;
  let drew = false;
  const mark = (proto, names) => { if (!proto) return; for (const name of names) {
    const original = proto[name];
    if (original) proto[name] = function (...args) { drew = true; return original.apply(this, args); };
  } };
  mark(window.CanvasRenderingContext2D && CanvasRenderingContext2D.prototype,
       ['fillRect', 'clearRect', 'drawImage', 'fill', 'setTransform']);
  for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext])
    mark(gl && gl.prototype, ['clear', 'clearBufferfv', 'drawArrays', 'drawElements', 'drawArraysInstanced',
                               'drawElementsInstanced', 'drawRangeElements']);
  const tick = () => { if (drew) window.drawnFrames++; drew = false; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  return true;
})())";

// One program's view of its game: how to open a page, grab it and run script in it.
struct Player {
    std::function<void(const QString &)> open;
    std::function<QImage()> grab;
    QWebEnginePage *page;
};

QWebEnginePage *withFrameCounter(QWebEnginePage *page)
{
    insertDocumentScript(page, "frame-counter", kFrameCounter);
    return page;
}

Player clientPlayer()
{
    auto *pane = new BrowserPane;
    pane->resize(800, 600);
    pane->show();
    return {[pane](const QString &url) { pane->navigate(url); }, [pane] { return pane->grabImage(); },
            withFrameCounter(pane->page())};
}

Player barePlayer()
{
    QWebEngineView *view = showBareView("about:blank");
    view->resize(800, 600);
    return {[view](const QString &url) { view->load(QUrl(url)); }, [view] { return view->grab().toImage(); },
            withFrameCounter(view->page())};
}

// The whole client, started on its program folder and rested; a game opens by its link on the
// portal pane, as a click on the portal page would open it, and plays in the game pane.
Player windowPlayer(MainWindow &window)
{
    auto *portal = window.findChild<BrowserPane *>("Web1");
    auto *game = window.findChild<BrowserPane *>("Web2");
    bool loaded = false;
    {
        QObject waiting;
        QObject::connect(portal, &BrowserPane::downloadComplete, &waiting, [&] { loaded = true; });
        runUntil([&] { return loaded; }, 60000);
    }
    quietFor(kWindowRestMs);
    return {[portal](const QString &link) { portal->navigate(link); }, [game] { return game->grabImage(); },
            withFrameCounter(game->page())};
}

// Child: opens the url and reports the ms to its first drawn frame, then where they went.
int runFirstFrame(const Player &player, const QString &url)
{
    insertPhaseClock(player.page); // only here: the animation's figures run without its wrappers
    runUntil([] { return false; }, 500);
    QElapsedTimer clock;
    clock.start();
    const double navigatedAt = epochMs();
    player.open(url);
    const bool drawn = runUntil([&] { return stageContent(player.grab()).drawn(); }, 60000);
    report("first", drawn ? clock.nsecsElapsed() / 1e6 : -1);
    const QMap<QString, double> phases = readFirstFramePhases(player.page, navigatedAt);
    for (auto it = phases.begin(); it != phases.end(); ++it)
        report(qPrintable("phase " + it.key()), it.value());
    return 0;
}

// Child: opens the url, says "playing" once the counter runs, and after the animation time
// reports the frames per second drawn meanwhile.
int runAnimation(const Player &player, const QString &url)
{
    player.open(url);
    runUntil([&] { return stageContent(player.grab()).drawn(); }, 60000);
    evaluateIn(player.page, "window.drawnFrames = 0");
    report("playing", 0);
    runUntil([] { return false; }, kAnimationSeconds * 1000);
    report("fps", evaluateIn(player.page, "window.drawnFrames").toDouble() / kAnimationSeconds);
    return 0;
}

struct Figures {
    QList<double> first;
    QMap<QString, double> phases;
    double fps = -1;
    double cpu = -1;
};

// Starts this program with the arguments and gathers its figures; the CPU of its process tree
// counts from its "playing" line to its "fps" line. portal: the client's portal setting;
// downloaded: a movie the client has as its downloaded game kWindowGameId.
Figures measureChild(const QStringList &arguments, const QString &portal = {}, const QString &downloaded = {})
{
    BenchChild run(portal);
    if (!downloaded.isEmpty()) {
        QDir().mkpath(run.home.filePath("flash"));
        QFile::copy(downloaded, run.home.filePath(QString("flash/%1.swf").arg(kWindowGameId)));
    }
    run.start(arguments);
    QProcess &child = run.process;
    Figures figures;
    QHash<qint64, double> before;
    QElapsedTimer clock;
    while (child.waitForReadyRead(180000)) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            const double value = line.mid(line.indexOf(' ') + 1).toDouble();
            if (line.startsWith("first "))
                figures.first << value;
            else if (line.startsWith("phase "))
                figures.phases[QString::fromUtf8(line.mid(6, line.lastIndexOf(' ') - 6))] = line.mid(line.lastIndexOf(' ') + 1).toDouble();
            else if (line.startsWith("playing ")) {
                before = treeCpuSeconds(child.processId());
                clock.start();
            } else if (line.startsWith("fps ")) {
                figures.cpu = coreShare(before, treeCpuSeconds(child.processId()), clock.nsecsElapsed() / 1e9) * 100;
                figures.fps = value;
            }
        }
    }
    child.waitForFinished(30000);
    return figures;
}

int drive(int rounds)
{
    if (!QFile::exists(QStringLiteral(GAMEBOX_GAMES_DIR "/corpus/games.txt"))) {
        std::fprintf(stderr, "corpus_bench: no real-content corpus in this build (GAMEBOX_CORPUS_DIR)\n");
        return 1;
    }
    QProcess portal;
    const QString home = startDemoPortal(portal);
    // The bare site: the same files beside minimal pages, the emulator from the build.
    QTemporaryDir bareSite;
    copyFolder(QStringLiteral(GAMEBOX_BUILD_HOME "/app/ruffle"), bareSite.filePath("ruffle"));
    QStringList movies(std::begin(kFirstFrameMovies), std::end(kFirstFrameMovies));
    movies << kAnimatedMovie;
    for (const QString &movie : movies) {
        QFile::copy(QStringLiteral(GAMEBOX_GAMES_DIR "/corpus/") + movie + "/test.swf",
                    bareSite.filePath(movie + ".swf"));
        writeBarePage(bareSite.filePath(movie + ".html"), movie + ".swf");
    }
    QProcess bareServer;
    const QString bare = startDemoPortal(bareServer, {"--site", bareSite.path()});
    const auto clientUrl = [&](const QString &movie) {
        return QString("%1flash.htm?%1games/corpus/%2/test.swf").arg(home, movie);
    };
    const auto gameLink = [&](const QString &movie) {
        return QString("veloflash://%1$$$%2games/corpus/%3/test.swf$$$%u6D4B%u8BD5").arg(kWindowGameId, home, movie);
    };
    const auto movieFile = [](const QString &movie) {
        return QStringLiteral(GAMEBOX_GAMES_DIR "/corpus/") + movie + "/test.swf";
    };
    // Per movie: the bare page, one pane, and the whole client's first game from the portal and
    // from flash/; each with its first frames and its phases over the rounds.
    enum Side { Bare, Pane, Window, WindowLocal, kSides };
    const char *const sideNames[kSides] = {"bare page", "one pane", "client, portal", "client, flash/"};
    QList<double> first[2][kSides], oursFps, anchorFps, oursCpu, anchorCpu;
    QMap<QString, QList<double>> phases[2][kSides];
    for (int round = 1; round <= rounds; ++round) {
        // Each movie in a program of its own: a first frame with the engine and emulator cold.
        QStringList firsts;
        for (int i = 0; i < 2; ++i) {
            const QString movie = kFirstFrameMovies[i];
            const Figures runs[kSides] = {measureChild({"--bare-first", bare + movie + ".html"}),
                                          measureChild({"--client-first", clientUrl(movie)}),
                                          measureChild({"--window-first", gameLink(movie)}, home),
                                          measureChild({"--window-first", gameLink(movie)}, home, movieFile(movie))};
            for (int side = 0; side < kSides; ++side) {
                first[i][side] << runs[side].first.value(0, -1);
                firsts << QString::number(first[i][side].last(), 'f', 0);
                for (auto it = runs[side].phases.begin(); it != runs[side].phases.end(); ++it)
                    phases[i][side][it.key()] << it.value();
            }
        }
        const Figures bareRun = measureChild({"--bare-run", bare + kAnimatedMovie + ".html"});
        const Figures clientRun = measureChild({"--client-run", clientUrl(kAnimatedMovie)});
        oursFps << clientRun.fps;
        anchorFps << bareRun.fps;
        oursCpu << clientRun.cpu;
        anchorCpu << bareRun.cpu;
        std::printf("round %d: first frames (bare, pane, client portal, client flash/) %s ms | %s: client %.1f fps"
                    " at %.0f%% CPU, bare %.1f fps at %.0f%% CPU\n",
                    round, qPrintable(firsts.join(' ')), kAnimatedMovie, clientRun.fps, clientRun.cpu, bareRun.fps,
                    bareRun.cpu);
    }
    for (int i = 0; i < 2; ++i) {
        const QString movie = QString("real %1 movie (corpus %2)").arg(i == 0 ? "AS2" : "AS3", kFirstFrameMovies[i]);
        printRow("first frame, " + movie + ", portal page", first[i][Pane], first[i][Bare], "ms", 0, "<= 1.0x");
        printRow("first frame, " + movie + ", the client's first game, portal page", first[i][Window], first[i][Bare],
                 "ms", 0, "<= 0.5x");
        printRow("first frame, " + movie + ", the client's first game, downloaded", first[i][WindowLocal],
                 first[i][Bare], "ms", 0, "<= 0.5x");
    }
    // Where the first frames' time went: each phase's median, as ms from the navigation.
    for (int i = 0; i < 2; ++i) {
        for (int side = 0; side < kSides; ++side) {
            QStringList parts;
            for (const QString &phase : firstFramePhases() + QStringList{"inflate"}) {
                const double at = median(phases[i][side].value(phase));
                parts << phase + " " + (at > 0 ? QString::number(at, 'f', 0) : QString("-"));
            }
            std::printf("phases\t%s\t%s\t%s\tfirst frame %.0f\n", kFirstFrameMovies[i], sideNames[side],
                        qPrintable(parts.join(" | ")), median(first[i][side]));
        }
    }
    printRow(QString("frame rate, real AS3 movie (corpus %1) for %2 s").arg(kAnimatedMovie).arg(kAnimationSeconds),
             oursFps, anchorFps, "fps", 1, ">= 0.95x");
    printRow(QString("CPU of the process tree meanwhile, %1 s").arg(kAnimationSeconds), oursCpu, anchorCpu,
             "% of a core", 0, "<= 1.1x");
    stopServers({&portal, &bareServer});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "--window-first") {
        // The client's own run, with none of these arguments: they are not its command line.
        return runClient(1, argv, [argument](MainWindow &window) {
            runFirstFrame(windowPlayer(window), argument);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    }
    if (mode.startsWith("--client-") || mode.startsWith("--bare-")) {
        registerWebSchemes();
        QApplication app(argc, argv);
        if (mode.startsWith("--bare-")) {
            // The engine as the client sets it up for this display (WebGL on a software
            // rasteriser where that is the only OpenGL), so that both sides draw alike.
            const EngineRenderer renderer = chooseEngineRenderer(
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), qEnvironmentVariableIsSet("QT_QUICK_BACKEND"), displayGlRenderer);
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", renderer.flags);
            if (renderer.softwareComposition)
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
        playWithProgramFolderEmulator();
        const Player player = mode.startsWith("--client-") ? clientPlayer() : barePlayer();
        if (mode.endsWith("-first"))
            return runFirstFrame(player, argument);
        return runAnimation(player, argument);
    }
    QCoreApplication app(argc, argv);
    return drive(mode == "--rounds" && argc > 2 ? argument.toInt() : 3);
}
