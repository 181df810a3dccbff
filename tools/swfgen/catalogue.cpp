/*
 * Gathers every generated output file with its name: one movie per demo game named by its id, the
 * games.txt manifest built from the same list, then the fixture movies used by the tests. The
 * multi-file movie's part goes under kMultiFilePart, which is the name that test-multi.swf loads.
 * Each device-font entry adds its own file with its own text.
 */
#include "catalogue.h"

#include "fixtures.h"
#include "games/games.h"

namespace swfgen {

std::vector<OutputFile> catalogue()
{
    std::vector<OutputFile> files;
    for (const GameEntry& game : demoGames())
        files.push_back({std::to_string(game.id) + ".swf", game.build()});
    const std::string manifest = gameManifest();
    files.push_back({"games.txt", Bytes(manifest.begin(), manifest.end())});
    files.push_back({"test-solid.swf", solidFixture()});
    files.push_back({"test-anim.swf", animFixture()});
    files.push_back({"test-saves.swf", savesFixture()});
    files.push_back({"test-saves-frames.swf", savesEveryFrameFixture()});
    files.push_back({"test-sound.swf", soundFixture()});
    files.push_back({"test-keys.swf", keysFixture()});
    files.push_back({"test-fullscreen.swf", fullscreenFixture()});
    files.push_back({"test-multi.swf", multiFileFixture()});
    files.push_back({kMultiFilePart, multiFilePartFixture()});
    for (const DeviceFontMovie& movie : kDeviceFontMovies)
        files.push_back({movie.file, deviceFontFixture(movie.text)});
    files.push_back({"test-fonts-many.swf", manyCharactersFixture()});
    files.push_back({"test-typing.swf", typingFixture()});
    return files;
}

} // namespace swfgen
