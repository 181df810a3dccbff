#pragma once

#include <QtGlobal>

class MainWindow;

// Changes the lists, downloads games and writes settings at random, back to back, so that the
// crash test can kill the process in the middle of any of these writes. Each change goes
// through the window's controls (by object name), as a player's click would:
//   a game link in the portal pane    the pane navigated → the link policy → addRecord(RecentlyPlayed)
//   the favourites and download tools a downloadable game opened the same way, then the tools
//                                     c_z_3 and c_z_5 pressed → favourites, the game download
//   a delete link in a list page      a list label lc_n, the list pane navigated to "delk://n"
//   the clear label, answered yes     shan_name → clear (and flash/*.swf for downloads)
//   the settings dialog's Apply       the menu's "shezhi", its Check1 boxes and cmdApply clicked
//   a border resize's saved size      saveWindowSize
//   the close question, "to the tray" npc_2 pressed, then the window is shown again
// Games come from the test portal that config.ini names (its /test/slow route), with ids
// 1 to 40 and a size that follows from the id (see gameSizeForId).
void startChurn(MainWindow &window, quint32 seed);

// The size of the churn's game with this id, so that a test can check a downloaded file whole.
inline qint64 gameSizeForId(int id) { return 20000 + 1000 * qint64(id); }
