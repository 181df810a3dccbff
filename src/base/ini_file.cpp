/*
 * Reads and writes key=value settings in a sectioned text file, matching section and key names
 * without regard to case. No state is kept between calls: each read or write loads and parses the
 * whole file again. A write rebuilds every line with CR LF endings and replaces the file as a
 * whole.
 */
#include "base/ini_file.h"

#include "base/file_io.h"
#include "base/log.h"

#include <limits>

namespace {

// Read values come back cut to at most 254 UTF-8 bytes.
constexpr int kProfileBufferBytes = 255;

struct Line {
    QString text;
    bool isSection(QString *name = nullptr) const
    {
        const QString t = text.trimmed();
        // Example: "[ Game ] x" is a section named "Game"; the name runs from "[" to the first
        // "]", trimmed.
        if (!t.startsWith('[') || t.indexOf(']') < 0)
            return false;
        if (name)
            *name = t.mid(1, t.indexOf(']') - 1).trimmed();
        return true;
    }
    // A "key=value" line; comments (";") and lines without "=" are not keys.
    bool isKey(QString *key = nullptr, QString *value = nullptr) const
    {
        const int eq = text.indexOf('=');
        // Example: "a = b=c" gives key "a" and value "b=c", because only the first "=" splits.
        if (eq < 0 || text.trimmed().startsWith(';'))
            return false;
        if (key)
            *key = text.left(eq).trimmed();
        if (value)
            *value = text.mid(eq + 1).trimmed();
        return true;
    }
};

QList<Line> loadLines(const QString &path, bool *exists)
{
    QList<Line> lines;
    const auto bytes = readWholeFile(path);
    *exists = bytes.has_value();
    if (bytes) {
        for (const QByteArray &raw : splitLines(*bytes))
            lines.append(Line{QString::fromUtf8(raw)});
    }
    return lines;
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first line of the first section named `section`, or -1.
int findSection(const QList<Line> &lines, const QString &section)
{
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        // Only the first section of a name counts; any later duplicate is ignored by both read and
        // write.
        if (lines[i].isSection(&name) && sameName(name, section))
            return i;
    }
    return -1;
}

QString cutToBytes(const QString &value, int maxBytes)
{
    QString cut = value;
    // Example: at 254 bytes, a run of three-byte characters is cut to 84 of them (252 bytes). A
    // low surrogate is chopped with its high half so no lone half is left.
    while (cut.toUtf8().size() > maxBytes)
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
    return cut;
}

} // namespace

std::optional<int> parseInt32(const QString &text)
{
    bool ok = false;
    // Text is trimmed and read in base 10; "12abc" fails, and so does anything outside int's
    // range.
    const qlonglong n = text.trimmed().toLongLong(&ok, 10);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

QString IniFile::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    bool exists = false;
    const QList<Line> lines = loadLines(path_, &exists);
    // The default is trimmed like a stored value, so both come back in the same form.
    QString result = defaultValue.trimmed();
    const int start = findSection(lines, section);
    if (start >= 0) {
        // Only the lines up to the next section header belong to this section, and the first
        // matching key wins.
        for (int i = start + 1; i < lines.size() && !lines[i].isSection(); ++i) {
            QString k, v;
            if (lines[i].isKey(&k, &v) && sameName(k, key)) {
                result = v;
                break;
            }
        }
    }
    return cutToBytes(result, kProfileBufferBytes - 1);
}

int IniFile::readInt(const QString &section, const QString &key) const
{
    // A missing key, text or out-of-range number all read as 0.
    return parseInt32(read(section, key, "0")).value_or(0);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    bool exists = false;
    QList<Line> lines = loadLines(path_, &exists);
    // The key and value are written exactly as given, with no trimming.
    const Line entry{key + "=" + value};
    const int start = findSection(lines, section);
    if (start < 0) {
        // A missing section is appended at the end of the file, holding only this key.
        lines.append(Line{"[" + section + "]"});
        lines.append(entry);
    } else {
        // The new key goes after the section's last key line, ahead of any trailing blank or
        // comment lines. With no keys at all, it goes right after the header.
        int lastKey = start;
        int i = start + 1;
        for (; i < lines.size() && !lines[i].isSection(); ++i) {
            QString k;
            if (lines[i].isKey(&k)) {
                if (sameName(k, key)) {
                    lines[i] = entry;
                    break;
                }
                lastKey = i;
            }
        }
        // The loop reached the section's end without finding the key; after a break, line i holds
        // the replaced entry, so nothing is inserted.
        if (i >= lines.size() || lines[i].isSection())
            lines.insert(lastKey + 1, entry);
    }
    QByteArray out;
    for (const Line &line : lines)
        out += line.text.toUtf8() + "\r\n";
    if (replaceFile(path_, out))
        return true;
    qCWarning(lcBase) << "not written:" << path_ << section << key;
    return false;
}
