/*
 * Runs StartUp on a temporary home and checks what it leaves on disk. A first start writes the
 * settings, the three record files and their list pages. A later start keeps the pages that exist
 * and rebuilds only the missing ones. An "app" or "flash" path that is a plain file is left
 * untouched. Part files are removed only when their names match the expected pattern and no live
 * writer still holds them.
 */
#include "base/part_file.h"
#include "settings/settings.h"
#include "base/program_folder.h"
#include "startup/startup.h"

#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A fresh Settings on each call, so a second start reads what the first one wrote to disk, just as
// a new run of the client would.
void startUp(const TempHome &home)
{
    Settings settings(home.path());
    StartUp(programFolder(), settings);
}

} // namespace

TEST(StartUp, FirstStartPreparesTheSettingsAndMakesTheAppFolder)
{
    TempHome home;
    startUp(home);
    const Settings settings(home.path());
    EXPECT_EQ(settings.text(Setting::Name), "Tamsa游戏盒");
    // Only upper-case hex digits and dashes are accepted, so an empty id fails too.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F-]+$").match(settings.text(Setting::MachineId)).hasMatch());
    for (const char *record : {"app/date_n.dat", "app/date_c.dat", "app/date_d.dat"})
        EXPECT_EQ(home.read(record), "\r\n") << record;
    for (const char *page : {"app/n.htm", "app/c.htm", "app/d.htm"})
        EXPECT_TRUE(home.read(page).contains("\xd4\xdd\xce\xde\xbc\xc7\xc2\xbc")) << page; // 暂无记录 in GB18030
    // A first start does not create a flash folder.
    EXPECT_FALSE(home.exists("flash"));
}

// Rebuilding depends on whether a page exists, not on its record. The new n.htm record leaves "old
// page" alone, and the deleted date_c.dat comes back without touching c.htm.
TEST(StartUp, ExistingListPagesAreNotRebuiltMissingOnesAre)
{
    TempHome home;
    startUp(home);
    home.write("app/date_n.dat", "%u8D2A|1|1|1\r\n");
    home.write("app/n.htm", "old page");
    QFile::remove(home.file("app/date_c.dat"));
    home.write("app/c.htm", "old favourites");
    QFile::remove(home.file("app/d.htm"));
    startUp(home);
    EXPECT_EQ(home.read("app/n.htm"), "old page");
    EXPECT_EQ(home.read("app/date_c.dat"), "\r\n"); // recreated as one empty line
    EXPECT_EQ(home.read("app/c.htm"), "old favourites");
    // Only d.htm was deleted, so it is the one page written fresh.
    EXPECT_TRUE(home.read("app/d.htm").contains("<ul>"));
}

// With "app" taken by a file, the app steps are skipped, but the settings are still prepared.
TEST(StartUp, AppFolderThatCannotBeCreatedSkipsItsStepsQuietly)
{
    TempHome home;
    home.write("app", "a file where the folder should be");
    startUp(home);
    EXPECT_TRUE(Settings(home.path()).closeQuestionPending());
    EXPECT_EQ(home.read("app"), "a file where the folder should be");
}

TEST(StartUp, RemovesOnlyThePartFilesOfRunsThatAreGone)
{
    TempHome home;
    startUp(home);
    // Each of these has the hidden form ".name.token.part", so it counts as an abandoned write.
    const QStringList abandoned{".config.ini.1x9a.part", "app/.date_n.dat.k3.part", "app/.n.htm.0.part",
                                "flash/.12.swf.1z141z3.part"};
    // These are kept: names without the leading dot, other suffixes, names outside the folders
    // StartUp cleans, and the tokens "ABC" and "12345678".
    const QStringList others{"x.part", ".x.part", "app/.n.htm.ABC.part", "app/.n.htm.12345678.part",
                             "app/n.htm.1x.part", "app/.n.htm.1x.part.bak", "profile/.a.b.1x.part", "flash/12.swf"};
    for (const QString &name : abandoned + others)
        home.write(name, "bytes");
    QDir().mkpath(home.file("app/.dir.1x.part")); // a folder named like one is not ours
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("kept");
    QFile(target).open(QIODevice::WriteOnly);
    QFile::link(target, home.file("app/.link.1x.part")); // nor is a link

    // A running client's part file: its writer holds it.
    PartFile live(home.file("app/date_c.dat"));
    ASSERT_TRUE(live.open());

    startUp(home);
    for (const QString &name : abandoned)
        EXPECT_FALSE(home.exists(name)) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(home.exists(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(home.file("app/.dir.1x.part")).isDir());
    EXPECT_TRUE(QFileInfo(home.file("app/.link.1x.part")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
    // Exactly one part file for date_c.dat survives, the live writer's. Its commit still replaces
    // the file afterwards.
    ASSERT_EQ(QDir(home.file("app")).entryList({".date_c.dat.*.part"}, QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(live.write("new", 3) && live.commit());
    EXPECT_EQ(home.read("app/date_c.dat"), "new");
}

TEST(StartUp, AFlashFileInsteadOfAFolderIsLeftAlone)
{
    TempHome home;
    home.write("flash", "a file where the folder should be");
    startUp(home);
    EXPECT_EQ(home.read("flash"), "a file where the folder should be");
    // A file named "flash" does not stop the app folder steps.
    EXPECT_EQ(home.read("app/date_d.dat"), "\r\n");
}
