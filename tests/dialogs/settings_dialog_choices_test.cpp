// What the settings page reads from the settings and what Apply writes, without the dialog.
#include "dialogs/settings_dialog_choices.h"
#include "settings/settings.h"

#include "temp_home.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

class SettingsChoicesTest : public ::testing::Test {
protected:
    TempHome home;
    // The autostart entry the tests check sits in the folder given to SettingsChoices below.
    const QString entry = home.file("autostart/Tamsa游戏盒.desktop");
    Settings settings{home.path()};
    SettingsChoices choices{settings, "/opt/tamsa/play", home.file("autostart")};
};

TEST_F(SettingsChoicesTest, BoxesAreCheckedUnlessTheirKeyIsTheNumberOne)
{
    // Only a value that reads as one unchecks a box. Key names match in any case, and surrounding
    // spaces or a leading zero still read as one. Empty, non-numeric or missing keys, and a
    // missing [S_q] section, leave the box checked.
    const std::pair<const char *, SettingsChecks> cases[] = { // s_size, s_kai, s_pao, quit
        {"[main]\r\nName=x\r\n", {true, true, true, true}},
        {"[S_q]\r\ns_size=1\r\ns_kai=2\r\ns_pao=2\r\nquit=2\r\n", {false, true, true, true}},
        {"[S_q]\r\nquit= 01 \r\ns_pao=x\r\nS_KAI=1\r\ns_size=\r\n", {true, false, true, false}},
    };
    for (const auto &[config, checked] : cases) {
        home.write(Settings::kFileName, config);
        EXPECT_EQ(choices.load(), checked) << config;
    }
}

TEST_F(SettingsChoicesTest, ApplyWritesTheKeysInOrderAndTheEntryEveryTime)
{
    home.write(Settings::kFileName, "[main]\r\nName=x\r\n");
    choices.apply({true, true, false, false});
    // Apply adds the [S_q] section after the existing text, writing 2 for a checked box and 1 for
    // an unchecked one, in a fixed key order with CRLF line ends.
    EXPECT_EQ(home.read(Settings::kFileName), "[main]\r\nName=x\r\n[S_q]\r\ns_size=2\r\ns_kai=2\r\ns_pao=1\r\nquit=1\r\n");
    QFile::remove(entry);
    choices.apply({true, true, false, false});
    EXPECT_TRUE(QFileInfo(entry).isFile()) << "an unchanged box still writes the entry";
    // Flipping every box rewrites the same keys in place rather than adding a second section, and
    // it removes the entry.
    choices.apply({false, false, true, true});
    EXPECT_EQ(home.read(Settings::kFileName), "[main]\r\nName=x\r\n[S_q]\r\ns_size=1\r\ns_kai=1\r\ns_pao=2\r\nquit=2\r\n");
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST_F(SettingsChoicesTest, FailedWritesDoNotStopTheOthers)
{
    // Root may write anywhere; a folder where the settings file should be stops anyone.
    ASSERT_TRUE(QDir().mkpath(home.file(Settings::kFileName)));
    // A settings path that cannot be read loads as all boxes checked, and apply still writes the
    // entry.
    EXPECT_EQ(choices.load(), (SettingsChecks{true, true, true, true}));
    choices.apply({true, true, true, true});
    EXPECT_TRUE(QFileInfo(entry).isFile());

    ASSERT_TRUE(QDir(home.file(Settings::kFileName)).removeRecursively());
    home.write("blocker", "");
    // The autostart folder sits under a plain file here, so the entry cannot be written, yet the
    // settings keys still are.
    SettingsChoices(settings, "/opt/play", home.file("blocker/autostart")).apply({false, true, false, true});
    EXPECT_EQ(home.read(Settings::kFileName), "[S_q]\r\ns_size=1\r\ns_kai=2\r\ns_pao=1\r\nquit=2\r\n");
}
