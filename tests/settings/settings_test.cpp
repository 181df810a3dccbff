// config.ini's first start, the mending at every start, and which key each setting is.
#include "base/ini_file.h"
#include "settings/settings.h"

#include "temp_home.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The machine id handed to prepare; it becomes user= whenever that key is missing, empty or 0.
const auto kMachineId = [] { return QString("AB-12"); };

class SettingsTest : public ::testing::Test {
protected:
    // The "<missing>" default tells an absent key apart from an empty value.
    QString value(const char *section, const char *key) const
    {
        return IniFile(settings.path()).read(section, key, "<missing>");
    }
    // Writes config.ini as given and then runs the mending that every start performs.
    void prepareFrom(const QByteArray &file)
    {
        home.write(Settings::kFileName, file);
        settings.prepare(kMachineId);
    }

    TempHome home;
    Settings settings{home.path()};
};

} // namespace

TEST_F(SettingsTest, FirstStartWritesTheTenKeysInOrder)
{
    // No file exists yet, so this is the first start.
    settings.prepare(kMachineId);
    const QString ini = QString::fromUtf8(home.read(Settings::kFileName));
    // Anchored at both ends with CR LF breaks, so any extra key, a different order or other line
    // endings all fail.
    const QRegularExpression layout("^\\[main\\]\r\nName=Tamsa游戏盒\r\nuser=AB-12\r\nVer=1.0\r\n"
                                    "\\[S_q\\]\r\nts=3\r\nquit=2\r\ns_size=2\r\nh_w=13550\r\nh_h=9210\r\n"
                                    "s_kai=1\r\ns_pao=2\r\n$");
    EXPECT_TRUE(layout.match(ini).hasMatch()) << ini.toStdString();
    EXPECT_EQ(value("main", "Portal"), "<missing>"); // the client never writes the portal
}

TEST_F(SettingsTest, EmptyConfigIsNormalisedWithoutName)
{
    // An existing but empty file has its keys mended without Name, unlike a first start.
    prepareFrom("");
    EXPECT_EQ(value("main", "Name"), "<missing>");
    EXPECT_EQ(value("main", "user"), "AB-12");
    EXPECT_EQ(value("main", "Ver"), "1.0");
    EXPECT_EQ(value("S_q", "ts"), "3");
    EXPECT_EQ(value("S_q", "quit"), "2");
    EXPECT_EQ(value("S_q", "s_size"), "2");
    EXPECT_EQ(value("S_q", "h_w"), "13550");
    EXPECT_EQ(value("S_q", "h_h"), "9210");
    EXPECT_EQ(value("S_q", "s_pao"), "2");
    EXPECT_EQ(value("S_q", "s_kai"), "1");
    // Normalisation order: s_pao is written before s_kai.
    const QByteArray ini = home.read(Settings::kFileName);
    EXPECT_LT(ini.indexOf("s_pao="), ini.indexOf("s_kai="));
}

TEST_F(SettingsTest, NormalisationKeepsSaneValuesAndMendsOthers)
{
    struct Case {
        const char *key;
        const char *stored;
        const char *expected;
    };
    // Values that pass are kept as written: ts keeps 1 and 2 but 5 becomes 3, and h_w keeps -5
    // while 0 goes back to 13550.
    const Case cases[] = {
        {"ts", "2", "2"},  {"ts", "1", "1"},      {"ts", "5", "3"},        {"ts", "x", "3"},
        {"quit", "abc", "2"}, {"quit", "1", "1"}, {"h_w", "0", "13550"},   {"h_w", "-5", "-5"},
        {"h_h", "0", "9210"}, {"s_size", "1", "1"}, {"s_kai", "2", "2"},   {"s_pao", "", "2"},
    };
    for (const Case &c : cases) {
        prepareFrom(QString("[main]\r\nuser=keep\r\nVer=1.0\r\n[S_q]\r\n%1=%2\r\n").arg(c.key, c.stored).toUtf8());
        EXPECT_EQ(value("S_q", c.key), c.expected) << c.key << "=" << c.stored;
    }
}

TEST_F(SettingsTest, UserAndVersionRules)
{
    // A user of 0 or an empty user is replaced by the machine id.
    for (const char *user : {"0", ""}) {
        prepareFrom(QString("[main]\r\nuser=%1\r\nVer=2.0\r\n").arg(user).toUtf8());
        EXPECT_EQ(value("main", "user"), "AB-12");
        // Ver is set to 1.0 whatever the file held.
        EXPECT_EQ(value("main", "Ver"), "1.0"); // left by an updater: back to this client's
    }
    prepareFrom("[main]\r\nuser=AB-CD\r\nVer=1.0\r\n");
    EXPECT_EQ(value("main", "user"), "AB-CD");
}

TEST_F(SettingsTest, EachSettingIsItsOwnKey)
{
    // The Portal value carries spaces on both sides.
    home.write(Settings::kFileName, "[main]\r\nName=n\r\nuser=u\r\nVer=v\r\nPortal= http://p/x \r\n"
                                    "[S_q]\r\nts=3\r\nquit=1\r\ns_size=2\r\nh_w=30\r\nh_h=45\r\ns_kai=7\r\ns_pao=1\r\n");
    const std::pair<Setting, const char *> cases[] = {
        {Setting::Name, "n"},         {Setting::MachineId, "u"},    {Setting::Version, "v"},
        {Setting::Portal, "http://p/x"}, {Setting::CloseQuestion, "3"}, {Setting::CloseToTray, "1"},
        {Setting::RestoreSize, "2"},  {Setting::SavedWidth, "30"},  {Setting::SavedHeight, "45"},
        {Setting::AutoStart, "7"},    {Setting::BalloonTips, "1"},
    };
    for (const auto &[setting, text] : cases)
        EXPECT_EQ(settings.text(setting), text) << int(setting);
    // The base is trimmed and gains a trailing slash.
    EXPECT_EQ(settings.portalBase(), "http://p/x/");
    // A stored ts of 3 counts as the close question still pending.
    EXPECT_TRUE(settings.closeQuestionPending());
    // The saved size comes straight from h_w and h_h.
    EXPECT_EQ(settings.savedSizeTwips(), QSize(30, 45));
    // 7 is neither off nor on.
    EXPECT_FALSE(settings.isOff(Setting::AutoStart) || settings.isOn(Setting::AutoStart));
}
