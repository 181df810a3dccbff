// A game that saves in every frame: disk writes and CPU of the client's game pane (the
// emulator's saves through the pane's save store into saves/<id>/) against a bare view playing
// the same movie on a minimal page (the emulator keeping its saves in the page's storage), and
// the game pane without the store, which keeps them in the page's storage too.
//
//   saves_bench [--rounds N]
//
// A child plays the movie, lets it run for a while and then marks a stretch of kPlaySeconds
// with "begin" and "end"; the driving program reads the child's process tree at the marks:
// /proc/<pid>/io write_bytes (what reached the block layer) and user + system time.
#include "bare_view.h"
#include "bench_support.h"
#include "browser/browser_pane.h"
#include "browser/web_schemes.h"
#include "process_tree.h"
#include "base/program_folder.h"
#include "saves/save_store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

const char kMovie[] = "test-saves-frames.swf";
constexpr int kPlaySeconds = 30;
constexpr int kSettleMs = 8000;

void measure()
{
    quietFor(kSettleMs);
    report("begin", 0);
    quietFor(kPlaySeconds * 1000);
    report("end", 0);
}

// The client's game pane; without the store (withSaves false) the emulator keeps its saves in
// the page's storage, as the bare page does, which tells the store's share of the figures.
int runClient(bool withSaves)
{
    QDir().mkpath(programPath("flash"));
    QFile::copy(QStringLiteral(GAMEBOX_GAMES_DIR "/") + kMovie, programPath("flash/7.swf"));
    playWithProgramFolderEmulator();
    SaveStore saves(programPath("saves"));
    BrowserPane pane;
    if (withSaves)
        pane.useSaves(&saves, "7");
    pane.resize(800, 600);
    pane.show();
    pane.navigate(programPath("app/flash.htm") + "?7");
    measure();
    return QFile::exists(programPath("saves/7/frames.sol")) == withSaves ? 0 : 1;
}

int runBare(const QString &page)
{
    showBareView(page);
    measure();
    return 0;
}

// Bytes the process has had written to storage so far (its /proc io "write_bytes").
qint64 writtenBytes(qint64 pid)
{
    QFile io(QString("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line("^write_bytes:\\s+(\\d+)", QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(io.readAll())).captured(1).toLongLong();
}

QHash<qint64, qint64> treeWrittenBytes(qint64 root)
{
    QHash<qint64, qint64> bytes;
    for (qint64 pid : processTree(root))
        bytes.insert(pid, writtenBytes(pid));
    return bytes;
}

struct Figures {
    double writtenKiB = -1;
    double cpu = -1;
};

Figures runChild(const QStringList &arguments)
{
    BenchChild run;
    run.start(arguments);
    QProcess &child = run.process;
    Figures figures;
    QHash<qint64, double> cpuBefore;
    QHash<qint64, qint64> writtenBefore;
    QElapsedTimer clock;
    while (child.waitForReadyRead(180000)) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("begin")) {
                cpuBefore = treeCpuSeconds(child.processId());
                writtenBefore = treeWrittenBytes(child.processId());
                clock.start();
            } else if (line.startsWith("end")) {
                figures.cpu = 100 * coreShare(cpuBefore, treeCpuSeconds(child.processId()), clock.nsecsElapsed() / 1e9);
                qint64 written = 0;
                const QHash<qint64, qint64> after = treeWrittenBytes(child.processId());
                for (auto it = after.begin(); it != after.end(); ++it)
                    written += it.value() - writtenBefore.value(it.key(), 0);
                figures.writtenKiB = written / 1024.0;
            }
        }
    }
    child.waitForFinished(30000);
    if (child.exitCode() != 0)
        std::fprintf(stderr, "saves_bench: %s failed\n", qPrintable(arguments.join(' ')));
    return figures;
}

int drive(int rounds)
{
    // The bare site: the emulator from the build and the movie beside a minimal page.
    QTemporaryDir bareSite;
    copyFolder(QStringLiteral(GAMEBOX_BUILD_HOME "/app/ruffle"), bareSite.filePath("ruffle"));
    QFile::copy(QStringLiteral(GAMEBOX_GAMES_DIR "/") + kMovie, bareSite.filePath(kMovie));
    writeBarePage(bareSite.filePath("saves.html"), kMovie);
    QProcess bareServer;
    const QString bare = startDemoPortal(bareServer, {"--site", bareSite.path()});
    QList<double> clientWritten, bareWritten, paneWritten, clientCpu, bareCpu, paneCpu;
    for (int round = 1; round <= rounds; ++round) {
        const Figures anchor = runChild({"--bare", bare + "saves.html"});
        const Figures client = runChild({"--client"});
        const Figures pane = runChild({"--pane"});
        std::printf("round %d: client %.1f KiB written at %.1f %% CPU | pane without the store %.1f KiB at %.1f %% CPU"
                    " | bare %.1f KiB at %.1f %% CPU\n",
                    round, client.writtenKiB, client.cpu, pane.writtenKiB, pane.cpu, anchor.writtenKiB, anchor.cpu);
        clientWritten << client.writtenKiB;
        bareWritten << anchor.writtenKiB;
        paneWritten << pane.writtenKiB;
        clientCpu << client.cpu;
        bareCpu << anchor.cpu;
        paneCpu << pane.cpu;
    }
    const QString stretch = QString::number(kPlaySeconds) + " s of a movie saving in every frame";
    printRow("disk writes of the process tree, " + stretch + " (KiB)", clientWritten, bareWritten, "KiB", 0,
             "1 write per 2 s");
    printRow("CPU of the process tree, " + stretch + " (% of a core)", clientCpu, bareCpu, "%", 1, "<= 1.2x");
    printRow("the same, the game pane without the save store (KiB written)", paneWritten, bareWritten, "KiB", 0, "-");
    printRow("the same, the game pane without the save store (% of a core)", paneCpu, bareCpu, "%", 1, "-");
    stopServers({&bareServer});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "--client" || mode == "--pane" || mode == "--bare") {
        registerWebSchemes();
        QApplication app(argc, argv);
        return mode == "--bare" ? runBare(QString::fromLocal8Bit(argv[2])) : runClient(mode == "--client");
    }
    QCoreApplication app(argc, argv);
    return drive(argc > 2 && mode == "--rounds" ? QString(argv[2]).toInt() : 3);
}
