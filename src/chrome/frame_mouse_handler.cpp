/*
 * Watches the window's mouse and resize events, asks frame_mouse for the action and carries it
 * out: the cursor, a system move or resize through callbacks that can be replaced, and saving the
 * outer size through saveWindowSize. pressOnSurface_ ties a press to the moves and release that
 * follow. resizeStarted_ marks a resize whose end has not been seen, during which each Resize
 * event restarts the single-shot save timer. endResize writes a pending save at once when a press,
 * release or button-less move shows the resize is over.
 */
#include "chrome/frame_mouse_handler.h"

#include "chrome/frame_mouse.h"
#include "chrome/window_size.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kDefaultSaveDelayMs = 250;

} // namespace

FrameMouseHandler::FrameMouseHandler(QWidget *window, Settings &settings)
    : QObject(window), window_(window), settings_(settings)
{
    // Without a native window handle the default callbacks report failure instead of starting
    // anything.
    startMove_ = [this] { return window_->windowHandle() && window_->windowHandle()->startSystemMove(); };
    startResize_ = [this](Qt::Edges edges) {
        return window_->windowHandle() && window_->windowHandle()->startSystemResize(edges);
    };
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(kDefaultSaveDelayMs);
    connect(&saveTimer_, &QTimer::timeout, this, &FrameMouseHandler::saveSize);
    window->setMouseTracking(true);
    // The filter needs to see every move, not only drags.
    window->installEventFilter(this);
}

void FrameMouseHandler::setSystemMoveResize(std::function<bool()> move, std::function<bool(Qt::Edges)> resize)
{
    startMove_ = std::move(move);
    startResize_ = std::move(resize);
}

bool FrameMouseHandler::eventFilter(QObject *watched, QEvent *event)
{
    // Always returns false, so every event still reaches the window.
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        mouseMoved(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
        mousePressed(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        mouseReleased(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Resize:
        // Each size change restarts the timer, so a continuous drag saves only once it pauses for
        // the delay.
        if (resizeStarted_ && !window_->isMaximized())
            saveTimer_.start();
        break;
    default:
        break;
    }
    return false;
}

// Events a child control ignored reach the window too; only the window's own surface counts.
// While a button is held, the press decides.
bool FrameMouseHandler::onOwnSurface(QMouseEvent *event) const
{
    // During a drag the pointer may pass over child controls, so the surface test made at the
    // press is kept.
    if (event->buttons() != Qt::NoButton && event->type() == QEvent::MouseMove)
        return pressOnSurface_;
    return window_->childAt(event->position().toPoint()) == nullptr;
}

void FrameMouseHandler::mouseMoved(QMouseEvent *event)
{
    if (!onOwnSurface(event))
        return;
    // A move with no button held means any interactive resize has finished.
    if (event->buttons() == Qt::NoButton)
        endResize();
    const FrameMouseAction action =
        mouseMoveAction(event->position(), event->buttons(), window_->size(), window_->isMaximized());
    if (action.cursor)
        window_->setCursor(*action.cursor);
    if (action.startMove)
        startMove_();
}

void FrameMouseHandler::mousePressed(QMouseEvent *event)
{
    // Remembered for later moves and the release.
    pressOnSurface_ = window_->childAt(event->position().toPoint()) == nullptr;
    if (!pressOnSurface_)
        return;
    // Writes a still-pending save from an earlier resize before a new one can start.
    endResize();
    const FrameMouseAction action = mousePressAction(event->position(), window_->size(), window_->isMaximized());
    if (action.cursor)
        window_->setCursor(*action.cursor);
    // Edges stay empty off the band, while maximised or on the inner surface.
    if (!action.resizeEdges)
        return;
    // A refused resize leaves resizeStarted_ false, so later Resize events do not schedule saves.
    resizeStarted_ = startResize_(action.resizeEdges);
    if (action.saveSize)
        saveSize();
}

void FrameMouseHandler::mouseReleased(QMouseEvent *event)
{
    // The release counts if the press was on the surface or the release lands on it. The flag is
    // cleared first so the next move is not tied to the old press.
    const bool own = pressOnSurface_ || window_->childAt(event->position().toPoint()) == nullptr;
    pressOnSurface_ = false;
    if (!own)
        return;
    window_->setCursor(*edgeMouse(EdgeMouseMode::Release, event->position(), window_->size()).cursor);
    endResize();
}

void FrameMouseHandler::endResize()
{
    if (!resizeStarted_)
        return;
    resizeStarted_ = false;
    // With no timer running there is no unsaved change left.
    if (saveTimer_.isActive()) {
        saveTimer_.stop();
        saveSize();
    }
}

void FrameMouseHandler::saveSize()
{
    // A maximised window's size is never written.
    if (!window_->isMaximized())
        saveWindowSize(settings_, window_->frameGeometry().size());
}
