/*
 * Builds a shared harness for browser pane tests. One temporary site folder is made per process
 * and served by one portal process, and one temporary home is shared by every test. For each test,
 * SetUp shows a BrowserPane and records its signals as short text lines in log. load waits for a
 * new "complete" line, and loadWithFrames also waits for every iframe before clearing log.
 * openLinksPage records the history count, the URL and an empty request log, so that
 * expectOnlyTheEvent can check that an action raised only one beforeNavigate and changed nothing
 * else.
 */
#include "pane_fixture.h"

#include "pane_driver.h"
#include "portal_process.h"
#include "temp_home.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The test site: our pages and the generated games, in one folder the portal serves.
QString siteFolder()
{
    // The static directory lives for the whole process, so every test shares one copy of the site,
    // and filled makes the copy happen only once.
    static QTemporaryDir dir;
    static bool filled = false;
    if (!filled) {
        filled = true;
        const QDir pages(QStringLiteral(GAMEBOX_SOURCE_DIR "/tests/browser/site"));
        // Each file keeps its path relative to the site folder, and mkpath makes its subfolders
        // first because QFile::copy does not create missing directories.
        for (QDirIterator it(pages.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString name = pages.relativeFilePath(it.next());
            QDir().mkpath(QFileInfo(dir.filePath(name)).path());
            QFile::copy(it.filePath(), dir.filePath(name));
        }
        QDir().mkpath(dir.filePath("games"));
        const QString games = QStringLiteral(GAMEBOX_GAMES_DIR);
        // Only the .swf files directly in the games folder are copied; its subfolders are not
        // walked here.
        for (const QString &name : QDir(games).entryList({"*.swf"}, QDir::Files))
            QFile::copy(games + "/" + name, dir.filePath("games/" + name));
        // Ruffle's own test movies, where the corpus is laid out.
        const QString thirdParty = games + "/corpus/thirdparty";
        QDir().mkpath(dir.filePath("games/corpus/thirdparty"));
        for (const QString &name : QDir(thirdParty).entryList({"*.swf"}, QDir::Files))
            QFile::copy(thirdParty + "/" + name, dir.filePath("games/corpus/thirdparty/" + name));
        // A portal's game address without a file name extension, and the second movie of a
        // movie that loads it from the folder its page names as base.
        QFile::copy(games + "/test-solid.swf", dir.filePath("getgame"));
        // The solid movie is copied again to levels/target.swf, the path that the base pages'
        // movies load.
        QDir().mkpath(dir.filePath("levels"));
        QFile::copy(games + "/test-solid.swf", dir.filePath("levels/target.swf"));
    }
    return dir.path();
}

// Any text not starting with "http", "/", "about:" or "file:" counts as private; for example,
// "mailto:x" returns true and is cancelled by the default cancelIf.
bool isPrivateText(const QString &text)
{
    return !text.startsWith("http") && !text.startsWith("/") && !text.startsWith("about:") &&
           !text.startsWith("file:");
}

} // namespace

TempHome &PaneTest::home()
{
    // The home is static, so one home is kept for the whole process.
    static TempHome home(true);
    return home;
}

PortalProcess &PaneTest::portal()
{
    // The portal is started once, on first use; building its arguments also fills the site folder.
    static PortalProcess portal({"--site", siteFolder()});
    return portal;
}

QString PaneTest::siteUrl(const QString &page) { return portal().url(page); }

// Any logged request whose text contains target counts, matched case-sensitively.
bool PaneTest::requested(const QString &target) { return !portal().requestLog().filter(target).isEmpty(); }

int PaneTest::closedPort()
{
    QTcpServer server;
    // Port 0 makes the system choose a free local port.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again as the server goes
}

void PaneTest::SetUp()
{
    home();
    ASSERT_TRUE(portal().isListening());
    // By default, private texts are cancelled; a test may assign its own cancelIf after SetUp.
    cancelIf = isPrivateText;
    pane = std::make_unique<BrowserPane>();
    pane->resize(800, 600);
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    // Keyboard focus and the edit commands need the window to be the active one.
    pane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    // Each handler appends to log and writes the test's decision through the cancel pointer. The
    // pane is the context object, so the connections end when TearDown destroys it.
    QObject::connect(pane.get(), &BrowserPane::beforeNavigate, pane.get(),
                     [this](const QString &url, bool *cancel) {
                         log << "before " + url;
                         *cancel = cancelIf(url);
                     });
    QObject::connect(pane.get(), &BrowserPane::newWindow, pane.get(), [this](bool *cancel) {
        log << "newWindow";
        *cancel = cancelNewWindows;
    });
    QObject::connect(pane.get(), &BrowserPane::downloadBegin, pane.get(), [this] { log << "begin"; });
    QObject::connect(pane.get(), &BrowserPane::downloadComplete, pane.get(), [this] { log << "complete"; });
    QObject::connect(pane.get(), &BrowserPane::navigateError, pane.get(),
                     [this](const QString &url) { log << "error " + url; });
    QObject::connect(pane.get(), &BrowserPane::contextMenuRequested, pane.get(),
                     [this](const QString &href, const QPoint &) { log << "menu " + href; });
}

void PaneTest::TearDown() { pane.reset(); }

void PaneTest::load(const QString &address)
{
    // The count is taken before navigating, so a "complete" from an earlier load cannot end the
    // wait.
    const int before = log.count("complete");
    pane->navigate(address);
    ASSERT_TRUE(waitFor([&] { return log.count("complete") > before; })) << address.toStdString();
}

void PaneTest::loadWithFrames(const QString &address)
{
    load(address);
    ASSERT_TRUE(waitFor([&] {
        return js("[...document.querySelectorAll('iframe')].every(f => f.contentDocument && "
                  "f.contentDocument.readyState === 'complete')")
            .toBool();
    }));
    // The log is cleared so that later checks see only events after the page and its frames were
    // ready.
    log.clear();
}

void PaneTest::openLinksPage()
{
    loadWithFrames(siteUrl("links.html"));
    // The request log is cleared after the page loads, so expectOnlyTheEvent sees only requests
    // the tested action caused.
    portal().clearLog();
    historyBefore_ = historyCount();
    urlBefore_ = pane->page()->url();
}

void PaneTest::expectOnlyTheEvent(const QString &text)
{
    // Waiting first gives a late navigation or request time to appear before the checks run.
    settle();
    EXPECT_EQ(log, PaneLog{"before " + text});
    EXPECT_EQ(historyCount(), historyBefore_);
    EXPECT_EQ(pane->page()->url(), urlBefore_);
    EXPECT_EQ(js("document.title").toString(), "links");
    EXPECT_TRUE(portal().requestLog().isEmpty()) << portal().requestLog().join(", ").toStdString();
}

QVariant PaneTest::js(const QString &script) { return runJs(*pane, script); }

QPoint PaneTest::centreOf(const QString &selector, const QString &frame) { return elementCentre(*pane, selector, frame); }

void PaneTest::click(const QString &selector, const QString &frame, Qt::MouseButton button)
{
    clickElement(*pane, selector, frame, button);
}

bool PaneTest::waitFor(const std::function<bool()> &condition, int msecs) { return waitUntil(condition, msecs); }

void PaneTest::settle(int msecs) { settleFor(msecs); }

int PaneTest::historyCount() { return pane->page()->history()->count(); }

void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

// Prints a list for gtest failure messages; for example, {"a","b"} prints as { "a" "b" }.
void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "{ ";
    for (const QString &text : list) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << '}';
}
