#pragma once

#include <QString>

#include <array>
#include <optional>

// The three local lists, in the order of their labels.
enum class ListKind { RecentlyPlayed, Favourites, Downloads };
constexpr int kListCount = 3;
constexpr std::array<ListKind, kListCount> kListKinds{ListKind::RecentlyPlayed, ListKind::Favourites,
                                                      ListKind::Downloads};

// Each list's files in the app folder, its cap and its texts. The files are reached through
// Records, never by name.
struct ListInfo {
    const char *recordFile;
    const char *page;
    int cap; // a new record is followed by at most the first `cap` lines of the file before it
    const char *caption; // "/n" stands for a line break
    const char *title;
    const char *clearText;
    const char *clearQuestion;
};

const ListInfo &listInfo(ListKind kind);

// The line number in an "open://n[/]" or "delk://n" link; nullopt when it is not a number.
std::optional<int> entryLineNumber(const QString &link, const QString &scheme);
