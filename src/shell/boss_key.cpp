/*
 * Binds a desktop-wide Control+S that switches the main window between two states. Pressed while
 * the window is visible, it hides the window, its tray icon and the secondary windows. The next
 * press brings the icon and the window back.
 */
#include "shell/boss_key.h"

#include "shell/hotkey.h"
#include "shell/tray_icon.h"
#include "shell/window_front.h"

#include <QWidget>

namespace {

void bossKeyPressed(QWidget *mainWindow, TrayIcon &tray, const SecondaryWindows &secondaryWindows)
{
    if (mainWindow->isVisible()) {
        tray.hideIcon();
        mainWindow->hide();
        for (QWidget *window : secondaryWindows()) {
            if (window)
                window->close();
        }
    } else {
        tray.showIcon();
        // Cleared before showing, so the window is not mapped iconified.
        restoreFromMinimised(mainWindow);
        mainWindow->show();
    }
}

} // namespace

bool RegisterBossKey(QWidget *mainWindow, TrayIcon &tray, SecondaryWindows secondaryWindows)
{
    auto *hotKey = new GlobalHotKey(mainWindow);
    QObject::connect(hotKey, &GlobalHotKey::pressed, mainWindow,
                     [mainWindow, &tray, secondaryWindows = std::move(secondaryWindows)] {
                         bossKeyPressed(mainWindow, tray, secondaryWindows);
                     });
    if (hotKey->grab(Qt::Key_S, Qt::ControlModifier))
        return true;
    // A failed claim deletes the hotkey, and its connection goes with it; a hotkey that is kept
    // belongs to the window.
    delete hotKey;
    return false;
}
