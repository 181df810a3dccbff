/*
 * Drives Records against real files in a temporary home. Each test writes a list's record file,
 * calls addRecord, removeRecord, clear, recordAt or buildListPage, then compares the file's exact
 * bytes and the page built beside it. A signal spy counts pageRebuilt. The fixture gives every
 * test a favourites file holding one empty line, while the recently played and downloads files
 * start missing. ImmutableFile covers a record file that cannot be replaced.
 */
#include "records/records.h"

#include "temp_home.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <QSignalSpy>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

struct RecordsFixture : ::testing::Test {
    TempHome home;
    // Records is built on the app folder inside the temporary home, so every path it forms lies
    // there.
    Records records{home.file("app")};
    // The spy is made right after records, so it counts every rebuild the test causes.
    QSignalSpy rebuilt{&records, &Records::pageRebuilt};

    // The favourites file must exist before a test runs: the missing-file test shows that a list
    // without its file is never written.
    void SetUp() override { home.write("app/date_c.dat", "\r\n"); }
    QByteArray file(const char *name = "app/date_c.dat") const { return home.read(name); }
    static QByteArray lines(int from, int to)
    {
        QByteArray text;
        for (int i = from; i <= to; ++i)
            text += "g" + QByteArray::number(i) + "|" + QByteArray::number(i) + "|a|1\r\n";
        return text;
    }
};

// Makes a file immutable while it lives, so that even root cannot replace it.
class ImmutableFile {
public:
    // The descriptor is read-only because the flag ioctls do not need write access; if open fails,
    // fd_ is negative and set leaves held_ false.
    explicit ImmutableFile(const QString &path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY)) { set(true); }
    // The flag is cleared before the descriptor closes, so the temporary home can delete the file
    // afterwards.
    ~ImmutableFile()
    {
        set(false);
        ::close(fd_);
    }
    bool held() const { return held_; }

private:
    // Reads the current flags first so that only the immutable bit changes; any failed ioctl
    // returns early and leaves held_ as it was.
    void set(bool on)
    {
        int flags = 0;
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0)
            return;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // held_ becomes true only when switching the flag on succeeded; switching it off always
        // leaves held_ false.
        held_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0 && on;
    }
    int fd_;
    bool held_ = false;
};

} // namespace

TEST_F(RecordsFixture, AddingToAFreshFileThenAgain)
{
    records.addRecord(ListKind::Favourites, {"A", "1", "x", OrdinaryGame});
    // The fresh file's lone empty line stays below the first record.
    EXPECT_EQ(file(), "A|1|x|1\r\n\r\n");
    records.addRecord(ListKind::Favourites, {"B", "2", "y", PointsGame});
    // After the second addition, B sits above A and the file ends right after A.
    EXPECT_EQ(file(), "B|2|y|0\r\nA|1|x|1\r\n");
    // Each addition rebuilds the page once.
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_TRUE(home.exists("app/c.htm"));
}

TEST_F(RecordsFixture, SameIdMovesToTheTopWhateverItsOtherFields)
{
    home.write("app/date_c.dat", "B|2|y|1\r\nA|7|x|1\r\nabc\r\nC|3|z|1\r\n");
    // The old line with id 7 is removed wherever it stands, and none of its other fields are kept.
    records.addRecord(ListKind::Favourites, {"New", "7", "other", PointsGame});
    // The line without "|" goes too: only records are carried over.
    EXPECT_EQ(file(), "New|7|other|0\r\nB|2|y|1\r\nC|3|z|1\r\n");
}

TEST_F(RecordsFixture, IdsCompareAsExactText)
{
    home.write("app/date_c.dat", "A|07|x|1\r\n");
    records.addRecord(ListKind::Favourites, {"B", "7", "x", OrdinaryGame});
    // "07" and "7" differ as text, so both records stay.
    EXPECT_EQ(file(), "B|7|x|1\r\nA|07|x|1\r\n");
}

TEST_F(RecordsFixture, CapsKeepTheFirstNLinesPlusTheNewOne)
{
    home.write("app/date_c.dat", lines(1, 150));
    records.addRecord(ListKind::Favourites, {"new", "999", "a", OrdinaryGame});
    EXPECT_EQ(file(), "new|999|a|1\r\n" + lines(1, 100));

    home.write("app/date_n.dat", lines(1, 150));
    records.addRecord(ListKind::RecentlyPlayed, {"new", "5", "a", OrdinaryGame});
    QByteArray expected = "new|5|a|1\r\n" + lines(1, 4) + lines(6, 100);
    EXPECT_EQ(file("app/date_n.dat"), expected);

    home.write("app/date_d.dat", lines(1, 2500));
    records.addRecord(ListKind::Downloads, {"new", "9999", "9999", OrdinaryGame});
    // Downloads caps at 2000 old lines; no id matches, so 2000 plus the new one gives 2001 line
    // endings.
    EXPECT_EQ(file("app/date_d.dat").count("\r\n"), 2001);
}

TEST_F(RecordsFixture, EmptyLinesCountTowardsTheCap)
{
    home.write("app/date_c.dat", QByteArray("\r\n").repeated(100) + "late|1|a|1\r\n");
    records.addRecord(ListKind::Favourites, {"A", "2", "x", OrdinaryGame});
    // The 100 empty lines fill the cap, so the late record is cut off.
    EXPECT_EQ(file(), "A|2|x|1\r\n\r\n");
}

TEST_F(RecordsFixture, RemovingALine)
{
    home.write("app/date_c.dat", "B|2|y|1\r\nA|1|x|1\r\nC|3|z|1\r\n");
    // Line numbers start at 1, so 2 removes A.
    records.removeRecord(ListKind::Favourites, 2);
    EXPECT_EQ(file(), "B|2|y|1\r\nC|3|z|1\r\n");
    const QByteArray page = home.read("app/c.htm");
    // The page is rebuilt with two entries, numbered again from 1.
    EXPECT_TRUE(page.contains("open://1>") && page.contains("open://2>"));
    EXPECT_FALSE(page.contains("open://3>"));
}

TEST_F(RecordsFixture, RemovingBeyondTheEndStillRewritesAndRebuilds)
{
    home.write("app/date_c.dat", "B|2|y|1\r\nabc\r\n\r\n\r\n\r\n");
    records.removeRecord(ListKind::Favourites, 9);
    // Two pairs go from the end, one of them the last line's own ending, which is written again.
    EXPECT_EQ(file(), "B|2|y|1\r\nabc\r\n\r\n\r\n");
    // A removal past the end still rebuilds the page once.
    EXPECT_EQ(rebuilt.count(), 1);
    records.removeRecord(ListKind::Favourites, 0);
    EXPECT_EQ(file(), "B|2|y|1\r\nabc\r\n\r\n");
}

TEST_F(RecordsFixture, MissingFileWritesNothingAndRefreshesNothing)
{
    // Only favourites has a file here, so every call on recently played finds none, writes none,
    // returns false and emits nothing.
    records.addRecord(ListKind::RecentlyPlayed, {"A", "1", "x", OrdinaryGame});
    records.removeRecord(ListKind::RecentlyPlayed, 1);
    EXPECT_FALSE(records.buildListPage(ListKind::RecentlyPlayed));
    EXPECT_FALSE(records.clear(ListKind::RecentlyPlayed));
    EXPECT_FALSE(home.exists("app/date_n.dat"));
    EXPECT_FALSE(home.exists("app/n.htm"));
    EXPECT_EQ(rebuilt.count(), 0);
}

TEST_F(RecordsFixture, ClearingLeavesOneEmptyLine)
{
    home.write("app/date_c.dat", lines(1, 3));
    // Clearing reports true when the file exists, and the page it builds contains the
    // padding-top:30px style this test looks for.
    EXPECT_TRUE(records.clear(ListKind::Favourites));
    EXPECT_EQ(file(), "\r\n");
    EXPECT_TRUE(home.read("app/c.htm").contains("padding-top:30px"));
}

TEST_F(RecordsFixture, RecordAtCountsEveryLine)
{
    home.write("app/date_c.dat", "A|1|x|0\r\n\r\nabc\r\nC|3|z|1\r\n");
    // A final field of 0 reads back as PointsGame.
    EXPECT_EQ(records.recordAt(ListKind::Favourites, 1), (Record{"A", "1", "x", PointsGame}));
    // Counting covers empty and bar-less lines as well, but those lines yield no record.
    EXPECT_FALSE(records.recordAt(ListKind::Favourites, 2));
    EXPECT_FALSE(records.recordAt(ListKind::Favourites, 3));
    EXPECT_EQ(records.recordAt(ListKind::Favourites, 4), (Record{"C", "3", "z", OrdinaryGame}));
    EXPECT_FALSE(records.recordAt(ListKind::Favourites, 5));
    // Negative numbers and numbers past the last line yield nothing.
    EXPECT_FALSE(records.recordAt(ListKind::Favourites, -1));
}

TEST_F(RecordsFixture, ForeignLineEndsAndBytesAreReadAsLinesAndKept)
{
    // LF-only and CR-only lines count as lines; what is written always ends in CR LF, and bytes
    // that are not UTF-8 stay as they were.
    home.write("app/date_c.dat", "A|1|a|1\nB|2|\xff\xfe|1\rC|3|c|1\r\n");
    records.addRecord(ListKind::Favourites, {"N", "9", "n", OrdinaryGame});
    EXPECT_EQ(file(), "N|9|n|1\r\nA|1|a|1\r\nB|2|\xff\xfe|1\r\nC|3|c|1\r\n");
    records.removeRecord(ListKind::Favourites, 2);
    EXPECT_EQ(file(), "N|9|n|1\r\nB|2|\xff\xfe|1\r\nC|3|c|1\r\n");
}

TEST_F(RecordsFixture, FieldCountsOtherThanFour)
{
    home.write("app/date_c.dat", "only|1\r\nA|2|a|1|extra|more\r\n|\r\n");
    // Only the second field is the id, so a two-field line can still match and be removed.
    records.addRecord(ListKind::Favourites, {"N", "1", "n", PointsGame}); // "only|1" has id 1 too: it goes
    EXPECT_EQ(file(), "N|1|n|0\r\nA|2|a|1|extra|more\r\n|\r\n");
    // A line with extra fields reads back from its first four, and the file keeps it whole.
    EXPECT_EQ(records.recordAt(ListKind::Favourites, 2), (Record{"A", "2", "a", OrdinaryGame}));
    EXPECT_EQ(records.recordAt(ListKind::Favourites, 1), (Record{"N", "1", "n", PointsGame}));
}

TEST_F(RecordsFixture, BarsAndLineBreaksInFieldsAreStoredEscaped)
{
    struct Case {
        const char *name, *address;
        QByteArray line;      // what the file's first line becomes
        const char *shown;    // the list page's text for the entry
    };
    // Bars, CR and LF are written as %7C, %0D and %0A, so one record stays one line; text that is
    // already escaped is stored as given and shown unescaped.
    const Case cases[] = {
        {"a|b", "k", "a%7Cb|7|k|1", "a|b"},
        {"n\r\nX|8|x|1", "k", "n%0D%0AX%7C8%7Cx%7C1|7|k|1", "n\r\nX|8|x|1"},
        {"lf\nonly", "http://h/a|b.swf\r", "lf%0Aonly|7|http://h/a%7Cb.swf%0D|1", "lf\nonly"},
        {"%7C", "k", "%7C|7|k|1", "|"}, // already escaped: kept, and shown the same
    };
    for (const Case &c : cases) {
        home.write("app/date_c.dat", "\r\n");
        records.addRecord(ListKind::Favourites, {QString::fromUtf8(c.name), "7", QString::fromUtf8(c.address), OrdinaryGame});
        EXPECT_EQ(file(), c.line + "\r\n\r\n") << c.name;
        const std::optional<Record> record = records.recordAt(ListKind::Favourites, 1);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->id, "7");
        // The link for entry 1 shows the unescaped text, and no entry 2 appears, so the embedded
        // break did not split the record.
        EXPECT_TRUE(home.read("app/c.htm").contains(QByteArray("<a href=open://1>\xA1\xA4") + c.shown + "</a>"))
            << c.name;
        EXPECT_FALSE(home.read("app/c.htm").contains("open://2")) << c.name;
    }
}

TEST_F(RecordsFixture, TwentyThousandLinesAndAMissingFolder)
{
    home.write("app/date_d.dat", lines(1, 20000));
    records.addRecord(ListKind::Downloads, {"new", "1", "1", OrdinaryGame});
    const QByteArray after = file("app/date_d.dat");
    // The cap keeps 2000 old lines; id 1 is among them and is dropped, which leaves 1999 old lines
    // plus the new one.
    EXPECT_EQ(after.count("\r\n"), 2000); // the old line with id 1 went, 1999 others stayed
    EXPECT_TRUE(after.startsWith("new|1|1|1\r\ng2|2|a|1\r\n"));

    // A Records whose folder is missing writes nothing and does not create the folder.
    Records nowhere(home.file("no-app"));
    nowhere.addRecord(ListKind::RecentlyPlayed, {"A", "1", "a", OrdinaryGame});
    EXPECT_FALSE(nowhere.buildListPage(ListKind::RecentlyPlayed));
    EXPECT_FALSE(home.exists("no-app"));
}

TEST_F(RecordsFixture, AFileThatCannotBeReplacedKeepsItsPageTruthful)
{
    home.write("app/date_c.dat", "A|1|x|1\r\n");
    {
        const ImmutableFile locked(home.file("app/date_c.dat"));
        if (!locked.held())
            GTEST_SKIP() << "this file system cannot make a file immutable";
        records.addRecord(ListKind::Favourites, {"B", "2", "y", OrdinaryGame});
    }
    // The replacement failed, so the old bytes remain.
    EXPECT_EQ(file(), "A|1|x|1\r\n");
    const QByteArray page = home.read("app/c.htm");
    // The page is still built, but from the file as it stayed: it lists A and not B.
    EXPECT_TRUE(page.contains("<a href=open://1>\xA1\xA4" "A</a>"));
    EXPECT_FALSE(page.contains("B</a>"));
}
