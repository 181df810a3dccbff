/*
 * Reads whole files through QFile, replaces them through PartFile, splits text into lines and
 * checks single file names. The line splitter walks views into the caller's buffer, and splitLines
 * copies each view out.
 */
#include "base/file_io.h"

#include "base/part_file.h"

#include <QFile>

#include <algorithm>
#include <cstring>

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    PartFile file(path);
    // Short-circuits at the first failing step, so commit runs only after the whole write
    // succeeded.
    return file.open() && file.write(bytes.constData(), bytes.size()) && file.commit();
}

void forEachLine(QByteArrayView text, const std::function<bool(QByteArrayView line)> &visit)
{
    // memchr finds each kind of line end far faster than a loop over every byte; the next
    // one of each kind is looked for again only once the lines have passed it.
    const char *const end = text.data() + text.size();
    const auto next = [end](const char *from, char c) {
        const void *found = std::memchr(from, c, end - from);
        return found ? static_cast<const char *>(found) : end;
    };
    // Empty text gives no lines at all: visit is never called.
    if (text.isEmpty())
        return;
    const char *start = text.data();
    const char *nextCr = next(start, '\r');
    const char *nextLf = next(start, '\n');
    // Trace of "a\r\nb\rc\n": the lines are "a", "b" and "c", and the final LF ends the loop with
    // start equal to end, so no empty fourth line follows.
    while (start < end) {
        if (nextCr < start)
            nextCr = next(start, '\r');
        if (nextLf < start)
            nextLf = next(start, '\n');
        const char *stop = std::min(nextCr, nextLf);
        if (!visit(QByteArrayView(start, stop)))
            return;
        if (stop == end)
            return;
        // CR LF counts as one ending; the bounds check keeps a CR in the last byte from reading
        // past the end.
        start = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
}

QList<QByteArray> splitLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    forEachLine(text, [&lines](QByteArrayView line) {
        // Copied, since the view points into text.
        lines.append(line.toByteArray());
        return true;
    });
    return lines;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (const QChar c : name) {
        // Compares UTF-16 units, so only ASCII controls and DEL are refused; other characters
        // pass.
        if (c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}
