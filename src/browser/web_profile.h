#pragma once

class QWebEngineProfile;

class QString;

// The one profile every pane shares, stored in the program folder's "profile" folder, so that
// cookies and game saves (Flash shared objects live in the pages' local storage) survive a
// restart. It carries the engine settings, the user scripts and the emulator's scheme handler
// for the installation's emulator. The application context makes it with its folders before
// any pane exists; later calls change nothing, since the engine keeps it for the process.
void makeSharedWebProfile(const QString &programFolder, const QString &installFolder);

// The profile; a program that shows panes without the client's context gets it made on the
// folders found at that moment.
QWebEngineProfile *sharedWebProfile();
