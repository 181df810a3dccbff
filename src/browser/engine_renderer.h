#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What OpenGL the display offers the engine, judged from its renderer's name.
enum class DisplayGl {
    None,     // no context could be made
    Software, // a rasteriser on the CPU (Mesa's llvmpipe, softpipe, swrast; SwiftShader)
    Hardware,
};

DisplayGl displayGlOf(const QString &renderer);

// The renderer of the display's OpenGL, made current once; empty when there is none.
QString displayGlRenderer();

struct EngineRenderer {
    QByteArray flags;          // the engine's switches, as QTWEBENGINE_CHROMIUM_FLAGS
    bool softwareComposition;  // Qt Quick composes the panes on the CPU
};

// How the engine draws, from the switches it was given, whether a Qt Quick backend was named
// (QT_QUICK_BACKEND, which then wins) and the display's OpenGL renderer, asked only if needed.
EngineRenderer chooseEngineRenderer(const QByteArray &flags, bool quickBackendNamed,
                                    const std::function<QString()> &glRenderer);
