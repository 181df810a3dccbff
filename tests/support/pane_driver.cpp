#include "pane_driver.h"

#include "browser/browser_pane.h"

#include <QElapsedTimer>
#include <QHash>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

QVariant runJs(BrowserPane &pane, const QString &script, int msecs)
{
    // Shared with the callback: after a time-out the page still calls it, at the latest when
    // the page is deleted, and it must not write into this frame then.
    const auto answer = std::make_shared<std::optional<QVariant>>();
    pane.page()->runJavaScript(script, [answer](const QVariant &value) { *answer = value; });
    EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }, msecs)) << script.toStdString();
    return answer->value_or(QVariant());
}

// The centre of the element in the pane, once the element is what lies under it there: a
// layout still settling (a resize of the window, a frame loading) would otherwise send the
// click to a neighbour. Gives up waiting after a few seconds and returns the centre as it is.
QPoint elementCentre(BrowserPane &pane, const QString &selector, const QString &frame)
{
    const QString frameElement =
        frame.isEmpty() ? "null" : QString("document.querySelector('iframe[name=\"%1\"]')").arg(frame);
    const QString script =
        QString("(() => { const f = %1; const doc = f ? f.contentDocument : document;"
                " const o = f ? f.getBoundingClientRect() : {x: 0, y: 0};"
                " const e = doc.querySelector('%2'); if (!e) return [];"
                " const r = e.getBoundingClientRect(); const x = r.x + r.width / 2, y = r.y + r.height / 2;"
                " const under = doc.elementFromPoint(x, y);"
                " const reached = (!f || document.elementFromPoint(o.x + x, o.y + y) === f) &&"
                "     under !== null && (under === e || e.contains(under));"
                " return [o.x + x, o.y + y, reached]; })()")
            .arg(frameElement, selector);
    // From its navigation until its first paint is on the screen, a document's widget drops
    // input (the engine's guard against clicks on content nobody has seen yet). Under load that
    // paint comes seconds after the layout that elementFromPoint already answers from.
    waitUntil([&] { return runJs(pane, "performance.getEntriesByType('paint').length > 0").toBool(); }, 15000);
    QVariantList found;
    waitUntil(
        [&] {
            found = runJs(pane, script).toList();
            return found.size() == 3 && found[2].toBool();
        },
        3000);
    EXPECT_EQ(found.size(), 3) << "no element " << selector.toStdString();
    return found.size() == 3 ? QPoint(qRound(found[0].toDouble()), qRound(found[1].toDouble())) : QPoint();
}

namespace {
QWidget *inputWidget(BrowserPane &pane) { return pane.findChild<QWebEngineView *>()->focusProxy(); }
} // namespace

void movePointer(BrowserPane &pane, QPoint to) { QTest::mouseMove(inputWidget(pane), to); }

void clickPane(BrowserPane &pane, QPoint at, Qt::MouseButton button)
{
    QWidget *input = inputWidget(pane);
    ASSERT_NE(input, nullptr);
    QTest::mouseMove(input, at);
    QTest::mouseClick(input, button, {}, at);
}

void clickElement(BrowserPane &pane, const QString &selector, const QString &frame, Qt::MouseButton button)
{
    clickPane(pane, elementCentre(pane, selector, frame), button);
}

// A real event loop between the checks: QTest::qWaitFor sleeps between its event batches, and
// that starves the engine's tasks, which the same loop runs (a page then takes seconds to load).
bool waitUntil(const std::function<bool()> &condition, int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > msecs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void settleFor(int msecs) { waitUntil([] { return false; }, msecs); }

QString colourCoverage(const QImage &image, QColor colour, double fraction)
{
    if (image.isNull())
        return "no image";
    qint64 matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor found = image.pixelColor(x, y);
            if (qAbs(found.red() - colour.red()) <= 8 && qAbs(found.green() - colour.green()) <= 8 &&
                qAbs(found.blue() - colour.blue()) <= 8)
                ++matching;
        }
    }
    const double share = double(matching) / (qint64(image.width()) * image.height());
    if (share >= fraction)
        return {};
    return QString("%1 of the pixels are %2 (centre %3)")
        .arg(share)
        .arg(colour.name(), image.pixelColor(image.width() / 2, image.height() / 2).name());
}

namespace {
// Pixel counts by colour, keeping the bits of each channel that mask keeps.
QHash<QRgb, qint64> colourCounts(const QImage &image, QRgb mask)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            ++counts[line[x] & mask];
    }
    return counts;
}
} // namespace

StageContent stageContent(const QImage &image)
{
    StageContent content;
    if (image.isNull())
        return content;
    const QHash<QRgb, qint64> counts = colourCounts(image, 0xF0F0F0);
    qint64 first = 0, second = 0;
    for (qint64 count : counts) {
        if (count > first) {
            second = first;
            first = count;
        } else if (count > second) {
            second = count;
        }
    }
    const qint64 all = qint64(image.width()) * image.height();
    content.colours = counts.size();
    content.otherShare = double(all - first - second) / all;
    return content;
}

double sharedColours(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 0;
    // Two bits a channel: a scene whose tint drifts keeps its make-up.
    const QHash<QRgb, qint64> first = colourCounts(a, 0xC0C0C0), second = colourCounts(b, 0xC0C0C0);
    qint64 shared = 0;
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        shared += qMin(it.value(), second.value(it.key()));
    return double(shared) / (qint64(a.width()) * a.height());
}

double changedShare(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 1;
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    qint64 changed = 0;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            if (qAbs(qRed(p[x]) - qRed(q[x])) > 24 || qAbs(qGreen(p[x]) - qGreen(q[x])) > 24 ||
                qAbs(qBlue(p[x]) - qBlue(q[x])) > 24)
                ++changed;
        }
    }
    return double(changed) / (qint64(first.width()) * first.height());
}
