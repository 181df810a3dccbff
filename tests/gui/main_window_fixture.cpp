/*
 * Builds every window test on one temporary program folder and one portal process, both kept for
 * the whole run. SetUp clears the settings, record files, list pages and flash folder, points the
 * settings at the portal, runs the start-up step and makes a fresh AppContext. openWindow then
 * builds the window on that context, and TearDown drops the window before the context it refers
 * to.
 */
#include "main_window_fixture.h"

#include "pane_driver.h"
#include "portal_process.h"
#include "base/file_io.h"
#include "settings/settings.h"
#include "base/program_folder.h"
#include "startup/startup.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QTest>

TempHome &MainWindowTest::home()
{
    // A function-local static, made on first use and kept until the program ends.
    static TempHome home(true);
    return home;
}

PortalProcess &MainWindowTest::portal()
{
    static PortalProcess portal;
    return portal;
}

QString MainWindowTest::builtGame(const QString &file) { return QStringLiteral(GAMEBOX_GAMES_DIR "/") + file; }

void MainWindowTest::SetUp()
{
    ASSERT_TRUE(portal().isListening());
    portalBase = portal().baseUrl();
    QFile::remove(home().file(Settings::kFileName));
    Records records(home().file("app"));
    for (ListKind list : kListKinds) {
        QFile::remove(records.recordPath(list));
        QFile::remove(records.pagePath(list));
    }
    QDir(home().file("flash")).removeRecursively();
    Settings settings(home().path());
    settings.write(Setting::Portal, portalBase);
    StartUp(home().path(), settings);
    context = std::make_unique<AppContext>(home().path(), installFolder());
    // Cleared last, so requests made during setup don't count in a test's checks.
    portal().clearLog();
}

void MainWindowTest::TearDown()
{
    // The window was built on *context, so it must go first.
    window.reset();
    context.reset();
}

void MainWindowTest::openWindow(bool waitForPortal)
{
    window = std::make_unique<MainWindow>(*context, timings);
    // Without this, closing the window would delete it while the unique_ptr still owns it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    if (waitForPortal)
        waitForPortalPage();
}

void MainWindowTest::waitForPortalPage()
{
    ASSERT_TRUE(waitUntil([this] { return tabPage(0)->isVisible() && !control("zzer")->isVisible(); }, 30000))
        << "the portal page did not load";
}

void MainWindowTest::writeRecords(ListKind list, const QByteArray &lines)
{
    Records records(home().file("app"));
    ASSERT_TRUE(replaceFile(records.recordPath(list), lines));
    records.buildListPage(list);
}

bool MainWindowTest::portalWasAsked(const QString &target) const
{
    // Prefix match: a target matches any logged request that begins with it.
    for (const QString &line : portal().requestLog()) {
        if (line.startsWith(target))
            return true;
    }
    return false;
}
