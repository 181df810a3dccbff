/*
 * Checks the fixed table behind each ListKind, which gives its record file, its page file and its
 * cap. It also checks that Records joins those names onto its own folder, and how entryLineNumber
 * reads a line number out of an entry link.
 */
#include "records/list_choice.h"
#include "records/records.h"

#include <gtest/gtest.h>

TEST(ListChoice, EachListHasItsFilesAndCap)
{
    struct Case {
        ListKind list;
        const char *recordFile, *page;
        int cap;
    };
    const Case cases[] = {
        {ListKind::RecentlyPlayed, "date_n.dat", "n.htm", 100},
        {ListKind::Favourites, "date_c.dat", "c.htm", 100},
        {ListKind::Downloads, "date_d.dat", "d.htm", 2000},
    };
    Records records("/home/a/app");
    for (const Case &c : cases) {
        EXPECT_STREQ(listInfo(c.list).recordFile, c.recordFile);
        EXPECT_STREQ(listInfo(c.list).page, c.page);
        // The page name is streamed so that a failing cap names the list it came from.
        EXPECT_EQ(listInfo(c.list).cap, c.cap) << c.page;
        EXPECT_EQ(records.recordPath(c.list), QString("/home/a/app/") + c.recordFile);
        EXPECT_EQ(records.pagePath(c.list), QString("/home/a/app/") + c.page);
    }
}

TEST(ListChoice, EntryNumbers)
{
    EXPECT_EQ(entryLineNumber("open://3", "open://"), 3);
    EXPECT_EQ(entryLineNumber("open://3/", "open://"), 3);
    // An open link loses at most one trailing slash, so with two left the rest is no number; a
    // delete link instead drops every slash, as the 1/2 case below shows.
    EXPECT_FALSE(entryLineNumber("open://3//", "open://").has_value());
    EXPECT_EQ(entryLineNumber("delk://2/", "delk://"), 2);
    EXPECT_EQ(entryLineNumber("delk://1/2", "delk://"), 12); // every "/" of a delete link goes
    EXPECT_FALSE(entryLineNumber("open://x", "open://").has_value());
    EXPECT_FALSE(entryLineNumber("delk://", "delk://").has_value());
}
