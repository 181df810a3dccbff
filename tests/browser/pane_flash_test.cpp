// Flash through the bundled emulator: the local player page and SWFs embedded in web pages,
// checked on the pixels of the grabbed pane.
#include "pane_fixture.h"
#include "pane_driver.h"
#include "portal_process.h"
#include "temp_home.h"

#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

const QColor kRed(0xff, 0, 0);

void installGame(const QString &fixture, const QString &id)
{
    QDir().mkpath(PaneTest::home().file("flash"));
    const QString target = PaneTest::home().file("flash/" + id + ".swf");
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(GAMEBOX_GAMES_DIR "/") + fixture, target)) << fixture.toStdString();
}

QString playerPage(const QString &id) { return PaneTest::home().file("app/flash.htm") + "?" + id; }

// Share of the part of a grab that is not the yellow stage: what the movie drew there.
double inkIn(const QImage &grab, QRect part)
{
    QImage yellow(part.size(), grab.format());
    yellow.fill(QColor(0xff, 0xff, 0));
    return changedShare(grab.copy(part), yellow);
}

// A zlib-compressed ("CWS") copy of a built movie in the test's home; its file URL.
QString compressedCopy(const char *movie)
{
    QFile file(QStringLiteral(GAMEBOX_GAMES_DIR "/") + movie);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray plain = file.readAll();
    PaneTest::home().write("own/compressed.swf", "CWS" + plain.mid(3, 5) + qCompress(plain.mid(8)).mid(4));
    return QUrl::fromLocalFile(PaneTest::home().file("own/compressed.swf")).toString();
}

// Whether a line of text is drawn there on the yellow stage: some ink, yet mostly stage.
bool showsLine(const QImage &grab, QRect part)
{
    const double ink = inkIn(grab, part);
    return ink >= 0.005 && ink <= 0.5;
}

} // namespace

class PaneFlash : public PaneTest {
protected:
    // Waits until the given part of the pane shows colour over most of its area.
    bool waitForColour(QColor colour, QRect part = {}, double fraction = 0.9)
    {
        QString last;
        const bool shown = waitFor([&] {
            QImage image = pane->grabImage();
            if (!part.isNull())
                image = image.copy(part);
            last = colourCoverage(image, colour, fraction);
            return last.isEmpty();
        }, 30000);
        if (!shown)
            ADD_FAILURE() << last.toStdString();
        return shown;
    }

    QString pageText() { return js("document.body.innerText").toString(); }

    // An empty page, shown: the pane's picture keeps the last page's frame for a while after
    // the next page has loaded, and a red movie there must not count for the next page.
    void showBlank()
    {
        load("about:blank");
        ASSERT_TRUE(waitForColour(QColor(0xff, 0xff, 0xff), QRect(0, 0, 800, 600), 0.99));
    }

    // The status of a GET of url from the page, -1 for a failed request.
    int statusOf(const QString &url)
    {
        js(QString("window.probe = 0; { const x = new XMLHttpRequest(); x.open('GET', '%1');"
                   " x.onload = () => { window.probe = x.status; }; x.onerror = () => { window.probe = -1; };"
                   " x.send(); }").arg(url));
        waitFor([&] { return js("window.probe").toInt() != 0; });
        return js("window.probe").toInt();
    }
};

TEST_F(PaneFlash, TheLocalPlayerPagePlaysTheDownloadedGameFillingThePane)
{
    installGame("test-solid.swf", "5");
    load(playerPage("5"));
    EXPECT_TRUE(waitForColour(kRed));

    // A wider pane: the 400x300 stage keeps its shape, scaled by 4/3 and centred. The first
    // bar the save-counter movie draws (stage x 20-44, y 240-280) shows where it went.
    installGame("test-saves.swf", "21");
    showBlank(); // the solid red game's last frame would pass for this one's
    pane->resize(800, 400);
    load(playerPage("21"));
    ASSERT_TRUE(waitForColour(kRed, QRect(140, 326, 16, 40)));
    const QImage shown = pane->grabImage();
    EXPECT_EQ(colourCoverage(shown.copy(166, 326, 20, 40), QColor(0xff, 0xff, 0xff), 0.9), "");
    EXPECT_EQ(colourCoverage(shown.copy(196, 326, 16, 40), kRed, 0.9), "");
}

// Whether the engine's gamepad thread, which polls 60 times a second once a page has asked
// for the gamepads, has started in this process.
static bool gamepadThreadStarted()
{
    for (const QFileInfo &task : QDir("/proc/self/task").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(task.filePath() + "/comm");
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Gamepad polling")
            return true;
    }
    return false;
}

TEST_F(PaneFlash, TheGameRunsHasSoundFromTheStartAndTheKeyboard)
{
    // Every audio context the page makes, for a look at its state.
    QWebEngineScript audioWatch;
    audioWatch.setName("test-audio-watch");
    audioWatch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    audioWatch.setWorldId(QWebEngineScript::MainWorld);
    audioWatch.setSourceCode("window.audioContexts = []; const Native = window.AudioContext;"
                             "window.AudioContext = function (...args) { const c = new Native(...args);"
                             " window.audioContexts.push(c); return c; };");
    pane->page()->scripts().insert(audioWatch);
    installGame("test-sound.swf", "9");
    load(playerPage("9"));
    EXPECT_TRUE(waitFor([&] {
        return js("window.audioContexts.length > 0 && window.audioContexts.every(c => c.state === 'running')").toBool();
    }, 30000)) << js("window.audioContexts.map(c => c.state).join()").toString().toStdString();

    installGame("test-anim.swf", "6");
    load(playerPage("6"));
    ASSERT_TRUE(waitFor([&] { return colourCoverage(pane->grabImage(), QColor(0, 0, 0), 0.5) != ""; }, 30000));
    const QImage first = pane->grabImage();
    EXPECT_TRUE(waitFor([&] { return pane->grabImage() != first; }, 10000)) << "the animation stands still";
    EXPECT_FALSE(gamepadThreadStarted()) << "the emulator set the engine polling for gamepads";

    // Keys reach the game without a click first.
    installGame("test-keys.swf", "7");
    load(playerPage("7"));
    ASSERT_TRUE(waitFor([&] { return js("!!document.querySelector('ruffle-embed') && "
                                        "document.querySelector('ruffle-embed').readyState === 2").toBool(); }, 30000));
    settle(500);
    EXPECT_EQ(colourCoverage(pane->grabImage(), QColor(0, 0, 0), 0.9), "");
    QTest::keyClick(pane->findChild<QWebEngineView *>()->focusProxy(), Qt::Key_Space);
    EXPECT_TRUE(waitForColour(QColor(0xff, 0xff, 0xff)));
}

TEST_F(PaneFlash, TheGamesOwnFullScreenButtonWorks)
{
    QList<bool> changes;
    QObject::connect(pane.get(), &BrowserPane::fullScreenChanged, pane.get(), [&](bool on) { changes << on; });
    installGame("test-fullscreen.swf", "11");
    load(playerPage("11"));
    ASSERT_TRUE(waitForColour(QColor(0x80, 0x80, 0x80)));
    // The pointer comes over the game before the click, as a player's does: nothing the
    // emulator shows then may take the click.
    movePointer(*pane, centreOf("ruffle-embed"));
    ASSERT_TRUE(waitFor([&] { return js("document.querySelector('ruffle-embed').matches(':hover')").toBool(); }));
    click("ruffle-embed");
    EXPECT_TRUE(waitForColour(QColor(0, 0xc0, 0)));
    EXPECT_TRUE(waitFor([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes, QList<bool>{true});
    // A second click leaves full screen again.
    click("ruffle-embed");
    EXPECT_TRUE(waitForColour(QColor(0x80, 0x80, 0x80)));
    EXPECT_TRUE(waitFor([&] { return changes.size() >= 2; }));
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

TEST_F(PaneFlash, AMissingOrBrokenFileShowsAShortMessage)
{
    QFile::remove(home().file("flash/404.swf"));
    load(playerPage("404"));
    EXPECT_TRUE(waitFor([&] { return pageText().contains(QString::fromUtf8("游戏文件不存在")); })) << pageText().toStdString();

    home().write("flash/12.swf", "this is no flash movie");
    load(playerPage("12"));
    EXPECT_TRUE(waitFor([&] { return pageText().contains(QString::fromUtf8("游戏文件已损坏")); })) << pageText().toStdString();

    // Cut short: the header's length no longer matches.
    QFile solid(QStringLiteral(GAMEBOX_GAMES_DIR "/test-solid.swf"));
    ASSERT_TRUE(solid.open(QIODevice::ReadOnly));
    home().write("flash/13.swf", solid.readAll().left(40));
    load(playerPage("13"));
    EXPECT_TRUE(waitFor([&] { return pageText().contains(QString::fromUtf8("游戏文件已损坏")); })) << pageText().toStdString();

    // Only a number names a file.
    installGame("test-solid.swf", "5");
    load(home().file("app/flash.htm") + "?../flash/5");
    EXPECT_TRUE(waitFor([&] { return pageText().contains(QString::fromUtf8("游戏文件不存在")); })) << pageText().toStdString();
}

// Every way a portal page puts a movie in: each page shows the red test movie in the given
// part of the pane only if the movie plays (pages that found no plug-in show their text
// instead), and keeps the other part white. Each movie is asked for once: early, by the loader.
struct Embedding {
    const char *page;
    QRect movie;
    QRect blank;
    int movies = 1;
};

const Embedding kEmbeddings[] = {
    {"embed.html", {20, 20, 360, 260}, {450, 350, 300, 200}},
    {"object.html", {20, 20, 360, 260}, {450, 350, 300, 200}},
    {"write.html", {20, 20, 360, 260}, {450, 350, 300, 200}},         // checked, then written
    {"swfobject1.html", {20, 20, 360, 260}, {450, 350, 300, 200}},    // version from the description
    {"swfobject2.html", {20, 20, 360, 260}, {450, 350, 300, 200}},    // SWFObject 2.2 embedSWF
    {"later.html", {20, 20, 360, 260}, {450, 350, 300, 200}},         // inserted after the load
    {"frame_later.html", {420, 320, 360, 260}, {450, 20, 300, 200}, 2},  // the same, in a frame
    {"classid.html", {20, 20, 360, 260}, {450, 350, 300, 200}},       // movie "getgame?id=7"
};

TEST_F(PaneFlash, EveryWayOfEmbeddingPlays)
{
    for (const Embedding &row : kEmbeddings) {
        showBlank();
        portal().clearLog();
        load(siteUrl(row.page));
        EXPECT_TRUE(waitForColour(kRed, row.movie)) << row.page;
        EXPECT_EQ(portal().requestLog().filter(QRegularExpression("test-solid\\.swf|getgame")).size(), row.movies) << row.page;
        EXPECT_EQ(colourCoverage(pane->grabImage().copy(row.blank), QColor(0xff, 0xff, 0xff), 0.9), "") << row.page;
    }
    // A page without Flash does not load the emulator.
    load(siteUrl("next.html"));
    settle(500);
    EXPECT_EQ(js("typeof window.RufflePlayer").toString(), "undefined");

    // The emulator's scheme serves its own folder and nothing else.
    EXPECT_EQ(statusOf("ruffle://player/package.json"), 200);
    EXPECT_EQ(statusOf("ruffle://player/..%2Fflash.htm"), -1);
    EXPECT_EQ(statusOf("ruffle://player/%2E%2E/flash.htm"), -1);
    EXPECT_EQ(statusOf("ruffle://player/../flash.htm"), -1);
}

// A movie's relative loads go where its page's base says, given as the embed's attribute or
// the object's parameter; the movie each loads is the red one, where the loader shows it.
struct BaseCase {
    const char *page;
    const char *loads;
    bool shown;
};

const BaseCase kBases[] = {
    {"base_embed.html", "/levels/target.swf", true},        // AS1 loadMovie
    {"base_object.html", "/levels/target.swf", true},
    {"base_loader.html", "/levels/child/child.swf", false}, // AS3 Loader
};

// Ruffle's own test movies come with the corpus, kept outside the repository.
bool hasThirdPartyMovies() { return QFileInfo::exists(GAMEBOX_GAMES_DIR "/corpus/thirdparty/loadmovie.swf"); }

TEST_F(PaneFlash, RelativeLoadsFollowThePagesBase)
{
    if (!hasThirdPartyMovies())
        GTEST_SKIP() << "no corpus at GAMEBOX_CORPUS_DIR (tests/corpus/SOURCES)";
    for (const BaseCase &row : kBases) {
        showBlank();
        portal().clearLog();
        load(siteUrl(row.page));
        EXPECT_TRUE(waitFor([&] { return requested(row.loads); }, 30000)) << row.page;
        if (row.shown) {
            EXPECT_TRUE(waitForColour(kRed, QRect(20, 20, 360, 260))) << row.page;
        }
    }
}

// Where the engine offers no WebGL of its own, a movie that draws into bitmaps with
// BitmapData.draw still draws: its red circles exist only in those bitmaps.
TEST_F(PaneFlash, BitmapDataDrawDraws)
{
    if (!hasThirdPartyMovies())
        GTEST_SKIP() << "no corpus at GAMEBOX_CORPUS_DIR (tests/corpus/SOURCES)";
    load(siteUrl("draw.html"));
    EXPECT_TRUE(waitForColour(kRed, QRect(100, 0, 100, 210), 0.05));
}

// Text in fonts the movies name and do not carry, from every place a game comes from. Each
// name's line shows ink, and the lines of two different texts of one kind and length differ:
// boxes for glyphs a font lacks look alike.
struct TextSource {
    const char *what;
    std::function<QString(const char *movie)> address;
    int scale;   // the portal page shows the stage at its own size, the player page fills the pane
};

TEST_F(PaneFlash, DeviceFontTextShowsInEveryFontName)
{
    const TextSource sources[] = {
        {"portal page", [](const char *movie) { return siteUrl(QString("fonts.html?") + movie); }, 1},
        {"flash/", [](const char *movie) { installGame(movie, "31"); return playerPage("31"); }, 2},
        {"own file", [](const char *movie) {
             return playerPage(QUrl::fromLocalFile(GAMEBOX_GAMES_DIR "/" + QString(movie)).toString()); }, 2},
        {"own file, compressed", [](const char *movie) { return playerPage(compressedCopy(movie)); }, 2},
    };
    const int rows = int(swfgen::kDeviceFontNames.size());
    for (const TextSource &source : sources) {
        const auto lineOf = [&](int row) {
            const int s = source.scale;
            return QRect(10 * s, row * swfgen::kDeviceFontRow * s, 380 * s, swfgen::kDeviceFontRow * s);
        };
        QImage previous;
        for (const swfgen::DeviceFontMovie &movie : swfgen::kDeviceFontMovies) {
            showBlank();
            load(source.address(movie.file));
            QImage shown;
            waitFor([&] {
                shown = pane->grabImage();
                for (int row = 0; row < rows; ++row) {
                    if (!showsLine(shown, lineOf(row)))
                        return false;
                }
                return true;
            }, 30000);
            // Movies come in pairs of one kind: the second is compared with the first.
            const bool second = !previous.isNull();
            for (int row = 0; row < rows; ++row) {
                const std::string what = source.what + std::string(" ") + movie.text + " in \"" +
                                         swfgen::kDeviceFontNames[row].substr(0, 12) + "\"";
                EXPECT_TRUE(showsLine(shown, lineOf(row))) << what << ": ink " << inkIn(shown, lineOf(row));
                if (second) {
                    EXPECT_GE(changedShare(shown.copy(lineOf(row)), previous.copy(lineOf(row))), 0.005) << what;
                }
            }
            previous = second ? QImage() : shown;
        }
    }

    // Thousands of distinct characters still show.
    showBlank();
    load(siteUrl("fonts.html?test-fonts-many.swf"));
    EXPECT_TRUE(waitFor([&] { return showsLine(pane->grabImage(), QRect(0, 0, 400, 300)); }, 60000));
}

// A name typed for a high score: text the desktop's input method commits reaches the field.
TEST_F(PaneFlash, TheInputMethodsTextReachesTheGamesField)
{
    installGame("test-typing.swf", "32");
    load(playerPage("32"));
    ASSERT_TRUE(waitFor([&] { return js("!!document.querySelector('ruffle-embed') && "
                                        "document.querySelector('ruffle-embed').readyState === 2").toBool(); }, 30000));
    const int *f = swfgen::kTypingField;
    const QRect field(f[0] * 2, f[1] * 2, f[2] * 2, f[3] * 2);
    ASSERT_TRUE(waitFor([&] { return inkIn(pane->grabImage(), QRect(0, 0, 800, 600)) < 0.001; }, 30000));
    // The player clicks into the field, then the input method commits what was composed.
    movePointer(*pane, field.center());
    click("ruffle-embed");
    // The emulator takes typed text in a hidden input of its own while a field has the focus.
    ASSERT_TRUE(waitFor([&] { return js("document.querySelector('ruffle-embed').shadowRoot.activeElement?.id")
                                         .toString() == "virtual-keyboard"; }));
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("张三"));
    QCoreApplication::sendEvent(pane->findChild<QWebEngineView *>()->focusProxy(), &commit);
    EXPECT_TRUE(waitFor([&] { return showsLine(pane->grabImage(), field) && inkIn(pane->grabImage(), field) > 0.01; },
                        30000));
}
