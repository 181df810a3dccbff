/*
 * Turns a pointer position, the held buttons and the window state into a FrameMouseAction, using
 * resizeZoneAt, zoneCursor and resizeEdges for the edge band. Nothing here touches the window;
 * FrameMouseHandler applies the result.
 */
#include "chrome/frame_mouse.h"

#include "chrome/resize_zones.h"

FrameMouseAction edgeMouse(EdgeMouseMode mode, QPointF pos, QSize client)
{
    FrameMouseAction action;
    action.cursor = Qt::ArrowCursor;
    // A release always yields the arrow, so callers may dereference cursor.
    if (mode == EdgeMouseMode::Release)
        return action;
    const ResizeZone zone = resizeZoneAt(pos, client);
    action.cursor = zoneCursor(zone);
    if (mode == EdgeMouseMode::Press)
        action.resizeEdges = resizeEdges(zone);
    return action;
}

FrameMouseAction mouseMoveAction(QPointF pos, Qt::MouseButtons held, QSize client, bool maximised)
{
    const bool leftAlone = held == Qt::LeftButton;
    // Pointer on the edge band with no left-only drag: the zone's pointer.
    if (!onInnerSurface(pos, client) && !leftAlone && !outsideClient(pos, client))
        return edgeMouse(EdgeMouseMode::Move, pos, client);

    FrameMouseAction action;
    action.cursor = Qt::ArrowCursor;
    // A move needs the pointer more than 2 pixels from the top, left and right edges.
    action.startMove = !maximised && leftAlone && pos.y() > 2 && pos.x() > 2 && pos.x() < client.width() - 2;
    return action;
}

FrameMouseAction mousePressAction(QPointF pos, QSize client, bool maximised)
{
    // An empty action leaves the cursor unset, so the pointer stays as it is.
    if (maximised || onInnerSurface(pos, client))
        return {};
    FrameMouseAction action = edgeMouse(EdgeMouseMode::Press, pos, client);
    action.saveSize = true;
    return action;
}
