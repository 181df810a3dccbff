#pragma once

#include <functional>
#include <optional>

class QObject;

// Flips the mute of the sound server's default output (the game view's mute tool) on a worker
// thread, so the caller never waits. `done` then runs in `context`'s thread (not at all once
// `context` is gone) with the mute the server now reports, or nullopt when no sound server
// answered within a second or it refused; a server is never started for it.
void toggleSystemMute(QObject *context, std::function<void(std::optional<bool> muted)> done);
