#pragma once

#include "records/list_choice.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class BrowserPane;
class ClickLabel;
class Records;

// The list panel zz(2): the title strip pic4 (lcname, shan_name, Im2), the list labels lc(0..2)
// with the marker Im1, and the list page in Web3. It knows which list shows, opens, deletes and
// clears entries, and remembers the entry a right-click was over.
class ListPanel : public QWidget {
    Q_OBJECT
public:
    // programFolder: where the downloaded games are (flash/). windowWidth: the main window's
    // width, against which shan_name is aligned.
    ListPanel(Records &records, QString programFolder, std::function<int()> windowWidth, QWidget *parent);

    ListKind currentList() const { return current_; }
    // The link of the entry under the last right-click.
    const QString &ContextLink() const { return ContextLink_; }

    void showList(int index);
    void openContextEntry();
    void deleteContextEntry();
    void clearList();
    // The list page was rebuilt: the pane shows it again.
    void refresh();

    // Places the controls inside the panel at its size; shan_name aligns with the window's width.
    void layout(int windowWidth);
    BrowserPane *pane() const { return page_; }

signals:
    // An entry opens through the portal pane, as a click on its link there would; the
    // record's name is the game's name from now on.
    void gameLinkRequested(const QString &url, const QString &name);
    void entryMenuRequested(const QPoint &globalPos);

private:
    void buildControls();
    void pageNavigation(const QString &url, bool *cancel);
    void pageContextMenu(const QString &href, const QPoint &globalPos);
    void deleteEntry(const QString &link);
    void openEntry(const QString &link);

    Records &records_;
    const QString programFolder_;
    ListKind current_ = ListKind::RecentlyPlayed;
    QString ContextLink_;
    std::function<int()> windowWidth_;

    QWidget *titleStrip_ = nullptr, *labelsFrame_ = nullptr, *labelsBox_ = nullptr, *pageFrame_ = nullptr, *pageBox_ = nullptr;
    ClickLabel *listTitle_ = nullptr, *clearLabel_ = nullptr, *titleBullet_ = nullptr, *listMarker_ = nullptr;
    std::array<ClickLabel *, kListCount> listLabels_{};
    BrowserPane *page_ = nullptr;
};
