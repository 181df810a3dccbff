/*
 * Builds a window's background from pieces of template strip 0 placed by a layout function.
 * WindowBackground keeps the result and draws it on each paint event through an event filter.
 * paint() recomposes it for a client size, schedules a repaint and reapplies the rounded mask
 * built from roundedOutline.
 */
#include "chrome/window_background.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

QImage composeBackground(const QImage &templateStrip, QSize client, const QList<SkinPiece> &pieces)
{
    // Pieces are placed in logical pixels; a template drawn at twice the pixels gives an
    // image at twice the pixels, cut from its own.
    const qreal ratio = templateStrip.devicePixelRatio();
    // Pixel size scales with the ratio: a client of 800 × 600 at ratio 2 gives 1600 × 1200 pixels,
    // still 800 × 600 logical.
    QImage image(client * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(kBackgroundRed, kBackgroundGreen, kBackgroundBlue));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SkinPiece &piece : pieces) {
        // Pieces with an empty or negative target are skipped.
        if (piece.target.isValid())
            painter.drawImage(piece.target, templateStrip,
                              QRect(piece.source.topLeft() * ratio, piece.source.size() * ratio));
    }
    return image;
}

void applyWindowRegion(QWidget *window)
{
    QRegion shape;
    // The outline's rows are joined into one region, which becomes the mask.
    for (const QRect &row : roundedOutline(window->frameGeometry().size()))
        shape += row;
    window->setMask(shape);
    window->update();
}

WindowBackground::WindowBackground(QWidget *window, PieceLayout layout)
    : QObject(window), window_(window), layout_(layout)
{
    window->installEventFilter(this);
}

void WindowBackground::paint(const QImage &templateStrip, QSize client)
{
    image_ = composeBackground(templateStrip, client, layout_(client));
    window_->update();
    applyWindowRegion(window_);
}

bool WindowBackground::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the window's own paint handler and returns false, so the window
    // paints over the image. Nothing is drawn before the first paint().
    if (watched == window_ && event->type() == QEvent::Paint && !image_.isNull()) {
        QPainter painter(window_);
        painter.drawImage(0, 0, image_);
    }
    return false;
}
