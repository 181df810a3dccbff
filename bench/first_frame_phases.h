#pragma once

// Where a first frame's time goes, read inside the page: a script put into every document at
// its creation marks, in epoch milliseconds, when the emulator was asked for and when its script
// ran, the WebAssembly compile and each request (XMLHttpRequest, fetch, and the engine's resource
// timing for web ones). After the frame the child adds how long the page takes to inflate the
// movie, as the device-font wrapper does with every compressed movie.

#include "bench_support.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

// The phases in the order a first frame passes them, each as ms from navigate()/load().
inline const QStringList &firstFramePhases()
{
    static const QStringList phases{"page fetched",  "page parsed", "emulator asked", "emulator ran", "wasm fetched",
                                    "wasm compiled", "movie asked", "movie fetched"};
    return phases;
}

inline const char kPhaseClock[] = R"((() => {
  const phases = window.benchPhases = {};
  const requests = window.benchRequests = [];
  const now = () => performance.timeOrigin + performance.now();
  const first = (name) => { if (!(name in phases)) phases[name] = now(); };
  let player, sets = 0;
  Object.defineProperty(window, 'RufflePlayer', { configurable: true, get: () => player,
    set: (value) => { first(sets++ === 0 ? 'emulator asked' : 'emulator ran'); player = value; } });
  for (const name of ['instantiate', 'compile', 'instantiateStreaming', 'compileStreaming']) {
    const original = WebAssembly[name];
    if (original) WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((result) => { first('wasm compiled'); return result; });
    };
  }
  const open = XMLHttpRequest.prototype.open, send = XMLHttpRequest.prototype.send;
  XMLHttpRequest.prototype.open = function (method, url) { this.benchUrl = String(url); return open.apply(this, arguments); };
  XMLHttpRequest.prototype.send = function () {
    const entry = { url: this.benchUrl, start: now() };
    requests.push(entry);
    this.addEventListener('loadend', () => { entry.end = entry.end || now(); });
    const result = send.apply(this, arguments);
    if (this.readyState === 4) entry.end = entry.end || now();
    return result;
  };
  const fetch = window.fetch;
  window.fetch = function (input) {
    const entry = { url: String(input instanceof Request ? input.url : input), start: now() };
    requests.push(entry);
    return fetch.apply(this, arguments).then((response) => {
      response.clone().arrayBuffer().then(() => { entry.end = now(); }, () => {});
      return response;
    });
  };
  window.benchTimeInflate = (url) => {
    const request = new XMLHttpRequest();
    request.open('GET', url, false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
    const bytes = Uint8Array.from(request.responseText, (c) => c.charCodeAt(0) & 0xff);
    const start = performance.now();
    const stream = new Blob([bytes.subarray(8)]).stream().pipeThrough(new DecompressionStream('deflate'));
    new Response(stream).arrayBuffer().then(() => { window.benchInflateMs = performance.now() - start; },
                                            () => { window.benchInflateMs = -1; });
  };
  return true;
})())";

// What the page's clock gathered, with the engine's resource timing of web requests.
inline const char kPhaseReport[] = R"(JSON.stringify({ phases: Object.assign({
    'page fetched': performance.timeOrigin + performance.getEntriesByType('navigation')[0].responseEnd,
    'page parsed': performance.timeOrigin + performance.getEntriesByType('navigation')[0].domContentLoadedEventStart },
    window.benchPhases || {}),
  requests: (window.benchRequests || []).concat(performance.getEntriesByType('resource').map((e) => (
    { url: e.name, start: performance.timeOrigin + e.startTime, end: performance.timeOrigin + e.responseEnd }))) }))";

// Runs `source` in the page's own world at the creation of every document, before its scripts.
inline void insertDocumentScript(QWebEnginePage *page, const QString &name, const char *source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(QString::fromUtf8(source));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    page->scripts().insert(script);
}

inline void insertPhaseClock(QWebEnginePage *page) { insertDocumentScript(page, "phase-clock", kPhaseClock); }

inline QVariant evaluateIn(QWebEnginePage *page, const QString &script)
{
    QVariant answer;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        answer = value;
        done = true;
    });
    runUntil([&] { return done; }, 10000);
    return answer;
}

// The phases of the page's first frame as ms from `navigatedAt` (epoch ms), -1 for one the page
// never passed; "inflate" is the movie's inflation alone, timed in the page afterwards.
inline QMap<QString, double> readFirstFramePhases(QWebEnginePage *page, double navigatedAt)
{
    const QJsonObject report = QJsonDocument::fromJson(evaluateIn(page, kPhaseReport).toString().toUtf8()).object();
    const QJsonObject phases = report["phases"].toObject();
    QMap<QString, double> at;
    for (const QString &phase : firstFramePhases())
        at[phase] = phases.contains(phase) ? phases[phase].toDouble() - navigatedAt : -1;
    // A file's arrival: the last request for it to finish (the local player page reads the
    // movie itself before the emulator fetches it again).
    const auto finished = [&](const QString &pattern) {
        double end = -1;
        QString url;
        for (const QJsonValue &value : report["requests"].toArray()) {
            const QJsonObject request = value.toObject();
            if (request["url"].toString().contains(QRegularExpression(pattern)) &&
                request["end"].toDouble() - navigatedAt > end) {
                end = request["end"].toDouble() - navigatedAt;
                url = request["url"].toString();
            }
        }
        return std::make_pair(end, url);
    };
    at["wasm fetched"] = finished("\\.wasm($|\\?)").first;
    const auto [movieEnd, movieUrl] = finished("\\.swf($|\\?)");
    at["movie fetched"] = movieEnd;
    // The emulator's own request for the movie: the last to start (the local player page reads
    // the file before it).
    for (const QJsonValue &value : report["requests"].toArray()) {
        const QJsonObject request = value.toObject();
        if (request["url"].toString().contains(QRegularExpression("\\.swf($|\\?)")))
            at["movie asked"] = std::max(at["movie asked"], request["start"].toDouble() - navigatedAt);
    }
    at["inflate"] = -1;
    if (!movieUrl.isEmpty()) {
        const QByteArray quoted = QJsonDocument(QJsonArray{movieUrl}).toJson(QJsonDocument::Compact); // ["url"]
        evaluateIn(page, "window.benchTimeInflate(" + QString::fromUtf8(quoted.mid(1).chopped(1)) + ")");
        runUntil([&] { return evaluateIn(page, "window.benchInflateMs !== undefined").toBool(); }, 10000);
        at["inflate"] = evaluateIn(page, "window.benchInflateMs").toDouble();
    }
    return at;
}

inline double epochMs() { return double(QDateTime::currentMSecsSinceEpoch()); }
