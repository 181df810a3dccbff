// The saves of the game the client opened in this pane, for the emulator. The emulator takes
// its storage from window.localStorage and names a save "<host>/<movie path>/<name>", so every
// copy of a game (its portal page, its downloaded copy, the player's own file) would see
// saves of its own. Asked by the emulator's scripts, window.localStorage is the game's one set
// below instead, whatever the address; every other script still gets the page's storage.
// What the emulator writes goes to the client's world ('tamsa-save'), which keeps the files.
// GAME_SAVES: { saves: { name: base64 .sol }, takesOld: bool }, written by the client.
const game = GAME_SAVES;
const saves = new Map(Object.entries(game.saves));

let owner = window;
while (owner && !Object.getOwnPropertyDescriptor(owner, 'localStorage'))
    owner = Object.getPrototypeOf(owner);
const pageStorage = owner ? Object.getOwnPropertyDescriptor(owner, 'localStorage').get : null;

// Only the name is the game's: the host and the path differ between copies. A name holding
// "/" is written with "#" before it.
function saveName(key) {
    const parts = String(key).split('/');
    const marked = parts.findIndex((part, index) => index > 0 && part.startsWith('#'));
    return marked > 0 ? parts.slice(marked).join('/') : parts[parts.length - 1];
}

function tell(kind, name, data) {
    document.dispatchEvent(new CustomEvent('tamsa-save', { detail: JSON.stringify({ kind, name, data }) }));
}

// What the emulator kept for this copy of the game in the page's storage before the client
// kept saves itself.
function oldSave(key) {
    try {
        return pageStorage.call(window).getItem(key);
    } catch (error) {
        return null;
    }
}

const gameStorage = new Proxy({}, {
    get(target, key) {
        if (typeof key !== 'string')
            return undefined;
        const name = saveName(key);
        if (!saves.has(name) && game.takesOld) {
            const old = oldSave(key);
            if (old !== null) {
                saves.set(name, old);
                tell('save', name, old);
            }
        }
        return saves.get(name);
    },
    set(target, key, value) {
        const name = saveName(key);
        saves.set(name, String(value));
        tell('save', name, String(value));
        return true;
    },
    deleteProperty(target, key) {
        const name = saveName(key);
        saves.delete(name);
        tell('remove', name, '');
        return true;
    },
});

// The emulator's scripts are its "core.ruffle.<hash>.js" files; the trace is kept short and
// made whatever limit the page set.
function askedByEmulator() {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = 4;
    const stack = String(new Error().stack);
    Error.stackTraceLimit = limit;
    return /\/core\.ruffle\.[0-9a-f]+\.js/.test(stack);
}

if (pageStorage) {
    Object.defineProperty(window, 'localStorage', {
        configurable: true,
        enumerable: true,
        get() {
            return askedByEmulator() ? gameStorage : pageStorage.call(window);
        },
    });
}
