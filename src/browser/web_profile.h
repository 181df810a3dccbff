#pragma once

class QWebEngineProfile;

class QString;

// The one profile every pane shares, stored in the program folder's "profile" folder, so that
// cookies and the pages' own storage survive a restart (a game pane's saves go to the client's
// save store instead: BrowserPane::useSaves). It carries the engine settings, the user scripts
// and the emulator's scheme handler for the installation's emulator. Made on first use, on the folders the application context
// named (else on those found at that moment); the engine keeps it for the process.
QWebEngineProfile *sharedWebProfile();

// The folders the profile will be made on; the application context names them at start.
void useWebProfileFolders(const QString &programFolder, const QString &installFolder);
