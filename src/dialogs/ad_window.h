#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class BrowserPane;
class ClickLabel;
class QWebEngineNewWindowRequest;

// The delays of both windows, in milliseconds: the client's by default; tests give shorter ones.
struct AdWindowDelays {
    int closePicture = 2000;    // shown → the close picture
    int recommendClose = 20000; // the recommendation window closes itself
};

// A small always-on-top window onto one portal page: the ad window in the screen's corner and
// the recommendation window. Its silent pane is a little larger than the window, so its own
// border lies outside; the close picture shows after a delay. The window closes
// on the picture, or when its page asks for a new window: the address then goes to the
// desktop's browser, once however many windows the page asks for. Each deletes itself on close.
class AdWindow : public QWidget {
    Q_OBJECT
public:
    struct Look {
        const char *name;
        QSize clientSize;
        const char *page;         // under the portal base URL
        const char *closePicture; // resource
        QPoint pictureFromRight;  // distance of the picture's left from the right edge, top
    };

protected:
    AdWindow(const Look &look, const QString &portalBase, const AdWindowDelays &delays);
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void newWindowRequested(QWebEngineNewWindowRequest &request);
    void newWindow(bool *cancel);
    void leave();

    QWidget *surface_ = nullptr;
    BrowserPane *pane_ = nullptr;
    ClickLabel *closePicture_ = nullptr;
    QPoint pictureFromRight_;
    bool handedOver_ = false; // the desktop was given the address of a new window
};

// The ad window in the bottom right corner of the screen, shown once per run by the main
// window when the version file asks for it; closed by the player, the boss key or the exit.
class CornerAdWindow : public AdWindow {
    Q_OBJECT
public:
    explicit CornerAdWindow(const QString &portalBase, const AdWindowDelays &delays = {});
};

// The recommendation window, centred, shown by the exit instead of ending: it keeps the program
// running until it closes, by itself after a while at the latest.
class RecommendationWindow : public AdWindow {
    Q_OBJECT
public:
    explicit RecommendationWindow(const QString &portalBase, const AdWindowDelays &delays = {});
};
