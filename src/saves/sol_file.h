#pragma once

#include <QByteArray>
#include <QString>

// Flash Player's shared-object file, as the emulator writes it and players copy them about:
//   0x00 0xBF, the length of the rest (32 bits, big-endian), "TCSO", 00 04 00 00 00 00,
//   the name's length (16 bits) and its UTF-8 bytes, 00 00 00 and the AMF version (0 or 3),
//   then the values.
// A save is at most kMaxSolBytes: Flash Player's own allowance for a site was 100 KB unless the
// player raised it, so no game written for it needs more, and a hostile one cannot fill the disk.
constexpr qsizetype kMaxSolBytes = 100 * 1024;

// Why a file is not a save the client hands to a game; Ok when it is one.
enum class SolFault { Ok, TooLarge, Truncated, NotSol, LengthMismatch, BadName, BadVersion };

SolFault checkSol(const QByteArray &bytes);
const char *solFaultText(SolFault fault);

// A save name that can name a file in a game's folder: 1 to 200 characters, none of them "/",
// "\" or a control character, and not starting with "." (so never "." or "..").
bool isSaveName(const QString &name);
