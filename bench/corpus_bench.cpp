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
//                judge one);
//   animation    an ActionScript 3 movie played for 30 s once drawn: the frames the emulator
//                drew (animation frames in which the page's canvas was drawn on) per second,
//                and the share of a core the program's process tree used meanwhile.
#include "bare_view.h"
#include "bench_support.h"
#include "browser/browser_pane.h"
#include "browser/engine_renderer.h"
#include "browser/web_schemes.h"
#include "pane_driver.h"
#include "process_tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <functional>

namespace {

// Folders under the portal's games/corpus/: the first-frame movies, then the animated one.
const char *const kFirstFrameMovies[] = {"gradients", "tessellation"};
const char kAnimatedMovie[] = "cube";
constexpr int kAnimationSeconds = 30;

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
    QWebEngineScript counter;
    counter.setName("frame-counter");
    counter.setSourceCode(kFrameCounter);
    counter.setInjectionPoint(QWebEngineScript::DocumentCreation);
    counter.setWorldId(QWebEngineScript::MainWorld);
    page->scripts().insert(counter);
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

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant answer;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        answer = value;
        done = true;
    });
    runUntil([&] { return done; }, 10000);
    return answer;
}

// Child: opens the url and reports the ms to its first drawn frame.
int runFirstFrame(const Player &player, const QString &url)
{
    runUntil([] { return false; }, 500);
    QElapsedTimer clock;
    clock.start();
    player.open(url);
    const bool drawn = runUntil([&] { return stageContent(player.grab()).drawn(); }, 60000);
    report("first", drawn ? clock.nsecsElapsed() / 1e6 : -1);
    return 0;
}

// Child: opens the url, says "playing" once the counter runs, and after the animation time
// reports the frames per second drawn meanwhile.
int runAnimation(const Player &player, const QString &url)
{
    player.open(url);
    runUntil([&] { return stageContent(player.grab()).drawn(); }, 60000);
    evaluate(player.page, "window.drawnFrames = 0");
    report("playing", 0);
    runUntil([] { return false; }, kAnimationSeconds * 1000);
    report("fps", evaluate(player.page, "window.drawnFrames").toDouble() / kAnimationSeconds);
    return 0;
}

struct Figures {
    QList<double> first;
    double fps = -1;
    double cpu = -1;
};

// Starts this program with the arguments and gathers its figures; the CPU of its process tree
// counts from its "playing" line to its "fps" line.
Figures measureChild(const QStringList &arguments)
{
    BenchChild run;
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
    QList<double> ours[2], anchor[2], oursFps, anchorFps, oursCpu, anchorCpu;
    for (int round = 1; round <= rounds; ++round) {
        // Each movie in a program of its own: a first frame with the engine and emulator cold.
        QStringList clientFirst, bareFirst;
        for (int i = 0; i < 2; ++i) {
            const QString movie = kFirstFrameMovies[i];
            anchor[i] << measureChild({"--bare-first", bare + movie + ".html"}).first.value(0, -1);
            ours[i] << measureChild({"--client-first", clientUrl(movie)}).first.value(0, -1);
            bareFirst << QString::number(anchor[i].last(), 'f', 0);
            clientFirst << QString::number(ours[i].last(), 'f', 0);
        }
        const Figures bareRun = measureChild({"--bare-run", bare + kAnimatedMovie + ".html"});
        const Figures clientRun = measureChild({"--client-run", clientUrl(kAnimatedMovie)});
        oursFps << clientRun.fps;
        anchorFps << bareRun.fps;
        oursCpu << clientRun.cpu;
        anchorCpu << bareRun.cpu;
        std::printf("round %d: first frames client %s, bare %s ms | %s: client %.1f fps at %.0f%% CPU,"
                    " bare %.1f fps at %.0f%% CPU\n",
                    round, qPrintable(clientFirst.join(' ')), qPrintable(bareFirst.join(' ')),
                    kAnimatedMovie, clientRun.fps, clientRun.cpu, bareRun.fps, bareRun.cpu);
    }
    printRow("first frame, real AS2 movie (corpus gradients), portal page", ours[0], anchor[0], "ms", 0, "<= 1.0x");
    printRow("first frame, real AS3 movie (corpus tessellation), portal page", ours[1], anchor[1], "ms", 0, "<= 1.0x");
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
