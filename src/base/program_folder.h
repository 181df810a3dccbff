#pragma once

#include <QString>

// The folder that holds everything the client writes (config.ini, app/ lists and pages, flash/,
// profile/): $TAMSA_HOME when set; else the executable's folder when it is a writable copy of
// the program; else, for an installed client, the player's own folder
// $XDG_DATA_HOME/Tamsa游戏盒 (~/.local/share/Tamsa游戏盒). Returned without a trailing "/",
// so relative parts are appended as "/config.ini" and so on.
QString programFolder();

// Program folder + "/" + relative, e.g. programPath("flash").
QString programPath(const QString &relative);

// The folder of the files that come with the program (app/flash.htm, app/i.gif, app/ruffle/):
// the executable's folder.
QString installFolder();

// The program folder that goes with an executable in `executableFolder`, by the rules above.
QString programFolderFor(const QString &executableFolder);

// A file in an installation's folder that tells the client not to write there, even when it
// could (as root can): the install rules put it there.
inline constexpr char kInstalledMarker[] = "installed";

// Readies a program folder apart from the installation: creates it with its app/ folder and
// copies in the app/ files the program ships (the player page and the list picture, named at
// build time) where missing or different, so an upgrade reaches them; nothing else of the
// installation's app/ is ever copied. The emulator in app/ruffle/ stays in the installation.
void prepareProgramFolder(const QString &folder, const QString &installation);

// The portal's scheme and host with "/", for the system browser.
QString portalHomeUrl(const QString &baseUrl);
