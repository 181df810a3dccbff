/*
 * Checks that a byte array is a shared-object save that the client may hand to a game, and whether
 * a name may be a save's file name. checkSol tests size, header, length field, the stored name and
 * version in that order, and returns the first fault it finds. It uses isSaveName on the name
 * stored inside the file. solFaultText turns each fault into a short phrase.
 */
#include "saves/sol_file.h"

#include "base/file_io.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr char kSolMagic[] = "\x00\xBF";
constexpr char kSolType[] = "TCSO\x00\x04\x00\x00\x00\x00";
constexpr qsizetype kTypeOffset = 6;
// The name's 16-bit length sits just before the name: 6 + 10 + 2 = 18, so the length is read from
// bytes 16 and 17.
constexpr qsizetype kNameOffset = kTypeOffset + 10 + 2;
constexpr qsizetype kLongestName = 200;
} // namespace

bool isSaveName(const QString &name)
{
    if (!isPlainFileName(name) || name.size() > kLongestName || name.startsWith('.'))
        return false;
    // C1 controls too: they have no business in a file name a player reads.
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

SolFault checkSol(const QByteArray &bytes)
{
    if (bytes.size() > kMaxSolBytes)
        return SolFault::TooLarge;
    // 18 + 4 is the smallest size with room for an empty name and its four version bytes.
    if (bytes.size() < kNameOffset + 4)
        return SolFault::Truncated;
    if (!bytes.startsWith(QByteArrayView(kSolMagic, 2)) ||
        bytes.mid(kTypeOffset, 10) != QByteArrayView(kSolType, 10))
        return SolFault::NotSol;
    // The 32-bit field at offset 2 counts every byte after the first six: a 50-byte file must hold
    // 44.
    if (qFromBigEndian<quint32>(bytes.constData() + 2) != quint32(bytes.size() - kTypeOffset))
        return SolFault::LengthMismatch;
    const qsizetype nameLength = qFromBigEndian<quint16>(bytes.constData() + kNameOffset - 2);
    // A name length that reaches past the end of the version bytes means the file was cut short,
    // not that it is another kind of file.
    if (kNameOffset + nameLength + 4 > bytes.size())
        return SolFault::Truncated;
    const QByteArray name = bytes.mid(kNameOffset, nameLength);
    // The round trip through QString rejects bytes that are not valid UTF-8, because invalid
    // sequences decode to replacement characters that re-encode differently.
    if (!isSaveName(QString::fromUtf8(name)) || QString::fromUtf8(name).toUtf8() != name)
        return SolFault::BadName;
    const QByteArray version = bytes.mid(kNameOffset + nameLength, 4);
    if (version != QByteArrayView("\0\0\0\0", 4) && version != QByteArrayView("\0\0\0\3", 4))
        return SolFault::BadVersion;
    return SolFault::Ok;
}

const char *solFaultText(SolFault fault)
{
    switch (fault) {
    case SolFault::Ok: return "a save";
    case SolFault::TooLarge: return "larger than a save may be";
    case SolFault::Truncated: return "cut short";
    case SolFault::NotSol: return "not a shared-object file";
    case SolFault::LengthMismatch: return "its length field does not match its size";
    case SolFault::BadName: return "its name cannot name a file";
    case SolFault::BadVersion: return "an unknown AMF version";
    }
    return "";
}
