/*
 * Maps each check box of the settings dialog to the setting it edits, and reads or writes all four
 * together. load() turns the stored settings into check states. apply() writes them back in box
 * order, and the auto-start box also creates or removes the autostart entry each time.
 */
#include "dialogs/settings_dialog_choices.h"

#include "settings/settings.h"
#include "shell/autostart.h"

// The saved-size box edits the RestoreSize setting; the other three boxes edit settings of the
// same name.
Setting settingOf(SettingsBox box)
{
    switch (box) {
    case SettingsBox::SaveSize:
        return Setting::RestoreSize;
    case SettingsBox::AutoStart:
        return Setting::AutoStart;
    case SettingsBox::BalloonTips:
        return Setting::BalloonTips;
    case SettingsBox::CloseToTray:
        return Setting::CloseToTray;
    }
    // Reached only for a value outside the four enumerators, for which Q_UNREACHABLE makes the
    // behaviour undefined.
    Q_UNREACHABLE();
}

SettingsChoices::SettingsChoices(Settings &settings, QString executable, QString autostartFolder)
    : settings_(settings), executable_(std::move(executable)), autostartFolder_(std::move(autostartFolder))
{
}

SettingsChecks SettingsChoices::load() const
{
    SettingsChecks checks{};
    for (int i = 0; i < kSettingsBoxCount; ++i)
        checks[i] = !settings_.isOff(settingOf(SettingsBox(i)));
    return checks;
}

void SettingsChoices::apply(const SettingsChecks &checks) const
{
    // The boxes are numbered in the order their settings are written.
    for (int i = 0; i < kSettingsBoxCount; ++i) {
        settings_.setSwitch(settingOf(SettingsBox(i)), checks[i]);
        // Only the auto-start box touches the autostart entry, and it does so right after its own
        // setting is written.
        if (SettingsBox(i) != SettingsBox::AutoStart)
            continue;
        if (checks[i])
            writeAutostartEntry(executable_, autostartFolder_);
        else
            removeAutostartEntry(autostartFolder_);
    }
}
