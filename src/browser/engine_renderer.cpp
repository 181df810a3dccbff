#include "browser/engine_renderer.h"

#include <QList>

DisplayGl displayGlOf(const QString &renderer)
{
    if (renderer.isEmpty())
        return DisplayGl::None;
    for (const char *name : {"llvmpipe", "softpipe", "software rasterizer", "swiftshader"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return DisplayGl::Software;
    }
    return DisplayGl::Hardware;
}

// Composing the panes through OpenGL on a software rasteriser had the window's thread wait for
// it at every frame (a Flash game's frames paused the event loop for up to 65 ms); Qt Quick's
// own software renderer takes the engine's frames as they are (about 40 ms at most, 30 MiB
// less). On such a display the engine, left to itself, blocklists the rasteriser and offers
// no WebGL, and the Flash emulator's canvas renderer then draws BitmapData.draw blank (Flixel
// games and many others). So there WebGL alone runs on the rasteriser, on the engine's GPU
// thread, and the pages are still composed on the CPU. Hardware drivers keep the engine's own
// choice, its blocklist included: it blocks some of them for crashes.
EngineRenderer chooseEngineRenderer(const QByteArray &flags, bool quickBackendNamed,
                                    const std::function<QString()> &glRenderer)
{
    const QList<QByteArray> switches = flags.split(' ');
    EngineRenderer chosen{flags, false};
    if (quickBackendNamed)
        return chosen;
    // Told to keep off the GPU: composed on the CPU, no WebGL.
    if (switches.contains("--disable-gpu")) {
        chosen.softwareComposition = true;
        return chosen;
    }
    const DisplayGl gl = displayGlOf(glRenderer());
    if (gl == DisplayGl::Hardware)
        return chosen;
    chosen.softwareComposition = true;
    if (gl == DisplayGl::None) // nothing for WebGL to run on
        return chosen;
    for (const QByteArray &added : {QByteArray("--enable-webgl-software-rendering"),
                                    QByteArray("--disable-gpu-compositing")}) {
        if (!switches.contains(added))
            chosen.flags = (chosen.flags + ' ' + added).trimmed();
    }
    return chosen;
}
