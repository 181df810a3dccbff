#pragma once

#include "chrome/skin.h"
#include "records/records.h"
#include "settings/settings.h"
#include "shell/tray_icon.h"

#include <QNetworkAccessManager>
#include <QString>

// What the client's parts share for the whole run: the program folder and the installation
// (each found once, at start), its settings, the local lists, the skin, the tray icon and the
// one network access manager.
// The program's start builds it before any window and destroys it after the last one, so
// windows and their parts hold plain references to what they use.
class AppContext {
public:
    AppContext(QString programFolder, QString installFolder);
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    const QString &programFolder() const { return programFolder_; }
    // Where the program's own files are: the player page as shipped and the emulator.
    const QString &installFolder() const { return installFolder_; }

    Settings &settings() { return settings_; }
    Records &records() { return records_; }
    Skin &skin() { return skin_; }
    TrayIcon &tray() { return tray_; }
    QNetworkAccessManager &network() { return network_; }

private:
    const QString programFolder_;
    const QString installFolder_;
    Settings settings_;
    Records records_;
    Skin skin_;
    TrayIcon tray_;
    QNetworkAccessManager network_;
};
