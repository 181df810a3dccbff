// Plays the Flash content of a document through the bundled emulator, however the page puts
// it there: in the markup, by document.write, or by a script at any later time. Until a
// document holds Flash content only one search of the parsed document and then a watch on
// added elements run; the emulator (half a megabyte of script, then its WebAssembly) loads at
// the first Flash element and from then on replaces the content itself, later additions
// included. Its files come from the program folder in local pages and from the pane's own
// scheme elsewhere; this engine refuses fetch() of both, so the emulator's fetches of them go
// through XMLHttpRequest.
const localPage = location.protocol === 'file:';
const ruffleBase = localPage ? RUFFLE_FILE_BASE : RUFFLE_SCHEME_BASE;

function answeredByXhr(url) {
    return url.startsWith(RUFFLE_SCHEME_BASE) || (localPage && url.startsWith('file:'));
}

function fetchByXhr(url) {
    return new Promise((resolve, reject) => {
        const xhr = new XMLHttpRequest();
        xhr.open('GET', url);
        xhr.responseType = 'arraybuffer';
        xhr.onload = () => {
            const type = url.endsWith('.wasm') ? 'application/wasm'
                : (xhr.getResponseHeader('Content-Type') || 'application/octet-stream');
            const response = new Response(xhr.response, { status: 200, headers: { 'Content-Type': type } });
            // The emulator takes the movie's own address from the response: SharedObjects and
            // the movie's security sandbox depend on it.
            Object.defineProperty(response, 'url', { value: url });
            resolve(response);
        };
        xhr.onerror = () => reject(new TypeError('Failed to fetch ' + url));
        xhr.send();
    });
}

function installFetchShim() {
    const nativeFetch = window.fetch;
    window.fetch = function (input) {
        let url;
        try {
            url = new URL(input instanceof Request ? input.url : String(input), document.baseURI).href;
        } catch (error) {
            return nativeFetch.apply(this, arguments);
        }
        return answeredByXhr(url) ? fetchByXhr(url) : nativeFetch.apply(this, arguments);
    };
}

// The emulator's own rules for what it replaces: a Flash type, a movie address naming a .swf,
// or the Flash ActiveX class id, whatever address its movie has.
const flashTypes = ['application/x-shockwave-flash', 'application/futuresplash',
                    'application/x-shockwave-flash2-preview', 'application/vnd.adobe.flash.movie'];
const flashClassId = 'clsid:d27cdb6e-ae6d-11cf-96b8-444553540000';

function playsFlash(type, address) {
    if (!address)
        return false;
    if (flashTypes.includes(String(type).toLowerCase()))
        return true;
    try {
        return /\.(swf|spl)$/i.test(new URL(address, document.baseURI).pathname);
    } catch (error) {
        return false;
    }
}

function movieOf(object) {
    const param = [...object.children].find((child) => child.localName === 'param' &&
                                            /^(movie|src)$/i.test(child.getAttribute('name') || ''));
    return param ? param.getAttribute('value') : null;
}

// The address of the movie the element plays, as the page gives it.
function movieAddress(element) {
    return element.localName === 'embed' ? element.getAttribute('src')
                                         : element.getAttribute('data') || movieOf(element);
}

function isFlash(element) {
    switch (element.localName) {
    case 'embed':
        return playsFlash(element.getAttribute('type'), movieAddress(element));
    case 'object':
        return (element.getAttribute('classid') || '').toLowerCase() === flashClassId ||
            playsFlash(element.getAttribute('type'), movieAddress(element));
    }
    return false;
}

function flashElements(root) {
    const within = [...root.getElementsByTagName('embed'), ...root.getElementsByTagName('object')];
    return (root.nodeType === Node.ELEMENT_NODE ? [root, ...within] : within).filter(isFlash);
}

function flashWithin(root) {
    return flashElements(root).length > 0;
}

function holdsFlash(node) {
    return node.nodeType === Node.ELEMENT_NODE &&
        (isFlash(node) || (node.firstElementChild !== null && flashWithin(node)));
}

// Where WebGL runs on the CPU (no GPU, or the software rasteriser) the emulator covers the
// movie with a notice to turn on hardware acceleration the first time the pointer comes over
// it, and that notice takes the player's next click, which the movie never gets. Nothing in
// the client can act on it, so the players' shadow roots hide it.
function hideAccelerationNotice() {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync('#hardware-acceleration-modal { display: none !important; }');
    const attachShadow = Element.prototype.attachShadow;
    Element.prototype.attachShadow = function (init) {
        const root = attachShadow.call(this, init);
        if (this.localName.startsWith('ruffle-'))
            root.adoptedStyleSheets = [...root.adoptedStyleSheets, sheet];
        return root;
    };
}

// The movies in view are asked for at once, so that they arrive while the emulator's own
// script and WebAssembly load rather than after. Each answers the emulator's first request for
// it; any other request goes out as it came.
function fetchMoviesAhead(root) {
    const fetchLater = window.fetch;
    const early = new Map();
    for (const element of flashElements(root)) {
        try {
            const url = new URL(movieAddress(element), document.baseURI).href;
            if (!early.has(url)) {
                const movie = fetchLater.call(window, url);
                movie.catch(() => {}); // a movie the emulator never asks for fails unheard
                early.set(url, movie);
            }
        } catch (error) {
            // not an address: the emulator tells the player
        }
    }
    if (early.size === 0)
        return;
    window.fetch = function (input, init) {
        const request = input instanceof Request ? input : null;
        const method = ((init && init.method) || (request ? request.method : 'GET')).toUpperCase();
        let url = null;
        try {
            url = new URL(request ? request.url : String(input), document.baseURI).href;
        } catch (error) {
            // left to the fetch below
        }
        const movie = method === 'GET' ? early.get(url) : undefined;
        if (movie === undefined)
            return fetchLater.apply(this, arguments);
        early.delete(url);
        return movie;
    };
}

// The emulator asks for the gamepads at every frame, though no button is mapped to a key here:
// that kept the engine's gamepad thread polling 60 times a second while a game played, and a
// hidden game's timer that asked once more before the page rested kept it polling while hidden.
function withoutGamepads() {
    Object.defineProperty(navigator, 'getGamepads', { value: () => [], configurable: true });
}

function playFlash(root) {
    installFetchShim();
    hideAccelerationNotice();
    withoutGamepads();
    // A page that brings its own copy of the emulator keeps it; so does a frame that the
    // emulator of its parent document has already loaded itself into.
    if (window.RufflePlayer)
        return;
    window.RufflePlayer = {
        config: {
            publicPath: ruffleBase,
            autoplay: 'on',
            unmuteOverlay: 'hidden',
            splashScreen: false,
            letterbox: 'on',
            allowFullscreen: true,
            warnOnUnsupportedContent: false,
            logLevel: 'error',
            ...deviceFontOptions(),
        },
    };
    fetchMoviesAhead(root);
    const script = document.createElement('script');
    script.src = ruffleBase + 'ruffle.js';
    (document.head || document.documentElement).appendChild(script);
}

const watch = new MutationObserver((records) => {
    for (const record of records) {
        for (const node of record.addedNodes) {
            if (holdsFlash(node)) {
                watch.disconnect();
                playFlash(node);
                return;
            }
        }
    }
});

// The parsed document is searched once, and only later additions are watched: watching the
// parser add every element made a large page's DOMContentLoaded come up to three times later.
function lookForFlash() {
    if (flashWithin(document))
        playFlash(document);
    else
        watch.observe(document, { childList: true, subtree: true });
}

if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', lookForFlash, { once: true });
else
    lookForFlash();
