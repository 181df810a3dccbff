#pragma once

#include "download/download_transfer.h"

#include <QWidget>

class QNetworkAccessManager;

// The download bar of the game view's tool bar (object name "dl"): a strip in the highlight
// colour on which the transfer's progress grows as a red bar. The transfer itself is
// transfer(); a start that fails is also shown to the player in a critical message box.
// Destroying the bar cancels a running transfer silently.
class DownloadBar : public QWidget {
    Q_OBJECT
public:
    DownloadBar(QNetworkAccessManager &network, QWidget *parent);

    DownloadTransfer &transfer() { return transfer_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showStartFailure(int number, const QString &description);

    DownloadTransfer transfer_;
};
