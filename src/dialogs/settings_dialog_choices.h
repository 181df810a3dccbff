#pragma once

#include <QString>

#include <array>

class Settings;
enum class Setting;

// The settings page's four check boxes, by index, and the two-state settings
// they edit: "1" when unchecked, "2" when checked.
enum class SettingsBox { SaveSize = 0, AutoStart = 1, BalloonTips = 2, CloseToTray = 3 };
constexpr int kSettingsBoxCount = 4;
using SettingsChecks = std::array<bool, kSettingsBoxCount>; // indexed by the box's number

// The setting a box edits.
Setting settingOf(SettingsBox box);

// What the settings dialog reads and writes, without the dialog. The auto-start box also
// writes or removes the autostart entry for `executable` in `autostartFolder`.
class SettingsChoices {
public:
    SettingsChoices(Settings &settings, QString executable, QString autostartFolder);

    // Each box is checked unless its setting reads as the number 1: a missing or any other
    // value shows it checked.
    SettingsChecks load() const;

    // Writes the saved-size, auto-start (then writes or removes the autostart entry, on every
    // apply), balloon and close-to-tray settings, in that order. A write that fails does not stop the ones after it, and
    // nothing is reported: the dialog shows no message.
    void apply(const SettingsChecks &checks) const;

private:
    Settings &settings_;
    QString executable_;
    QString autostartFolder_;
};
