// The players' saves on the disk: what a game may keep, what a hostile or damaged file gets
// (set aside, never used, never deleted), and when the files are written. (A full disk keeps
// the previous file as it does the lists': the same durable replacement, tests/startup.)
#include "saves/save_store.h"
#include "saves/sol_file.h"
#include "temp_home.h"

#include <QDir>
#include <QDirIterator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A shared-object file as Flash Player writes one: header, name, AMF version, values.
QByteArray sol(const QByteArray &name, char version = 3, const QByteArray &values = "\x06" "count\x04\x05\x00")
{
    QByteArray rest = QByteArray("TCSO\x00\x04\x00\x00\x00\x00", 10);
    rest += char(name.size() >> 8);
    rest += char(name.size() & 0xff);
    rest += name + QByteArray("\x00\x00\x00", 3) + version + values;
    QByteArray file("\x00\xBF", 2);
    file.resize(6);
    qToBigEndian<quint32>(quint32(rest.size()), file.data() + 2);
    return file + rest;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

} // namespace

TEST(SaveStore, AHostileOrDamagedFileIsSetAsideAndTheGameStartsWithoutIt)
{
    const QByteArray good = sol("tamsa");
    QByteArray longer = good;
    longer[5] = char(longer[5] + 1);
    QByteArray oversized = sol("big", 3, QByteArray(kMaxSolBytes, 'x'));
    const struct {
        const char *file;
        QByteArray bytes;
    } cases[] = {
        {"empty.sol", {}},
        {"cut.sol", good.left(20)},
        {"cutname.sol", good.left(18) + "ta"},
        {"notsol.sol", "PK\x03\x04 a zip file, not a save"},
        {"length.sol", longer},
        {"big.sol", oversized},
        {"slash.sol", sol("../../escape")},
        {"dots.sol", sol("..")},
        {"control.sol", sol("a\x01" "b")},
        {"notutf8.sol", sol("\xff\xfe")},
        {"version.sol", sol("version", 7)},
        {".hidden.sol", good},
        {"ctl\x1b[2J.sol", good},
    };
    TempHome home;
    const QString folder = home.file("saves/42");
    QDir().mkpath(folder);
    home.write("saves/42/tamsa.sol", good);
    for (const auto &c : cases)
        home.write(QString("saves/42/") + c.file, c.bytes);

    SaveStore store(home.file("saves"));
    EXPECT_EQ(store.saves("42"), (QMap<QString, QByteArray>{{"tamsa", good}}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(home.exists(QString("saves/42/") + c.file));
        EXPECT_EQ(home.read(QString("saves/42/") + c.file + ".bad"), c.bytes);
    }
    EXPECT_EQ(filesBelow(home.path()).size(), std::size(cases) + 1);
    EXPECT_FALSE(store.takesOldSaves("42")); // the game has had saves here
}

TEST(SaveStore, AGameWritesOnlyNamedSavesInItsOwnFolderAndNotTooMany)
{
    TempHome home;
    {
        SaveStore store(home.file("saves"));
        EXPECT_TRUE(store.takesOldSaves("0077"));
        const struct {
            QString game, name;
            QByteArray bytes;
            bool kept;
        } cases[] = {
            {"77", "tamsa", sol("tamsa"), true},
            {"-5", "own", sol("own"), true},
            {"77", "../escape", sol("x"), false},
            {"77", "a/b", sol("x"), false},
            {"77", "#a/b", sol("x"), false},
            {"77", "..", sol("x"), false},
            {"77", "bell\a", sol("x"), false},
            {"77", "", sol("x"), false},
            {"77", "cut", sol("cut").left(12), false},
            {"77", "big", sol("big", 3, QByteArray(kMaxSolBytes, 'x')), false},
            {"../1", "tamsa", sol("tamsa"), false},
            {"1e3", "tamsa", sol("tamsa"), false},
        };
        for (const auto &c : cases)
            EXPECT_EQ(store.put(c.game, c.name, c.bytes), c.kept) << c.game.toStdString() << " " << c.name.toStdString();
        // A game inventing names gets no more than its share.
        for (int i = 0; i < SaveStore::kMaxSavesPerGame + 20; ++i)
            store.put("9", QString("slot%1").arg(i, 3, 10, QChar('0')), sol("slot"));
        EXPECT_EQ(store.saves("9").size(), SaveStore::kMaxSavesPerGame);
        // Saves wait to be written: a game that saves every frame does not write every frame.
        EXPECT_FALSE(home.exists("saves/77/tamsa.sol"));
        EXPECT_FALSE(store.takesOldSaves("77"));
    } // ... and what waits is written when the store goes
    QStringList expected{"saves/-5/own.sol", "saves/77/tamsa.sol"};
    for (int i = 0; i < SaveStore::kMaxSavesPerGame; ++i)
        expected << QString("saves/9/slot%1.sol").arg(i, 3, 10, QChar('0'));
    expected.sort();
    EXPECT_EQ(filesBelow(home.path()), expected);
    EXPECT_EQ(home.read("saves/77/tamsa.sol"), sol("tamsa"));

    SaveStore again(home.file("saves"));
    EXPECT_EQ(again.saves("077").value("tamsa"), sol("tamsa"));
    again.remove("77", "tamsa"); // the game cleared it
    EXPECT_FALSE(home.exists("saves/77/tamsa.sol"));
}
