/*
 * Builds the text test movies on a shared yellow stage, which is a yellow background plus a
 * full-stage yellow shape at depth 1. Edit-text fields go above it from depth 2. Each field names
 * its font through a DefineFont2 without glyphs, so any text that appears comes from the player's
 * own fonts. Each movie adds one frame after its fields and is then encoded.
 */
#include "fixtures.h"

#include "stage_kit.h"

namespace swfgen {

namespace {

constexpr int kStageWidth = 400, kStageHeight = 300;
constexpr uint32_t kYellow = 0xFFFF00;

Movie yellowStage()
{
    Movie movie(kStageWidth, kStageHeight, 24);
    // The background and the filled shape are both yellow, so the stage reads yellow under either.
    movie.add(setBackgroundColor(rgb(kYellow)));
    place(movie, addShape(movie, stageFill(movie, rgb(kYellow))), 1);
    return movie;
}

void addField(Movie& movie, uint16_t depth, EditText text, const std::string& name = {})
{
    const uint16_t id = movie.newCharacterId();
    movie.add(defineEditText(id, text));
    // The field is defined immediately before its placement on the root timeline.
    place(movie, id, depth, name);
}

// UTF-8 of one code point of the Basic Multilingual Plane.
std::string utf8(uint32_t codePoint)
{
    // U+4E00 takes the three-byte branch and gives 0xE4 0xB8 0x80.
    if (codePoint < 0x80)
        return std::string(1, char(codePoint));
    if (codePoint < 0x800)
        return {char(0xC0 | codePoint >> 6), char(0x80 | (codePoint & 0x3F))};
    return {char(0xE0 | codePoint >> 12), char(0x80 | (codePoint >> 6 & 0x3F)), char(0x80 | (codePoint & 0x3F))};
}

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// Names games use, Flash's own, one nobody has, an empty one and the longest a font tag holds.
const std::vector<std::string> kDeviceFontNames = {
    "宋体", "黑体", "微软雅黑", "楷体_GB2312", "新宋体", "SimSun", "_sans", "_serif", "_typewriter",
    "Arial", "没有这种字体", "", repeated("字", 85),
};

Bytes deviceFontFixture(const std::string& text)
{
    Movie movie = yellowStage();
    // Row r gets its own font, depth 2 + r and a top at r × 23 px. The thirteenth name (row 12)
    // starts at 276 px and ends at 299, inside the 300 px stage.
    for (size_t row = 0; row < kDeviceFontNames.size(); ++row) {
        EditText field;
        field.bounds = pixelRect(10, double(row) * kDeviceFontRow, 380, kDeviceFontRow);
        field.fontId = addDeviceFont(movie, kDeviceFontNames[row]);
        field.colour = rgb(0x000000);
        field.initialText = text;
        addField(movie, uint16_t(2 + row), field);
    }
    movie.showFrame();
    return movie.encode();
}

Bytes manyCharactersFixture()
{
    Movie movie = yellowStage();
    std::string text;
    // Code points U+4E00 to U+59B7 each take three bytes, so the text is 9000 bytes and the tag
    // uses the long header.
    for (int i = 0; i < kManyCharacters; ++i)
        text += utf8(0x4E00 + i);
    EditText field;
    field.bounds = pixelRect(0, 0, kStageWidth, kStageHeight);
    field.fontId = addDeviceFont(movie, "宋体");
    field.fontSizePixels = 12;
    field.colour = rgb(0x000000);
    field.initialText = text;
    // Wrapping breaks the text at the 400 px width, so it fills the stage line after line.
    field.wordWrap = true;
    addField(movie, 2, field);
    movie.showFrame();
    return movie.encode();
}

Bytes typingFixture()
{
    Movie movie = yellowStage();
    EditText field;
    field.bounds = pixelRect(kTypingField[0], kTypingField[1], kTypingField[2], kTypingField[3]);
    field.fontId = addDeviceFont(movie, "宋体");
    field.fontSizePixels = 24;
    field.colour = rgb(0x000000);
    field.variable = "playerName";
    // Editable clears the read-only and no-select flags, so the player can type into the field;
    // the text goes to the variable playerName.
    field.editable = true;
    // The instance name entry lets scripts reach the field.
    addField(movie, 2, field, "entry");
    movie.showFrame();
    return movie.encode();
}

} // namespace swfgen
