#pragma once

#include "shell/tray_record.h"

#include <QPointer>
#include <QSystemTrayIcon>

class QMenu;
class Settings;
class QString;
class QWidget;

// The client's one notification-area icon. A left click shows, hides or restores the window
// given to install (trayClickAction), a right click pops up the menu at the cursor. Before
// install and after remove the other calls do nothing. Texts longer than their field are cut
// (TrayIconRecord). This object lives for the whole run; the icon it shows belongs to the window,
// so it cannot outlive what its clicks act on.
class TrayIcon {
public:
    // `settings` outlives this object; the balloons ask it each time.
    explicit TrayIcon(const Settings &settings);
    ~TrayIcon();
    TrayIcon(const TrayIcon &) = delete;
    TrayIcon &operator=(const TrayIcon &) = delete;

    // Does nothing while an icon is shown already.
    void install(QWidget *window, QMenu *menu, const QString &tip);
    // A balloon under kBalloonTitle with the information icon; none when the player switched
    // balloon tips off (Setting::BalloonTips is 1).
    void balloon(const QString &message);
    void remove();
    // The boss key takes the icon away and brings it back with the record unchanged.
    void hideIcon();
    void showIcon();

    // Whether the icon sits in a notification area now, so a window hidden to the tray can be
    // brought back through it.
    bool inNotificationArea() const;

    // What the icon currently carries, and the icon itself (null before install and after remove).
    const TrayIconRecord &record() const { return record_; }
    QSystemTrayIcon *icon() const { return icon_; }

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void sendRecord();

    const Settings &settings_;
    QPointer<QWidget> window_;
    QPointer<QMenu> menu_;
    QPointer<QSystemTrayIcon> icon_;
    TrayIconRecord record_;
};
