#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>

class BrowserPane;

// Driving a real pane the way a player does: scripts to find things, real mouse input to act.

// Runs script in the page's own world of the main document and returns its value.
QVariant runJs(BrowserPane &pane, const QString &script, int msecs = 10000);
// Centre of the element in pane coordinates; frame names an iframe of the main document.
// The selector goes into a single-quoted script string: quote attribute values with \".
QPoint elementCentre(BrowserPane &pane, const QString &selector, const QString &frame = {});
// Real pointer movement to a point of the pane.
void movePointer(BrowserPane &pane, QPoint to);
// A real mouse click (move, press, release) at a point of the pane, or on an element.
void clickPane(BrowserPane &pane, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void clickElement(BrowserPane &pane, const QString &selector, const QString &frame = {},
                  Qt::MouseButton button = Qt::LeftButton);
bool waitUntil(const std::function<bool()> &condition, int msecs = 15000);
// Lets events run for a while, for checks that something did not happen.
void settleFor(int msecs);

// "" when the pixels of image match colour within a small tolerance over at least the given
// fraction of its area, else a description of what was found.
QString colourCoverage(const QImage &image, QColor colour, double fraction);

// What a grab of a game shows, to judge a stage by all of it rather than by one pixel: the
// number of distinct colours (at 4 bits a channel) and the share of the pixels that are of
// neither of the two most common ones. A blank or one-colour stage, letterboxed or not, has
// its colour and the border's over all but a seam of blended pixels.
struct StageContent {
    int colours = 0;
    double otherShare = 0;
    bool drawn() const { return colours >= 4 && otherShare >= 0.01; }
};
StageContent stageContent(const QImage &image);
// Share of the pixels that differ (beyond a small tolerance) between two grabs of one size.
double changedShare(const QImage &a, const QImage &b);
// Share of the pixels that two grabs of one size have in colours (2 bits a channel), wherever
// they lie: a moving scene keeps its make-up while its pixels change.
double sharedColours(const QImage &a, const QImage &b);
