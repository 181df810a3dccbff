// Movies for the playback tests: each shows something a test can read from screen pixels.
#pragma once

#include "bit_writer.h"

#include <string>

namespace swfgen {

// 400x300, the whole stage #FF0000.
Bytes solidFixture();
// A stage whose colour runs through the hues, one step a frame (120 frames at 24 fps,
// a five-second cycle), with a white square crossing it: two screenshots taken a fraction
// of a second apart differ while the movie plays and match while it is paused.
Bytes animFixture();

// Counts its own starts in the SharedObject "tamsa" (data.count, flushed at once) and shows the
// count: the stage is grey before the script ran, red after the first start, green after the
// second, blue from the third on; and count white bars (up to 10) along the bottom.
Bytes savesFixture();
// A grey stage that counts its frames in the SharedObject "frames" (data.count, with a
// kilobyte of text beside it) and flushes it in every frame, 24 a second: a game that saves
// all the time.
Bytes savesEveryFrameFixture();
// A continuous 440 Hz tone (looped event sound) over a dark green stage with a speaker.
Bytes soundFixture();
// Black until the first key press reaches the movie, then white for good.
Bytes keysFixture();
// Grey in normal display; a click asks for full screen (or back), and the stage turns green
// while the player reports full screen.
Bytes fullscreenFixture();

// A multi-file game: a blue stage whose script loads kMultiFilePart by its relative address
// over the whole stage; that movie is plain green. Blue alone means the load failed.
inline constexpr const char* kMultiFilePart = "test-multi/part.swf";
Bytes multiFileFixture();
Bytes multiFilePartFixture();

// Text in fonts the movie names and does not carry: on a yellow 400x300 stage, one black 16 px
// line of the text for each of kDeviceFontNames, kDeviceFontRow pixels apart from the top.
extern const std::vector<std::string> kDeviceFontNames;
inline constexpr int kDeviceFontRow = 23;
Bytes deviceFontFixture(const std::string& text);
// The test movies of deviceFontFixture: pairs of texts of one kind and length, which differ.
struct DeviceFontMovie {
    const char* file;
    const char* text;
};
inline constexpr DeviceFontMovie kDeviceFontMovies[] = {
    {"test-fonts-zh1.swf", "得分最高"},         {"test-fonts-zh2.swf", "游戏开始"},
    {"test-fonts-latin1.swf", "SCORE 100"},     {"test-fonts-latin2.swf", "LEVEL 200"},
    {"test-fonts-mixed1.swf", "得分 SCORE 100"}, {"test-fonts-mixed2.swf", "关卡 LEVEL 200"},
};
// Every CJK character from U+4E00 on, kManyCharacters of them, in 12 px 宋体 over the stage.
inline constexpr int kManyCharacters = 3000;
Bytes manyCharactersFixture();
// A name field as a high-score table asks for it: an input field in 宋体 at kTypingField on a
// yellow stage, black text, empty until the player types.
inline constexpr int kTypingField[4] = {20, 130, 360, 40};
Bytes typingFixture();

} // namespace swfgen
