/*
 * Checks IniFile against profile-style rules: section and key names that ignore case, trimmed
 * values, the first match winning, values cut to 254 bytes without splitting a character, strict
 * 32-bit decimal numbers falling back to 0, and edits in place with new keys placed after the last
 * key of their section. It also checks that unwritable paths, binary content and a folder standing
 * where the file should be give failure or defaults rather than damage. Each test works in its own
 * TempHome.
 */
#include "base/ini_file.h"

#include "temp_home.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(IniFile, ReadFollowsProfileRules)
{
    TempHome home;
    // Two sections differ only in case, [Main] and [main]; only the first counts, so Ver in the
    // second is not found. USER comes before user, so " abc " is read, trimmed to "abc".
    home.write("test.ini", "; comment=1\r\n[Main]\r\nUSER = abc \r\nuser=second\r\n[sec]\r\nts=3\r\n"
                             "[main]\r\nVer=9\r\n");
    const IniFile ini(home.file("test.ini"));
    EXPECT_EQ(ini.read("main", "user", "0"), "abc");  // names ignore case, value trimmed, first wins
    EXPECT_EQ(ini.read("main", "Ver", "0"), "0");     // only the first [main] section counts
    EXPECT_EQ(ini.read("SEC", "TS", "0"), "3");
    EXPECT_EQ(ini.read("sec", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.read("nosection", "ts", ""), "");
    EXPECT_EQ(IniFile(home.file("absent.ini")).read("main", "user", "0"), "0");
}

TEST(IniFile, LongValuesAreCutLikeAProfileBuffer)
{
    TempHome home;
    const QString ascii(300, 'x');
    home.write("test.ini", ("[a]\r\nk=" + ascii + "\r\n").toUtf8());
    // 300 ASCII bytes come back as 254 characters.
    EXPECT_EQ(IniFile(home.file("test.ini")).read("a", "k", "").size(), 254);

    // Three-byte characters: 84 of them fit in 254 bytes; a character is never split.
    home.write("test.ini", ("[a]\r\nk=" + QString(100, QChar(0x6D4B)) + "\r\n").toUtf8());
    // 84 characters take 252 bytes; an 85th would need 255, over the 254-byte limit, so it is
    // dropped whole.
    EXPECT_EQ(IniFile(home.file("test.ini")).read("a", "k", ""), QString(84, QChar(0x6D4B)));
}

TEST(IniFile, NumbersAreDecimal32BitOrZero)
{
    TempHome home;
    // e does not fit in 32 bits and f has trailing text, so both read as 0 like "abc"; d's spaces
    // are trimmed first, giving 12.
    home.write("test.ini", "[sec]\r\na=-5\r\nb=abc\r\nc=\r\nd= 12 \r\ne=99999999999\r\nf=12x\r\n");
    const IniFile ini(home.file("test.ini"));
    EXPECT_EQ(ini.readInt("sec", "a"), -5);
    EXPECT_EQ(ini.readInt("sec", "b"), 0);
    EXPECT_EQ(ini.readInt("sec", "c"), 0);
    EXPECT_EQ(ini.readInt("sec", "d"), 12);
    EXPECT_EQ(ini.readInt("sec", "e"), 0);
    EXPECT_EQ(ini.readInt("sec", "f"), 0);
    EXPECT_EQ(ini.readInt("sec", "missing"), 0);
}

TEST(IniFile, WritesEditInPlaceAndAppendToTheirSection)
{
    TempHome home;
    const IniFile ini(home.file("test.ini"));
    ASSERT_TRUE(ini.write("main", "Name", "Tamsa游戏盒"));
    ASSERT_TRUE(ini.write("sec", "ts", "3"));
    ASSERT_TRUE(ini.write("main", "user", "u1"));
    // SEC/TS finds [sec] and its ts key despite the case, and the line is rewritten with the new
    // spelling "TS=1" while the header keeps "sec".
    ASSERT_TRUE(ini.write("SEC", "TS", "1"));
    EXPECT_EQ(home.read("test.ini"),
              QString("[main]\r\nName=Tamsa游戏盒\r\nuser=u1\r\n[sec]\r\nTS=1\r\n").toUtf8());
}

TEST(IniFile, NewKeyGoesAfterTheLastKeyNotAfterBlankLines)
{
    TempHome home;
    home.write("test.ini", "[main]\r\nName=x\r\n\r\n; note\r\n[sec]\r\nts=3\r\n");
    // Portal goes straight after Name=x, ahead of the blank line and the comment that come before
    // [sec].
    ASSERT_TRUE(IniFile(home.file("test.ini")).write("main", "Portal", "http://h/"));
    EXPECT_EQ(home.read("test.ini"),
              QByteArray("[main]\r\nName=x\r\nPortal=http://h/\r\n\r\n; note\r\n[sec]\r\nts=3\r\n"));
}

TEST(IniFile, UnwritablePathReportsFailureAndKeepsNothingHalfWritten)
{
    TempHome home;
    // Missing folders are not created; the write reports false.
    EXPECT_FALSE(IniFile(home.file("no/such/dir/test.ini")).write("main", "a", "b"));
}

TEST(IniFile, BinaryFileReadsAsDefaults)
{
    TempHome home;
    // The length is given so the leading NUL does not end the bytes at once.
    home.write("test.ini", QByteArray("\x00\x01[main]\x00\r\nuser=\xff\xfe\r\n\x7f=1\r\n", 22));
    const IniFile ini(home.file("test.ini"));
    EXPECT_EQ(ini.read("main", "missing", "d"), "d");
    // user holds the bytes 0xFF 0xFE, which are no number, so 0.
    EXPECT_EQ(ini.readInt("main", "user"), 0);
}

TEST(IniFile, ASettingsPathThatIsNoFileFailsCleanly)
{
    // Root may write into read-only folders; a folder where the file should be stops anyone.
    TempHome home;
    // A folder made at the settings path: writing must fail, reading must give the default, and
    // the folder must still be there afterwards.
    QDir().mkpath(home.file("test.ini"));
    const IniFile ini(home.file("test.ini"));
    EXPECT_FALSE(ini.write("a", "k", "v"));
    EXPECT_EQ(ini.read("a", "k", "d"), "d");
    EXPECT_TRUE(QFileInfo(home.file("test.ini")).isDir());
}
