#pragma once

#include "records/list_choice.h"
#include "records/record.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class BrowserPane;
class ClickLabel;
class Records;

// The list panel, the third tab page: the title strip (the list's title, the clear label and a
// bullet), the list labels with their marker, and the list page in its pane. It knows which list
// shows, opens, deletes and clears entries, and remembers the entry a right-click was over.
class ListPanel : public QWidget {
    Q_OBJECT
public:
    // programFolder: where the downloaded games are (flash/). windowWidth: the main window's
    // width, against which the clear label is aligned.
    ListPanel(Records &records, QString programFolder, std::function<int()> windowWidth, QWidget *parent);

    void showList(ListKind list);
    // The entry menu's actions, on the entry under the last right-click.
    void openContextEntry();
    void deleteContextEntry();

    // Places the controls inside the panel at its size; the clear label aligns with the
    // window's width.
    void layout(int windowWidth);
    BrowserPane *pane() const { return pane_; }

signals:
    // The player opened an entry: its record's game is to be opened.
    void entryOpened(const Record &game);
    void entryMenuRequested(const QPoint &globalPos);

private:
    void buildControls();
    void pageNavigation(const QString &url, bool *cancel);
    void pageContextMenu(const QString &href, const QPoint &globalPos);
    void clearList();
    void deleteEntry(int line);
    void openEntry(int line);

    Records &records_;
    const QString programFolder_;
    ListKind current_ = ListKind::RecentlyPlayed;
    std::optional<int> contextLine_; // of the entry under the last right-click
    std::function<int()> windowWidth_;

    QWidget *titleStrip_ = nullptr, *labelsFrame_ = nullptr, *labelsBox_ = nullptr, *pageFrame_ = nullptr, *pageBox_ = nullptr;
    ClickLabel *listTitle_ = nullptr, *clearLabel_ = nullptr, *titleBullet_ = nullptr, *listMarker_ = nullptr;
    std::array<ClickLabel *, kListCount> listLabels_{};
    BrowserPane *pane_ = nullptr;
};
