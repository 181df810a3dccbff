// Applies the window layout on every resize, in full screen, and maximising to the work area.
#include "mainwindow/ba1.h"

#include "browser/browser_pane.h"
#include "chrome/click_label.h"
#include "chrome/window_background.h"
#include "chrome/window_layout.h"
#include "mainwindow/game_view.h"
#include "mainwindow/list_panel.h"
#include "mainwindow/title_bar.h"

#include <QResizeEvent>

void BA1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void BA1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// The window places its own controls; each part places the ones inside it.
void BA1::placeOwnControls(const MainRects &rects)
{
    for (int tab = 0; tab < int(zz.size()); ++tab)
        zz[tab]->setGeometry(rects.zz[tab]);
    zzer->setGeometry(rects.zzer);
    P2->setGeometry(rects.P2);
    webe->setGeometry(rects.webe);
    Web1->setGeometry(rects.Web1);
    Web4->setGeometry(rects.Web4);
    Web5->setGeometry(rects.Web5);
}

// A window manager maximises after the request returns; lay out for where it is going.
QSize BA1::clientSize() const { return isMaximized() ? WorkArea_.size() : size(); }

void BA1::Form_Resize()
{
    const WindowMode mode = isMinimized() ? WindowMode::Minimised
                            : isMaximized() ? WindowMode::Maximised
                                            : WindowMode::Normal;
    const FormResizePlan plan = planFormResize(mode, gameView_->isFullScreen(), clientSize());
    switch (plan.kind) {
    case FormResizePlan::Nothing:
        return;
    case FormResizePlan::FullScreen:
        layout_full_screen();
        return;
    case FormResizePlan::Normal:
        break;
    }
    if (plan.enlargeTo)
        resize(*plan.enlargeTo);
    background_->paint_background(skin_.strip(0), plan.layoutSize);
    placeOwnControls(layout_main(plan.layoutSize, P2->size(), webe->size()));
    const AdStripRects ad = layoutAdStrip(plan.layoutSize.width());
    ad_pic->setGeometry(ad.ad_pic);
    adweb->setGeometry(ad.adweb);
    titleBar_->layout(plan.layoutSize, false);
    gameView_->layout();
    listPanel_->layout(plan.layoutSize.width());
}

void BA1::layout_full_screen()
{
    maximiseToWorkArea();
    background_->paint_background(skin_.strip(0), clientSize());
    placeOwnControls(::layout_full_screen(clientSize(), P2->size(), webe->size()));
    titleBar_->layout(clientSize(), true);
    gameView_->layout();
    titleBar_->showRestFace(TitleSlot::Maximise);
}

// Maximised means the work area, whether or not a window manager is there to do it: the
// geometry is set first, because setting it afterwards would drop the maximised state.
void BA1::maximiseToWorkArea()
{
    if (isMaximized())
        return;
    normalGeometry_ = geometry();
    setGeometry(WorkArea_);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void BA1::restoreNormal()
{
    const bool wasMaximised = isMaximized();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (wasMaximised && normalGeometry_.isValid())
        setGeometry(normalGeometry_);
    Form_Resize();
}
