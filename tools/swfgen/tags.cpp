/*
 * Serialises each SWF tag this generator writes into bytes with its record header. Each builder
 * fills a BitWriter with the body fields in the format's order, then makeTag puts the
 * code-and-length header in front. Nested tags, as in defineSprite, are finished byte strings
 * copied in whole. The flag runs fill whole bytes: 8 in PlaceObject2, 16 in DefineEditText, and 8
 * in the DefineSound and StartSound headers. Adding or dropping a flag would shift every later
 * field.
 */
#include "tags.h"

#include "shape.h"

#include <stdexcept>

namespace swfgen {

Bytes makeTag(uint16_t code, const Bytes& body)
{
    // The header keeps the code in the upper ten bits of a 16-bit word, so codes from 1024 up are
    // refused.
    if (code >= 1024)
        throw std::out_of_range("tag code has ten bits");
    BitWriter out;
    // Lengths 0 to 62 fit the six low bits, and 0x3F marks the long form, so a 63-byte body
    // already takes the 32-bit length. ShowFrame, code 1 with an empty body, gives the word 1 << 6
    // = 0x0040.
    if (body.size() < 0x3F) {
        out.writeU16(uint16_t(code << 6 | body.size()));
    } else {
        out.writeU16(uint16_t(code << 6 | 0x3F));
        out.writeU32(uint32_t(body.size()));
    }
    out.writeBytes(body);
    return out.bytes();
}

Bytes fileAttributes(bool useNetwork)
{
    BitWriter out;
    out.writeU32(useNetwork ? 0x01 : 0x00);   // AS3 flag clear: the movie runs on AVM1
    return makeTag(tag::FileAttributes, out.bytes());
}

Bytes setBackgroundColor(const Rgba& colour)
{
    BitWriter out;
    writeRgb(out, colour);
    return makeTag(tag::SetBackgroundColor, out.bytes());
}

Bytes showFrame()
{
    return makeTag(tag::ShowFrame, {});
}

Bytes endTag()
{
    return makeTag(tag::End, {});
}

Bytes doAction(const Bytes& actions)
{
    Bytes body = actions;
    body.push_back(0x00);
    return makeTag(tag::DoAction, body);
}

Bytes defineShape(uint16_t id, const Shape& shape)
{
    return makeTag(tag::DefineShape3, shape.encode(id));
}

Bytes removeObject2(uint16_t depth)
{
    BitWriter out;
    out.writeU16(depth);
    return makeTag(tag::RemoveObject2, out.bytes());
}

Bytes defineSprite(uint16_t id, uint16_t frameCount, const std::vector<Bytes>& tags)
{
    BitWriter out;
    out.writeU16(id);
    out.writeU16(frameCount);
    // The inner tags go in unchanged; frameCount comes from the caller and is not checked against
    // their ShowFrame tags.
    for (const Bytes& t : tags)
        out.writeBytes(t);
    out.writeBytes(endTag());
    return makeTag(tag::DefineSprite, out.bytes());
}

Bytes placeObject2(const Placement& p)
{
    BitWriter out;
    // The eight flags make one byte, and the optional fields then follow the depth in this order:
    // character, matrix, colour, name. Each one is written only when its flag is set.
    out.writeFlag(false);                 // clip actions
    out.writeFlag(false);                 // clip depth
    out.writeFlag(!p.name.empty());
    out.writeFlag(false);                 // ratio
    out.writeFlag(p.colour.has_value());
    out.writeFlag(p.matrix.has_value());
    out.writeFlag(p.character.has_value());
    // With no character, the move bit alone changes the object already at the depth; a character
    // without replace puts a new one there.
    out.writeFlag(!p.character || p.replace);   // move: modify what is at the depth
    out.writeU16(p.depth);
    if (p.character)
        out.writeU16(*p.character);
    if (p.matrix)
        writeMatrix(out, *p.matrix);
    if (p.colour)
        writeColorAdd(out, *p.colour);
    if (!p.name.empty())
        out.writeString(p.name);
    return makeTag(tag::PlaceObject2, out.bytes());
}

Bytes defineEditText(uint16_t id, const EditText& t)
{
    BitWriter out;
    out.writeU16(id);
    writeRect(out, t.bounds);
    // A zero font id means no font, and the font id and height are then left out.
    const bool hasFont = t.fontId != 0;
    out.writeFlag(!t.initialText.empty());   // has text
    out.writeFlag(t.wordWrap);               // word wrap
    // One switch drives both flags, so a wrapped field also takes several lines.
    out.writeFlag(t.wordWrap);               // multiline
    out.writeFlag(false);                    // password
    out.writeFlag(!t.editable);              // read only
    out.writeFlag(true);                     // has text colour
    out.writeFlag(false);                    // max length
    out.writeFlag(hasFont);
    out.writeFlag(false);                    // font class
    out.writeFlag(false);                    // auto size
    // The layout flag is always set, so align, margins, indent and leading are always written
    // below.
    out.writeFlag(true);                     // layout
    out.writeFlag(!t.editable);              // no select
    out.writeFlag(false);                    // border
    out.writeFlag(false);                    // was static
    out.writeFlag(false);                    // HTML
    out.writeFlag(false);                    // outlines: device font
    if (hasFont) {
        out.writeU16(t.fontId);
        // The height is stored in twips; 16 px becomes 320.
        out.writeU16(uint16_t(twips(t.fontSizePixels)));
    }
    writeRgba(out, t.colour);
    out.writeU8(t.align);
    out.writeU16(0);   // left margin
    out.writeU16(0);   // right margin
    out.writeU16(0);   // indent
    out.writeS16(0);   // leading
    // The variable name is always written, as an empty string when no variable is bound; the
    // initial text follows only when its flag was set.
    out.writeString(t.variable);
    if (!t.initialText.empty())
        out.writeString(t.initialText);
    return makeTag(tag::DefineEditText, out.bytes());
}

Bytes defineDeviceFont(uint16_t id, const std::string& name)
{
    // The name's length takes one byte. A 255-byte UTF-8 name such as 85 three-byte characters
    // just fits.
    if (name.size() > 255)
        throw std::length_error("font name too long");
    BitWriter out;
    out.writeU16(id);
    out.writeU8(0);   // flags: no layout, narrow offsets and codes
    out.writeU8(0);   // language
    out.writeU8(uint8_t(name.size()));
    // The bytes are copied unchanged, so a UTF-8 name keeps its encoding.
    for (char c : name)
        out.writeU8(uint8_t(c));
    out.writeU16(0);   // no glyphs
    out.writeU16(0);   // code table offset (no offset table precedes it)
    return makeTag(tag::DefineFont2, out.bytes());
}

Bytes defineSound(uint16_t id, SoundRate rate, const std::vector<int16_t>& samples)
{
    BitWriter out;
    out.writeU16(id);
    // Four format bits (3), two rate bits, a size bit and a channel bit make one byte.
    out.writeUB(3, 4);                  // uncompressed, little-endian
    out.writeUB(uint32_t(rate), 2);
    out.writeUB(1, 1);                  // 16-bit samples
    out.writeUB(0, 1);                  // mono
    // The count is in samples, not bytes; the cast keeps each sample's two's-complement bits.
    out.writeU32(uint32_t(samples.size()));
    for (int16_t s : samples)
        out.writeU16(uint16_t(s));
    return makeTag(tag::DefineSound, out.bytes());
}

Bytes startSound(uint16_t id, uint16_t loopCount)
{
    BitWriter out;
    out.writeU16(id);
    out.writeUB(0, 2);                  // reserved
    out.writeFlag(false);               // sync stop
    out.writeFlag(false);               // sync no multiple
    out.writeFlag(false);               // envelope
    out.writeFlag(loopCount != 0);      // loops
    out.writeFlag(false);               // out point
    out.writeFlag(false);               // in point
    // The six flags after the reserved bits close the byte; the loop count follows only with its
    // flag.
    if (loopCount != 0)
        out.writeU16(loopCount);
    return makeTag(tag::StartSound, out.bytes());
}

} // namespace swfgen
