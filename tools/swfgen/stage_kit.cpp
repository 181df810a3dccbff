/*
 * Thin helpers over Movie and the tag builders. Each takes a fresh character id from the movie,
 * appends the defining tag and returns the id, so callers can pass it to place. A definition has
 * to come before the PlaceObject2 that uses it, so addText defines its field and places it in one
 * step. addMainScript adds the per-frame block to the setup block as an onEnterFrame function,
 * then stops the root timeline.
 */
#include "stage_kit.h"

namespace swfgen {

uint16_t addShape(Movie& movie, const Shape& shape)
{
    const uint16_t id = movie.newCharacterId();
    movie.add(defineShape(id, shape));
    return id;
}

uint16_t addClip(Movie& movie, const Shape& shape)
{
    // The shape is defined before the clip's id is taken, so the sprite's inner PlaceObject2
    // refers to an id already in the file; inner keeps the default depth 1.
    const uint16_t shapeId = addShape(movie, shape);
    const uint16_t clipId = movie.newCharacterId();
    Placement inner;
    inner.character = shapeId;
    movie.add(defineSprite(clipId, 1, {placeObject2(inner), showFrame()}));
    return clipId;
}

uint16_t addFrameClip(Movie& movie, const std::vector<Shape>& frames)
{
    std::vector<Bytes> tags;
    // The stop sits in frame 1 ahead of the first placement, so the clip holds frame 1 until a
    // script picks another.
    tags.push_back(doAction(Block().stop().compile()));
    for (size_t i = 0; i < frames.size(); ++i) {
        Placement p;
        p.character = addShape(movie, frames[i]);
        // From the second frame on, the placement swaps the shape at depth 1 instead of adding
        // one; for three shapes the flags are false, true, true.
        p.replace = i > 0;
        tags.push_back(placeObject2(p));
        tags.push_back(showFrame());
    }
    // Every shape is defined on the root inside the loop, so the sprite's id is taken after all of
    // them.
    const uint16_t id = movie.newCharacterId();
    movie.add(defineSprite(id, uint16_t(frames.size()), tags));
    return id;
}

Shape stageFill(const Movie& movie, const Rgba& colour)
{
    Shape shape;
    shape.rect(colour, 0, 0, movie.width(), movie.height());
    return shape;
}

void place(Movie& movie, uint16_t character, uint16_t depth, const std::string& name, double x, double y)
{
    Placement p;
    p.character = character;
    p.depth = depth;
    p.name = name;
    // A placement at the origin carries no matrix at all.
    if (x != 0 || y != 0)
        p.matrix = translation(x, y);
    movie.add(placeObject2(p));
}

uint16_t addDeviceFont(Movie& movie, const std::string& name)
{
    const uint16_t id = movie.newCharacterId();
    movie.add(defineDeviceFont(id, name));
    return id;
}

void addText(Movie& movie, uint16_t font, uint16_t depth, const TextSpec& spec)
{
    EditText text;
    // The rect starts at 0,0 in the field's own space; spec.x and spec.y go into the placement's
    // translation.
    text.bounds = pixelRect(0, 0, spec.width, spec.height);
    text.fontId = font;
    text.fontSizePixels = spec.size;
    text.colour = spec.colour;
    text.variable = spec.variable;
    text.align = spec.align;
    const uint16_t id = movie.newCharacterId();
    movie.add(defineEditText(id, text));
    place(movie, id, depth, {}, spec.x, spec.y);
}

void addMainScript(Movie& movie, const Block& setup, const Block& everyFrame)
{
    Block script = setup;
    // Setup is copied, so the caller's block stays unchanged; the handler and the stop come after
    // setup's statements in the same action.
    script.set("onEnterFrame", function({}, everyFrame));
    script.stop();
    movie.add(doAction(script.compile()));
}

Expr clip(const Expr& name)
{
    return member(var("_root"), name);
}

} // namespace swfgen
