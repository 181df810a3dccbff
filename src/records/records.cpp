#include "records/records.h"

#include "records/list_page.h"
#include "records/log.h"
#include "base/file_io.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// Fields come from portal links, which may hold "|" or line breaks. Stored escaped they can
// neither split a record nor start another one, and the name decoding turns them back.
QString recordFieldText(QString field)
{
    return field.replace(u'|', QStringLiteral("%7C"))
        .replace(u'\r', QStringLiteral("%0D"))
        .replace(u'\n', QStringLiteral("%0A"));
}

void chopCrLf(QByteArray &text)
{
    if (text.endsWith("\r\n"))
        text.chop(2);
}

// Lines rewritten with CR LF ends into one buffer sized once: every list change rewrites
// each line. A line of n bytes read with an end of e bytes takes n + 2 <= 2 (n + e) bytes
// when e >= 1, and at most 2 more for the last line without an end.
class CrLfLines {
public:
    CrLfLines(const QByteArray &from, qsizetype extra) : bytes_(2 * from.size() + extra + 4, Qt::Uninitialized)
    {
        to_ = bytes_.data();
    }
    void add(QByteArrayView line)
    {
        to_ = std::copy(line.begin(), line.end(), to_);
        *to_++ = '\r';
        *to_++ = '\n';
    }
    qsizetype size() const { return to_ - bytes_.constData(); }
    QByteArray take()
    {
        bytes_.truncate(size());
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    char *to_;
};

} // namespace

QByteArrayView recordField(QByteArrayView line, int index)
{
    // memchr itself: every list change reads each line's fields, and the view's indexOf
    // costs as much again around it.
    const char *const end = line.data() + line.size();
    const char *start = line.data();
    const auto bar = [end](const char *from) {
        const void *found = from < end ? std::memchr(from, '|', end - from) : nullptr;
        return found ? static_cast<const char *>(found) : end;
    };
    for (int i = 0; i < index; ++i) {
        start = bar(start);
        if (start == end)
            return {};
        ++start;
    }
    return QByteArrayView(start, bar(start));
}

Records::Records(QString appFolder) : appFolder_(std::move(appFolder)) {}

QString Records::recordPath(ListKind list) const
{
    return appFolder_ + "/" + listInfo(list).recordFile;
}

QString Records::pagePath(ListKind list) const { return appFolder_ + "/" + listInfo(list).page; }

void Records::addRecord(ListKind list, const Record &record)
{
    const auto old = readWholeFile(recordPath(list));
    if (!old)
        return;
    const QString storedId = recordFieldText(record.id);
    const QByteArray newLine = (recordFieldText(record.name) + "|" + storedId + "|" + recordFieldText(record.address) +
                                "|" + QString::number(record.kind))
                                   .toUtf8();
    const int cap = listInfo(list).cap;
    const QByteArray idBytes = storedId.toUtf8();

    // The new record, then every kept one; when none is kept an empty line follows it.
    CrLfLines text(*old, newLine.size() + 2);
    text.add(newLine);
    const qsizetype keptStart = text.size();
    int count = 0;
    forEachLine(*old, [&](QByteArrayView line) {
        if (++count > cap)
            return false;
        const qsizetype bar = line.indexOf('|');
        if (bar >= 0 && recordField(line.sliced(bar + 1), 0) != idBytes)
            text.add(line);
        return true;
    });
    if (text.size() == keptStart)
        text.add({});
    replaceRecords(list, text.take());
}

void Records::removeRecord(ListKind list, int lineNumber)
{
    const auto old = readWholeFile(recordPath(list));
    if (!old)
        return;
    CrLfLines lines(*old, 0);
    int i = 1;
    forEachLine(*old, [&](QByteArrayView line) {
        if (i++ != lineNumber)
            lines.add(line);
        return true;
    });
    QByteArray text = lines.take();
    chopCrLf(text);
    chopCrLf(text);
    replaceRecords(list, text + "\r\n");
}

bool Records::buildListPage(ListKind list)
{
    const auto records = readWholeFile(recordPath(list));
    if (!records)
        return false;
    writeListPage(list, *records);
    return true;
}

void Records::replaceRecords(ListKind list, const QByteArray &text)
{
    if (replaceFile(recordPath(list), text)) {
        writeListPage(list, text);
    } else {
        qCWarning(lcRecords) << "the record file could not be written:" << recordPath(list);
        buildListPage(list);
    }
}

void Records::writeListPage(ListKind list, const QByteArray &records)
{
    const QString page = pagePath(list);
    if (!replaceFile(page, listPageFromRecords(records)))
        qCWarning(lcRecords) << "the list page could not be written:" << page;
    emit pageRebuilt(list);
}

bool Records::clear(ListKind list)
{
    if (!readWholeFile(recordPath(list)))
        return false;
    replaceRecords(list, "\r\n");
    return true;
}

std::optional<Record> Records::recordAt(ListKind list, int lineNumber) const
{
    const auto text = readWholeFile(recordPath(list));
    if (!text || lineNumber < 1)
        return std::nullopt;
    const QList<QByteArray> lines = splitLines(*text);
    if (lineNumber > lines.size())
        return std::nullopt;
    const QString line = QString::fromUtf8(lines.at(lineNumber - 1));
    if (!line.contains('|'))
        return std::nullopt;
    const QStringList fields = line.split('|');
    return Record{fields.value(0), fields.value(1), fields.value(2),
                  fields.value(3) == "0" ? PointsGame : OrdinaryGame};
}
