// The player's own movie files on the real window: dropped on it or handed over by a later
// start, they play through the local player page and land in the lists; odd names play, and
// what is not a movie is refused with a message.
#include "main_window_fixture.h"

#include "dialogs/message_box.h"
#include "pane_driver.h"
#include "records/local_game.h"
#include "startup/command_line.h"
#include "temp_home.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray firstLine(const QByteArray &text) { return text.left(text.indexOf("\r\n")); }

} // namespace

class MovieFiles : public MainWindowTest {
protected:
    QByteArray folder() const { return QFile::encodeName(dir.path()); }
    QByteArray addMovie(const QByteArray &name, const QString &from = builtGame("test-solid.swf"))
    {
        QFile source(from);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // By its bytes: a name that is not UTF-8 would not survive a QString.
        const QByteArray path = folder() + "/" + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << name.toStdString();
        EXPECT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
        return path;
    }
    // Drops a file URL list where a player would: on the portal pane, in the window's middle.
    void drop(const QByteArray &uriList)
    {
        QMimeData data;
        data.setData("text/uri-list", uriList);
        const QPoint at = pane("Web1")->rect().center();
        QWidget *target = QApplication::widgetAt(pane("Web1")->mapToGlobal(at));
        ASSERT_TRUE(target);
        const QPoint local = target->mapFromGlobal(pane("Web1")->mapToGlobal(at));
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }
    // The game pane plays `path` from where it lies, its stage all `colour`, and it is the newest
    // game played.
    void expectPlaying(const QByteArray &path, QColor colour = Qt::red)
    {
        const Record game = localGameFor(path);
        ASSERT_TRUE(waitUntil([&] { return pane("Web2")->address() == home().file("app/flash.htm?" + game.address); }))
            << pane("Web2")->address().toStdString();
        EXPECT_TRUE(waitUntil([&] { return colourCoverage(pane("Web2")->grabImage(), colour, 0.3).isEmpty(); }, 20000))
            << path.toStdString();
        EXPECT_TRUE(waitUntil([&] {
            return firstLine(home().read("app/date_n.dat")) == (game.name + "|" + game.id + "|" + game.address + "|1").toUtf8();
        })) << home().read("app/date_n.dat").constData();
    }

    QTemporaryDir dir;
};

TEST_F(MovieFiles, ADroppedOrHandedOverMoviePlaysAndLandsInTheLists)
{
    openWindow();
    MessageBox::clearShown();
    for (int i = 0; i < 5; ++i)
        MessageBox::queueAnswer(QMessageBox::Ok); // a box would wait for a player
    const std::pair<const char *, std::function<void(const QByteArray &)>> ways[] = {
        {"dropped", [&](const QByteArray &path) {
             drop("file:///not/a/movie.txt\r\nfile://" + path.toPercentEncoding("/") + "\r\n");
         }},
        {"handed over", [&](const QByteArray &path) {
             window->handOver(instanceCommandText({"play", path.mid(folder().size() + 1)}, folder()));
         }},
    };
    for (const auto &[way, open] : ways) {
        SCOPED_TRACE(way);
        const QByteArray path = addMovie(QByteArray(way) + " game.swf");
        open(path);
        expectPlaying(path);
        EXPECT_TRUE(tabPage(1)->isVisible());
    }

    // A movie of several files: kept as a favourite and by the download tool with the file it
    // loads, it replays from the list once the originals are gone; a movie that was not kept
    // gets the local player's own word.
    QDir().mkpath(dir.filePath("test-multi"));
    addMovie("test-multi/part.swf", builtGame("test-multi/part.swf"));
    const QByteArray multi = addMovie("multi.swf", builtGame("test-multi.swf"));
    window->openMovieFile(multi);
    expectPlaying(multi, Qt::green);
    const Record game = localGameFor(multi);
    const QByteArray record = (game.name + "|" + game.id + "|" + game.address + "|1").toUtf8();
    QTest::mouseClick(tool(int(ToolSlot::Favourite)), Qt::LeftButton);
    EXPECT_EQ(firstLine(home().read("app/date_c.dat")), record);
    QTest::mouseClick(tool(int(ToolSlot::Download)), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return label("lblCount")->text() == "游戏下载完毕!"; }, 30000))
        << label("lblCount")->text().toStdString();
    EXPECT_EQ(home().read("flash/" + game.id + ".swf").size(), QFileInfo(QFile::decodeName(multi)).size());
    EXPECT_EQ(firstLine(home().read("app/date_d.dat")), (game.name + "|" + game.id + "|" + game.id + "|1").toUtf8());
    ASSERT_TRUE(QDir(dir.filePath("test-multi")).removeRecursively());
    ASSERT_TRUE(QFile::remove(QFile::decodeName(multi)));
    ASSERT_TRUE(QFile::remove(dir.filePath("dropped game.swf")));

    pane("Web2")->navigate("about:blank");
    listLabel(0)->clicked();
    pane("Web3")->navigate("open://1"); // the downloaded one, now from flash/
    ASSERT_TRUE(waitUntil([&] { return pane("Web2")->address() == home().file("app/flash.htm?" + game.id); }));
    EXPECT_TRUE(waitUntil([&] { return colourCoverage(pane("Web2")->grabImage(), Qt::green, 0.3).isEmpty(); }, 20000));
    pane("Web3")->navigate("open://3"); // the dropped one
    EXPECT_TRUE(waitUntil([&] { return pane("Web2")->page()->title().startsWith("游戏文件不存在"); }))
        << pane("Web2")->page()->title().toStdString();
    for (const MessageBox::Shown &box : MessageBox::shown())
        ADD_FAILURE() << box.text.toStdString();
}

TEST_F(MovieFiles, OddNamesPlayAndWhatIsNoMovieIsRefused)
{
    openWindow();
    for (const QByteArray name : {"with space.swf", "quote'\"`.swf", "100%25%.swf", "a $$$ b.swf", "a|b.swf",
                                  "\xff\xfe.swf", "贪吃蛇.SWF"}) {
        const QByteArray path = addMovie(name);
        MessageBox::clearShown();
        MessageBox::queueAnswer(QMessageBox::Ok); // a refusal would wait for the player
        window->openMovieFile(path);
        EXPECT_TRUE(MessageBox::shown().empty()) << MessageBox::shown().front().text.toStdString();
        expectPlaying(path);
        EXPECT_EQ(firstLine(home().read("app/date_n.dat")).count('|'), 3) << name.toStdString();
    }
    ASSERT_EQ(::symlink((folder() + "/with space.swf").constData(), (folder() + "/link.swf").constData()), 0);
    window->openMovieFile(folder() + "/link.swf");
    expectPlaying(folder() + "/with space.swf");

    addMovie("text.swf", builtGame("games.txt"));
    QDir().mkpath(dir.filePath("folder.swf"));
    addMovie("huge.swf");
    ASSERT_EQ(::truncate((folder() + "/huge.swf").constData(), qint64(1) << 30), 0);
    const std::pair<const char *, QString> refused[] = {
        {"text.swf", "这不是Flash游戏文件："},
        {"folder.swf", "无法打开文件："},
        {"missing.swf", "无法打开文件："},
        {"huge.swf", "文件太大，无法播放："},
    };
    const QByteArray recent = home().read("app/date_n.dat");
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const auto &[name, text] : refused) {
        MessageBox::clearShown();
        MessageBox::queueAnswer(QMessageBox::Ok);
        window->openMovieFile(folder() + "/" + name);
        ASSERT_EQ(MessageBox::shown().size(), 1u) << name;
        EXPECT_EQ(MessageBox::shown().back().text, text + dir.path() + "/" + name);
    }
    EXPECT_EQ(home().read("app/date_n.dat"), recent);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    ::unlink((folder() + "/\xff\xfe.swf").constData()); // a name the temporary folder cannot remove
}
