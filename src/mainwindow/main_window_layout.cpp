// Applies the window layout on every resize, in full screen, and maximising to the work area.
#include "mainwindow/main_window.h"

#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/window_background.h"
#include "chrome/window_layout.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"
#include "mainwindow/title_bar.h"

#include <QResizeEvent>

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        relayout();
}

// The window places its own controls; each part places the ones inside it.
void MainWindow::placeOwnControls(const MainRects &rects)
{
    for (int tab = 0; tab < int(tabPages_.size()); ++tab)
        tabPages_[tab]->setGeometry(rects.tabPages[tab]);
    errorPanel_->setGeometry(rects.errorPanel);
    retryPicture_->setGeometry(rects.retryPicture);
    errorText_->setGeometry(rects.errorText);
    portalPane_->setGeometry(rects.portalPane);
    webGamesPane_->setGeometry(rects.webGamesPane);
    musicPane_->setGeometry(rects.musicPane);
}

// A window manager maximises after the request returns; lay out for where it is going.
QSize MainWindow::clientSize() const { return isMaximized() ? workArea_.size() : size(); }

void MainWindow::relayout()
{
    const WindowMode mode = isMinimized() ? WindowMode::Minimised
                            : isMaximized() ? WindowMode::Maximised
                                            : WindowMode::Normal;
    const ResizePlan plan = planResize(mode, gameView_->isFullScreen(), clientSize());
    switch (plan.kind) {
    case ResizePlan::Nothing:
        return;
    case ResizePlan::FullScreen:
        layoutFullScreen();
        return;
    case ResizePlan::Normal:
        break;
    }
    if (plan.enlargeTo)
        resize(*plan.enlargeTo);
    background_->paint(skin_.strip(0), plan.layoutSize);
    placeOwnControls(layoutMain(plan.layoutSize, retryPicture_->size(), errorText_->size()));
    const AdStripRects ad = layoutAdStrip(plan.layoutSize.width());
    adStrip_->setGeometry(ad.strip);
    adPane_->setGeometry(ad.pane);
    titleBar_->layout(plan.layoutSize, false);
    gameView_->layout();
    listPanel_->layout(plan.layoutSize.width());
}

void MainWindow::layoutFullScreen()
{
    maximiseToWorkArea();
    background_->paint(skin_.strip(0), clientSize());
    placeOwnControls(::layoutFullScreen(clientSize(), retryPicture_->size(), errorText_->size()));
    titleBar_->layout(clientSize(), true);
    gameView_->layout();
    titleBar_->showRestFace(TitleSlot::Maximise);
}

// Maximised means the work area, whether or not a window manager is there to do it: the
// geometry is set first, because setting it afterwards would drop the maximised state.
void MainWindow::maximiseToWorkArea()
{
    if (isMaximized())
        return;
    normalGeometry_ = geometry();
    setGeometry(workArea_);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void MainWindow::restoreNormal()
{
    const bool wasMaximised = isMaximized();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (wasMaximised && normalGeometry_.isValid())
        setGeometry(normalGeometry_);
    relayout();
}
