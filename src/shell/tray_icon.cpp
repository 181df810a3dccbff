#include "shell/tray_icon.h"

#include "shell/window_front.h"
#include "settings/settings.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QWidget>

namespace {

QIcon windowIcon(QWidget *window)
{
    // The desktop shows no entry for an icon without a picture; fall back to a stock one.
    const QIcon icon = window->windowIcon();
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

TrayClick clickOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
    // The second press of a double click arrives as its own reason; like two releases of the
    // left button it acts a second time.
    case QSystemTrayIcon::DoubleClick:
        return TrayClick::Left;
    case QSystemTrayIcon::Context:
        return TrayClick::Right;
    default:
        return TrayClick::Other;
    }
}

// Qt hands balloons to the desktop's notification server when a status-notifier watcher
// serves the tray, and that server reads their text as markup; otherwise Qt draws them itself,
// as plain text. The text is the portal's in part (game names), so markup in it stays text.
QString balloonTextShown(const QString &text)
{
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const bool markup = bus && bus->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
    return markup ? text.toHtmlEscaped() : text;
}

} // namespace

TrayIcon::TrayIcon(const Settings &settings) : settings_(settings) {}

// A window that outlives this object keeps no icon whose clicks call into it.
TrayIcon::~TrayIcon() { delete icon_.data(); }

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    QWidget *window = window_;
    if (!window)
        return;
    switch (trayClickAction(clickOf(reason), {window->isMinimized(), window->isVisible()})) {
    case TrayAction::RestoreFromMinimised:
        restoreFromMinimised(window);
        break;
    case TrayAction::HideWindow:
        window->hide();
        break;
    case TrayAction::ShowWindow:
        window->show();
        break;
    case TrayAction::PopUpMenu:
        if (menu_)
            menu_->popup(QCursor::pos());
        break;
    case TrayAction::None:
        break;
    }
}

void TrayIcon::sendRecord()
{
    icon_->setIcon(windowIcon(window_));
    icon_->setToolTip(record_.tip);
}

void TrayIcon::install(QWidget *window, QMenu *menu, const QString &tip)
{
    if (icon_)
        return;
    window_ = window;
    menu_ = menu;
    record_ = trayRecordForInstall(tip);
    // Owned by the window, so the icon cannot outlive what its clicks act on.
    icon_ = new QSystemTrayIcon(window);
    QObject::connect(icon_, &QSystemTrayIcon::activated, icon_,
                     [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    sendRecord();
    icon_->show();
}

void TrayIcon::balloon(const QString &message)
{
    if (!icon_ || !window_ || settings_.isOff(Setting::BalloonTips))
        return;
    trayRecordBalloon(record_, message, window_->windowTitle());
    sendRecord();
    icon_->showMessage(record_.balloonTitle, balloonTextShown(record_.balloonText), QSystemTrayIcon::Information);
}

void TrayIcon::remove()
{
    record_.flags = 0;
    delete icon_.data();
}

void TrayIcon::hideIcon()
{
    if (icon_)
        icon_->hide();
}

void TrayIcon::showIcon()
{
    if (!icon_ || !window_)
        return;
    sendRecord();
    icon_->show();
}

bool TrayIcon::inNotificationArea() const
{
    return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}
