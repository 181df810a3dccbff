#pragma once

#include <QString>
#include <QStringList>

// The faces a game's device-font text (a field that names a font it does not carry) is drawn
// with. Games name Windows fonts (宋体, 黑体, 楷体_GB2312 …) or Flash's _sans, _serif and
// _typewriter; each name goes to one of a few styles, and each style to a list of faces the
// engine tries glyph by glyph, so Latin and Chinese both show in one field.

// The styles, their faces and the words in a font name that choose a style, as the loader's
// device_fonts.js takes them (a JSON object).
QString deviceFontsJson();

// The Debian packages whose faces none of installedFamilies provides, one for each style left
// with no Chinese face of its own.
QStringList missingFontPackages(const QStringList &installedFamilies);
