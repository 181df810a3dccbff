#pragma once

class QString;
class Settings;

// The start-up routine on the program folder: removes the part files a killed run left
// behind, makes the settings hold sane values (Settings::prepare), creates the app folder with
// its three record files and builds any missing list page. Every step is guarded on its own:
// one that fails is skipped and the next one runs. Showing the main window is the caller's.
void StartUp(const QString &programFolder, Settings &settings);
