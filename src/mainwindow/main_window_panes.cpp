// Silent panes, panes resting while the window is hidden, the portal error panel, the ad
// strip's failure and the context-menu routing.
#include "mainwindow/main_window.h"

#include "browser/browser_pane.h"

#include "chrome/click_label.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"

#include <QHideEvent>
#include <QShowEvent>

namespace {
const char kPortalErrorText[] =
    "Error！出错了\r\n\r\n1.请检查你的网络连接\r\n\r\n2.软件网络出现了故障\r\n\r\n"
    "3.请点此尝试重新连接\r\n\r\n4.请尝试重新启动软件\r\n\r\n";
} // namespace

QList<BrowserPane *> MainWindow::panes() const
{
    return QList<BrowserPane *>{portalPane_, webGamesPane_, musicPane_, adPane_, listPanel_->pane()} + gameView_->panes();
}

void MainWindow::connectPaneEvents()
{
    for (BrowserPane *pane : panes()) {
        connect(pane, &BrowserPane::downloadBegin, pane, [pane] { pane->setSilent(true); });
    }
    connect(portalPane_, &BrowserPane::beforeNavigate, this, &MainWindow::portalNavigation);
    connect(portalPane_, &BrowserPane::downloadComplete, this, &MainWindow::portalLoaded);
    connect(portalPane_, &BrowserPane::navigateError, this, &MainWindow::portalFailed);
    connect(adPane_, &BrowserPane::downloadComplete, this, &MainWindow::adStripLoaded);
    connect(adPane_, &BrowserPane::navigateError, this, &MainWindow::adStripFailed);

    // Who answers a right-click: our browser menu over the portal and its "velomain" frame,
    // and nothing over the other pages of the window (the game view and the list panel set
    // their own panes' rules).
    portalPane_->setMenuPolicy(BrowserPane::MenuPolicy::Client, {"velomain"});
    for (BrowserPane *pane : {webGamesPane_, musicPane_, adPane_})
        pane->setMenuPolicy(BrowserPane::MenuPolicy::None);
    connect(portalPane_, &BrowserPane::contextMenuRequested, this,
            [this](const QString &, const QPoint &at) { emit browserMenuRequested(at); });
}

// Hidden by the boss key or to the tray, nobody sees the panes: their pages rest (a game
// stands still, the portal's own timers stop) until the window is shown again. Minimised, the
// window is still the player's (a spontaneous hide): games play on.
void MainWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    for (BrowserPane *pane : panes())
        pane->setWindowHidden(true);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    for (BrowserPane *pane : panes())
        pane->setWindowHidden(false);
}

void MainWindow::portalLoaded()
{
    if (!portalFailed_) {
        tabPages_[0]->show();
        errorPanel_->hide();
        // A portal load while another tab shows must not cover that tab.
        if (QWidget *current = tabPage(currentTab_))
            current->raise();
    }
}

void MainWindow::portalFailed(const QString &url)
{
    if (!url.contains(portalBase_))
        return;
    tabPages_[0]->hide();
    errorPanel_->show();
    errorText_->setText(QString::fromUtf8(kPortalErrorText));
    errorText_->adjustSize();
    portalFailed_ = true;
    // The panel is the portal tab's: a game or list the player is looking at stays in front.
    if (QWidget *current = tabPage(currentTab_); current && current != tabPages_[0])
        current->raise();
    else
        errorPanel_->raise();
}

void MainWindow::adStripLoaded()
{
    if (!adStripFailed_)
        adStrip_->show();
}

void MainWindow::adStripFailed(const QString &url)
{
    if (!url.contains(portalBase_))
        return;
    adStripFailed_ = true;
    adStrip_->hide();
}
