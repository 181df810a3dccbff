#pragma once

#include "base/ini_file.h"

#include <QSize>
#include <QString>

#include <functional>

// Every value the client keeps in config.ini, by what it means. The table in settings.cpp
// gives each its section, key, first-start value and the rule that mends it at every start.
enum class Setting {
    Name,          // main/Name: the brand, written at the first start only
    MachineId,     // main/user: the identifier the statistics page gets
    Version,       // main/Ver: this client's version, for the version check
    Portal,        // main/Portal: the portal base; never written by the client
    CloseQuestion, // S_q/ts: 3 = ask on the first close whether closing hides to the tray
    CloseToTray,   // S_q/quit: closing hides to the tray (2) or quits (1)
    RestoreSize,   // S_q/s_size: the saved size is restored at start (2) or not (1)
    SavedWidth,    // S_q/h_w: the main window's outer width in twips
    SavedHeight,   // S_q/h_h: its height in twips
    AutoStart,     // S_q/s_kai: start with the desktop session (2) or not (1)
    BalloonTips,   // S_q/s_pao: the tray icon shows balloons (2) or not (1)
};

// config.ini of the program folder. Nothing is cached: every call opens, reads or rewrites
// and closes the file (IniFile), so what another copy of the client or the player wrote is
// seen at once. Writes that fail are not reported beyond their result; the old value stays.
class Settings {
public:
    static constexpr char kFileName[] = "config.ini";

    explicit Settings(const QString &programFolder);

    const QString &path() const { return ini_.path(); }

    // The first start writes every value; every start mends the ones that are not sane.
    // `machineId` is asked only when main/user has to be written.
    void prepare(const std::function<QString()> &machineId);

    // The stored text, or its default when missing: "0" for every key but the portal's, "".
    QString text(Setting setting) const;
    // The stored text as a number; missing or not a number counts as 0.
    int number(Setting setting) const;
    bool write(Setting setting, const QString &value);

    // Two-state settings: "1" off, "2" on. isOff is true only for 1, isOn only for 2, so a
    // value that is neither counts as on for one reader and as off for the other.
    bool isOff(Setting setting) const { return number(setting) == 1; }
    bool isOn(Setting setting) const { return number(setting) == 2; }
    bool setSwitch(Setting setting, bool on) { return write(setting, on ? "2" : "1"); }

    // The close question is pending until the first close answers it.
    bool closeQuestionPending() const { return number(Setting::CloseQuestion) == 3; }
    bool setCloseQuestionAnswered() { return write(Setting::CloseQuestion, "1"); }

    // The saved outer size in twips, width then height.
    QSize savedSizeTwips() const { return {number(Setting::SavedWidth), number(Setting::SavedHeight)}; }
    void saveSizeTwips(QSize twips);

    // The portal base URL, ending in "/": main/Portal, else the demo portal.
    QString portalBase() const;

private:
    IniFile ini_;
};
