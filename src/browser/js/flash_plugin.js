// Pages ask for the Flash plug-in before they embed a movie (SWFObject and hand-written checks
// read navigator.plugins and navigator.mimeTypes, some its version from the description), and
// show "needs Flash Player" instead when it is missing. The bundled emulator plays that content,
// so the plug-in is listed, under the emulator's file name: the emulator itself then takes the
// entry as its own and replaces the content rather than leaving it to a "real" plug-in.
function withFields(prototype, fields) {
    const object = Object.create(prototype);
    for (const key of Reflect.ownKeys(fields))
        Object.defineProperty(object, key, { value: fields[key], enumerable: typeof key !== 'symbol' });
    return object;
}

// An array-like list as the engine's own: by index, by name, item(), namedItem(), for...of.
function listed(prototype, entries, keyOf, extra) {
    const fields = {
        length: entries.length,
        item: (index) => entries[index] || null,
        namedItem: (key) => entries.find((entry) => keyOf(entry) === key) || null,
        [Symbol.iterator]: () => entries[Symbol.iterator](),
        ...extra,
    };
    entries.forEach((entry, index) => {
        fields[index] = entry;
        fields[keyOf(entry)] = entry;
    });
    return withFields(prototype, fields);
}

function listFlashPlugin() {
    if (!navigator.plugins || navigator.plugins.namedItem('Shockwave Flash'))
        return;
    const types = [['application/x-shockwave-flash', 'swf'], ['application/futuresplash', 'spl']]
        .map(([type, suffixes]) => withFields(MimeType.prototype, {
            type: type, suffixes: suffixes, description: 'Shockwave Flash' }));
    const plugin = listed(Plugin.prototype, types, (mime) => mime.type, {
        name: 'Shockwave Flash', description: 'Shockwave Flash 32.0 r0', filename: 'ruffle.js' });
    for (const mime of types)
        Object.defineProperty(mime, 'enabledPlugin', { value: plugin, enumerable: true });
    const plugins = listed(PluginArray.prototype, [...navigator.plugins, plugin], (entry) => entry.name,
                           { refresh() {} });
    const mimeTypes = listed(MimeTypeArray.prototype, [...navigator.mimeTypes, ...types], (mime) => mime.type);
    Object.defineProperty(navigator, 'plugins', { value: plugins, configurable: true });
    Object.defineProperty(navigator, 'mimeTypes', { value: mimeTypes, configurable: true });
}

listFlashPlugin();
