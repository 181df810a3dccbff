// Device fonts: text fields that only name their font. The emulator draws them with the
// engine's own text (its canvas renderer) and names the font to a canvas as one quoted family;
// that name is turned here into the faces of its style (see device_fonts.cpp), which the engine
// tries glyph by glyph from the installed fonts, so that Chinese and Latin both show. The
// game's own name comes first, for a player who has that font. Fonts the game embeds never
// come here.
const deviceFonts = DEVICE_FONTS;

function fontStyleOf(name) {
    const lower = name.toLowerCase();
    const word = deviceFonts.words.find(([part]) => lower.includes(part));
    return word ? word[1] : 'sans';
}

function cssFamilies(name) {
    const generic = ['sans-serif', 'serif', 'monospace'];
    const faces = deviceFonts.styles[fontStyleOf(name)].map(
        (face) => generic.includes(face) ? face : JSON.stringify(face));
    // Flash's own names and names CSS cannot quote plainly are never looked up.
    if (/^[^_"\\\u0000-\u001f][^"\\\u0000-\u001f]{0,99}$/.test(name))
        faces.unshift(JSON.stringify(name));
    return faces.join(', ');
}

// "[italic ][bold ]64px \"<name>\"", as the emulator writes it; anything else is left alone.
function deviceFontCss(font) {
    const match = /^((?:italic |bold )*)([0-9.]+px) ("(?:[^"\\]|\\.)*")$/.exec(font);
    if (!match)
        return font;
    try {
        return match[1] + match[2] + ' ' + cssFamilies(JSON.parse(match[3]));
    } catch (error) {
        return font;
    }
}

// Flash's own device font names go in this emulator to its built-in Latin-only font, never to
// the canvas. In the font tags of every movie it loads their underscore becomes \u0001, a name
// that reaches the canvas, where the rest of it picks the style. Names scripts set are not reached.
const flashFontNames = ['_sans', '_serif', '_typewriter'];
// Font tags that name a font (DefineFontInfo, DefineFont2, DefineFontInfo2, DefineFont3) and
// where in their body the name's length byte lies.
const fontNameAt = new Map([[13, 2], [48, 4], [62, 2], [75, 4]]);

// Renames in place in an uncompressed movie; returns how many names it changed.
function renameFlashFonts(movie) {
    let at = 8 + Math.ceil((5 + 4 * (movie[8] >> 3)) / 8) + 4;
    let renamed = 0;
    while (at + 2 <= movie.length) {
        const header = movie[at] | movie[at + 1] << 8;
        let length = header & 0x3f;
        at += 2;
        if (length === 0x3f) {
            length = (movie[at] | movie[at + 1] << 8 | movie[at + 2] << 16 | movie[at + 3] << 24) >>> 0;
            at += 4;
        }
        const nameAt = fontNameAt.get(header >> 6);
        if (nameAt !== undefined && nameAt < length && at + length <= movie.length) {
            const name = movie.subarray(at + nameAt + 1, at + nameAt + 1 + movie[at + nameAt]);
            if (flashFontNames.includes(String.fromCharCode(...name).replace(/\0+$/, ''))) {
                name[0] = 1;
                ++renamed;
            }
        }
        if (header >> 6 === 0)
            break;
        at += length;
    }
    return renamed;
}

async function uncompressedMovie(bytes) {
    if (bytes.length < 9 || bytes[1] !== 0x57 || bytes[2] !== 0x53 || (bytes[0] !== 0x46 && bytes[0] !== 0x43))
        return null;
    if (bytes[0] === 0x46)
        return bytes.slice();
    const stream = new Blob([bytes.subarray(8)]).stream().pipeThrough(new DecompressionStream('deflate'));
    const body = new Uint8Array(await new Response(stream).arrayBuffer());
    const movie = new Uint8Array(8 + body.length);
    movie.set(bytes.subarray(0, 8));
    movie.set(body, 8);
    movie[0] = 0x46;
    return movie;
}

// The movie as the emulator is to get it: inflated where it came compressed (the emulator
// would inflate it again, more slowly than the engine does), with Flash's font names renamed.
// Anything else is handed on as it came.
async function preparedMovie(response) {
    try {
        const type = response.headers.get('Content-Type') || '';
        if (!response.ok || !(/flash/i.test(type) || /\.(swf|spl)$/i.test(new URL(response.url).pathname)))
            return response;
        const bytes = new Uint8Array(await response.clone().arrayBuffer());
        const movie = await uncompressedMovie(bytes);
        if (!movie || (renameFlashFonts(movie) === 0 && bytes[0] === 0x46))
            return response;
        // The movie handed over may be the inflated one: the length given for the file is not its.
        const headers = new Headers(response.headers);
        headers.delete('Content-Length');
        const prepared = new Response(movie, { status: response.status, statusText: response.statusText, headers });
        Object.defineProperty(prepared, 'url', { value: response.url });
        return prepared;
    } catch (error) {
        return response;
    }
}

// The emulator's configuration for device fonts; the emulator keeps its own Latin-only font
// where the engine has no offscreen canvas.
function deviceFontOptions() {
    const context = window.OffscreenCanvasRenderingContext2D;
    const font = context && Object.getOwnPropertyDescriptor(context.prototype, 'font');
    if (!font)
        return {};
    Object.defineProperty(context.prototype, 'font', {
        configurable: true,
        enumerable: font.enumerable,
        get: font.get,
        set(value) { font.set.call(this, deviceFontCss(String(value))); },
    });
    const fetchMovie = window.fetch;
    window.fetch = function () {
        return fetchMovie.apply(this, arguments).then(preparedMovie);
    };
    return { deviceFontRenderer: 'canvas' };
}
