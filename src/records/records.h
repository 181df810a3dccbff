#pragma once

#include "records/list_choice.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// Field `index` of a record line, fields separated by "|"; empty when the line has no such field.
QByteArrayView recordField(QByteArrayView line, int index);

// A record's kind field: a points game (its link has the velojf:// scheme) or an ordinary one.
enum RecordKind : int { PointsGame = 0, OrdinaryGame = 1 };

// The three lists' record files in the app folder and their list pages. A record is one line
// of name|id|address|kind; line numbers count every line of the file. After each change the
// list page is rebuilt and the list pane told to reload whatever page it shows.
class Records {
public:
    explicit Records(QString appFolder, std::function<void()> refreshListPane = {});

    // Who reloads the list pane after a page is rebuilt; the list panel, once it exists.
    void setRefresh(std::function<void()> refreshListPane) { refreshListPane_ = std::move(refreshListPane); }

    // Puts the game at line 1, dropping older records with the same id and everything past
    // the list's first N lines (its cap). Missing file: nothing.
    // A "|", CR or LF in a field is stored as "%7C", "%0D" or "%0A".
    void AddRecord(ListKind list, const QString &name, const QString &id, const QString &address, int kind) const;

    // Removes line `lineNumber` (1-based); a number beyond the file removes nothing but the
    // file is still rewritten. Missing file: nothing.
    void RemoveRecord(ListKind list, int lineNumber) const;

    // Writes the list's page and refreshes the list pane. False (and nothing written or
    // refreshed) when the record file cannot be read.
    bool BuildListPage(ListKind list) const;

    // Overwrites the record file with one empty line and rebuilds its page; false when the
    // file is missing.
    bool Clear(ListKind list) const;

    // Line `lineNumber` split at "|", or empty when there is no such line or it holds no "|".
    QStringList recordAt(ListKind list, int lineNumber) const;

    QString recordPath(ListKind list) const;
    // The page the list pane shows for the list.
    QString pagePath(ListKind list) const;

private:
    // Replaces the record file with `text` and rebuilds its page from the same bytes; when
    // the file cannot be replaced, the page shows what it still holds.
    void replaceRecords(ListKind list, const QByteArray &text) const;
    void writeListPage(ListKind list, const QByteArray &records) const;

    QString appFolder_;
    std::function<void()> refreshListPane_;
};
