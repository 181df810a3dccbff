#include "mainwindow/client_run.h"

#include "base/program_folder.h"
#include "browser/web_schemes.h"
#include "context/app_context.h"
#include "mainwindow/main_window.h"
#include "shell/single_instance.h"
#include "startup/command_line.h"
#include "startup/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

namespace {

// The name of the menu entry, the icon and the window class, so the desktop groups the
// window under the entry: on X11 the class's instance part (set through RESOURCE_NAME, which
// names it before the first window exists), on Wayland the application id.
constexpr char kDesktopName[] = "tamsa-gamebox";

} // namespace

int runClient(int argc, char **argv, const std::function<void(MainWindow &)> &shown)
{
    registerWebSchemes();
    // X11 first, through XWayland on a Wayland desktop: the window places itself and its ad
    // window, shapes itself and grabs the boss key, none of which Wayland lets a client do.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    if (qEnvironmentVariableIsEmpty("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", kDesktopName);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tamsa游戏盒");
    QGuiApplication::setDesktopFileName(kDesktopName);
    AppContext context(programFolder(), installFolder());
    prepareProgramFolder(context.programFolder(), context.installFolder());
    StartUp(context.programFolder(), context.settings());

    // A second start wakes the running client, hands it the movie it was given, if any, and
    // ends before it shows anything. File names are bytes: arguments are taken as given.
    const QList<QByteArray> arguments(argv, argv + argc);
    const QByteArray workingFolder = QFile::encodeName(QDir::currentPath());
    SingleInstance instance;
    if (!instance.claim(instanceCommandText(arguments, workingFolder)))
        return 0;

    // The window deletes itself when it closes; whatever is left goes before the engine does.
    QPointer<MainWindow> window = new MainWindow(context);
    QObject::connect(&instance, &SingleInstance::executeRequested, window, &MainWindow::handOver);
    window->show();
    if (const auto movie = movieArgument(arguments, workingFolder))
        window->openMovieFile(*movie);
    if (shown)
        shown(*window);
    const int status = QApplication::exec();
    delete window;
    return status;
}
