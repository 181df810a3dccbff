#include "browser/device_fonts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

struct FontStyle {
    const char *name;
    // Chinese faces of this style, best first; the first is the one the package brings.
    QStringList faces;
    // None where the faces come with another style's package.
    const char *package;
    // Where the style's own faces lack a glyph, those of this style are tried next.
    const char *fallback;
    // A CSS generic family: tried first for monospace Latin, last otherwise.
    const char *generic;
};

const FontStyle kStyles[] = {
    {"sans", {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback"},
     "fonts-wqy-microhei", nullptr, "sans-serif"},
    {"serif", {"AR PL SungtiL GB", "AR PL UMing CN", "Noto Serif CJK SC"},
     "fonts-arphic-gbsn00lp", "sans", "serif"},
    {"kai", {"AR PL KaitiM GB", "AR PL UKai CN"}, "fonts-arphic-gkai00mp", "serif", "serif"},
    {"typewriter", {"WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC"}, nullptr, "sans", "monospace"},
};

// Words of a font name (lower case) and the style they choose, first match wins; any other
// name, an empty one included, is drawn in sans, as Flash Player did.
const char *const kNameWords[][2] = {
    {"楷", "kai"},      {"kai", "kai"},     {"宋", "serif"},        {"song", "serif"},
    {"simsun", "serif"}, {"明", "serif"},    {"ming", "serif"},      {"serif", "serif"},
    {"times", "serif"}, {"typewriter", "typewriter"}, {"mono", "typewriter"},
    {"courier", "typewriter"}, {"consol", "typewriter"},
};

const FontStyle *styleNamed(const char *name)
{
    for (const FontStyle &style : kStyles) {
        if (qstrcmp(style.name, name) == 0)
            return &style;
    }
    return nullptr;
}

// The faces the engine tries for a style, in order, ending with a generic family.
QJsonArray facesOf(const FontStyle &style)
{
    QJsonArray faces;
    const bool monospace = qstrcmp(style.generic, "monospace") == 0;
    if (monospace)
        faces.append(style.generic);
    for (const FontStyle *s = &style; s; s = s->fallback ? styleNamed(s->fallback) : nullptr) {
        for (const QString &face : s->faces)
            faces.append(face);
    }
    if (!monospace)
        faces.append(style.generic);
    return faces;
}

} // namespace

QString deviceFontsJson()
{
    QJsonObject styles;
    for (const FontStyle &style : kStyles)
        styles.insert(style.name, facesOf(style));
    QJsonArray words;
    for (const auto &word : kNameWords)
        words.append(QJsonArray{QString::fromUtf8(word[0]), word[1]});
    const QJsonObject fonts{{"styles", styles}, {"words", words}};
    return QString::fromUtf8(QJsonDocument(fonts).toJson(QJsonDocument::Compact));
}

QStringList missingFontPackages(const QStringList &installedFamilies)
{
    QStringList missing;
    for (const FontStyle &style : kStyles) {
        if (!style.package)
            continue;
        const bool installed = std::any_of(style.faces.begin(), style.faces.end(), [&](const QString &face) {
            return installedFamilies.contains(face, Qt::CaseInsensitive);
        });
        if (!installed && !missing.contains(style.package))
            missing << style.package;
    }
    return missing;
}
