#pragma once

#include "records/list_choice.h"
#include "records/record.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <optional>

// Field `index` of a record line, fields separated by "|"; empty when the line has no such field.
QByteArrayView recordField(QByteArrayView line, int index);

// The three lists' record files in the app folder and their list pages. Line numbers count
// every line of the file. After each change the list page is rebuilt and pageRebuilt raised.
class Records : public QObject {
    Q_OBJECT
public:
    explicit Records(QString appFolder);

    // Puts the game at line 1, dropping older records with the same id and everything past
    // the list's first N lines (its cap). Missing file: nothing.
    // A "|", CR or LF in a field is stored as "%7C", "%0D" or "%0A".
    void addRecord(ListKind list, const Record &record);

    // Removes line `lineNumber` (1-based); a number beyond the file removes nothing but the
    // file is still rewritten. Missing file: nothing.
    void removeRecord(ListKind list, int lineNumber);

    // Writes the list's page. False (and nothing written) when the record file cannot be read.
    bool buildListPage(ListKind list);

    // Overwrites the record file with one empty line and rebuilds its page; false when the
    // file is missing.
    bool clear(ListKind list);

    // Line `lineNumber`, or nothing when there is no such line or it holds no "|". Missing
    // fields are empty; a kind other than "0" is an ordinary game.
    std::optional<Record> recordAt(ListKind list, int lineNumber) const;

    QString recordPath(ListKind list) const;
    // The page the list pane shows for the list.
    QString pagePath(ListKind list) const;

signals:
    // The list's page was written anew: a pane showing it reloads.
    void pageRebuilt(ListKind list);

private:
    // Replaces the record file with `text` and rebuilds its page from the same bytes; when
    // the file cannot be replaced, the page shows what it still holds.
    void replaceRecords(ListKind list, const QByteArray &text);
    void writeListPage(ListKind list, const QByteArray &records);

    QString appFolder_;
};
