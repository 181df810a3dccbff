/*
 * Builds the three popup menus as children of the host's window and sends every action to the
 * host. The menus keep no state beyond the host reference. Each menu pops up at a global position
 * without blocking. Opening the settings dialog is the one sequence whose order matters: lower the
 * topmost flag, bring the main window back, show the dialog, restore topmost, then select the page
 * and raise the dialog.
 */
#include "dialogs/popup_menus.h"

#include "base/program_folder.h"
#include "browser/browser_pane.h"
#include "dialogs/menu_host.h"
#include "dialogs/settings_dialog.h"
#include "shell/window_front.h"

#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

// The QObject parent and each menu's parent are the host's window, so they are deleted with it.
// host_ is a reference and must outlive this object.
PopupMenus::PopupMenus(MenuHost &host) : QObject(host.menuWindow()), host_(host)
{
    QWidget *window = host.menuWindow();
    browserMenu_ = new QMenu(window);
    browserMenu_->setObjectName("myMenu");
    // The lambdas ask the host for the portal pane when triggered, not when built, so they always
    // act on the pane the host returns at that moment.
    browserMenu_->addAction("后退", this, [this] { host_.portalPane().goBack(); })->setObjectName("ht");
    browserMenu_->addAction("前进", this, [this] { host_.portalPane().goForward(); })->setObjectName("qj");
    browserMenu_->addSeparator()->setObjectName("sss");
    browserMenu_->addAction("复制", this, [this] { host_.portalPane().copy(); })->setObjectName("fz");
    browserMenu_->addAction("粘贴", this, [this] { host_.portalPane().paste(); })->setObjectName("zt");

    mainMenu_ = new QMenu(window);
    mainMenu_->setObjectName("r_m");
    // Page 1 is the settings page and page 0 is the about page, as showPage numbers them.
    mainMenu_->addAction("软件设置", this, [this] { openSettings(1); })->setObjectName("shezhi");
    mainMenu_->addAction("关于我们", this, [this] { openSettings(0); })->setObjectName("about");
    mainMenu_->addAction("官方网站", this, &PopupMenus::openHomePage)->setObjectName("guanwang");
    mainMenu_->addSeparator()->setObjectName("aa12");
    mainMenu_->addAction("升级检测", this, [this] { host_.checkForUpdate(); })->setObjectName("shengji");
    mainMenu_->addSeparator()->setObjectName("aa122");
    mainMenu_->addAction("退出软件", this, [this] { host_.quit(); })->setObjectName("qsoft");

    entryMenu_ = new QMenu(window);
    entryMenu_->setObjectName("webc");
    entryMenu_->addAction("开始游戏", this, [this] { host_.openContextEntry(); })->setObjectName("c_f");
    entryMenu_->addAction("删除游戏", this, [this] { host_.deleteContextEntry(); })->setObjectName("c_shan");
}

PopupMenus::~PopupMenus() = default;

// popup() returns at once, and the chosen action runs later from the event loop.
void PopupMenus::popupMainMenu(const QPoint &globalPos) { mainMenu_->popup(globalPos); }
void PopupMenus::popupBrowserMenu(const QPoint &globalPos) { browserMenu_->popup(globalPos); }
void PopupMenus::popupEntryMenu(const QPoint &globalPos) { entryMenu_->popup(globalPos); }

// The home page address is derived from the host's current portal address on every click.
void PopupMenus::openHomePage() { QDesktopServices::openUrl(QUrl(portalHomeUrl(host_.portalAddress()))); }

void PopupMenus::openSettings(int page)
{
    // A topmost main window would cover the dialog while it is shown, so it is let down for
    // that moment and made topmost again once the dialog stands above it.
    QWidget *window = host_.menuWindow();
    // The original state is kept so that topmost is restored only if it was on before.
    const bool wasTopmost = host_.isTopmost();
    if (wasTopmost)
        host_.setTopmost(false);
    // Cleared before showing, so that a window hidden while minimised is not mapped iconified.
    if (window->isMinimized())
        restoreFromMinimised(window);
    // A window hidden to the tray is shown again so the dialog has a visible owner to stand in
    // front of.
    if (!window->isVisible())
        window->show();
    // The host creates the dialog; it is assumed to be non-null here.
    SettingsDialog *dialog = host_.openSettingsDialog();
    dialog->show();
    // Topmost is restored only after the dialog is shown, so the dialog is already above the main
    // window when the main window rises again.
    if (wasTopmost)
        host_.setTopmost(true);
    // The page is chosen after showing because the constructor always selects page 1.
    dialog->showPage(page);
    dialog->raise();
    dialog->activateWindow();
}
