/*
 * Shows a download's progress as a red bar over a highlight-coloured strip, repainting whenever
 * the transfer asks. A start that fails is shown to the player in a critical message box. The
 * transfer is a member, so it lives and dies with the bar.
 */
#include "download/download_bar.h"

#include "dialogs/message_box.h"

#include <QPainter>

DownloadBar::DownloadBar(QNetworkAccessManager &network, QWidget *parent) : QWidget(parent), transfer_(network)
{
    setObjectName("dl");
    // qOverload selects the no-argument update(), which schedules a repaint of the whole bar.
    connect(&transfer_, &DownloadTransfer::repaintNeeded, this, qOverload<>(&QWidget::update));
    connect(&transfer_, &DownloadTransfer::startFailed, this, &DownloadBar::showStartFailure);
}

void DownloadBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
    const float percent = transfer_.Percent();
    // The bar's width is the fraction times the width. For example, 0.25 on a 200-pixel bar paints
    // 50 pixels red from the left.
    if (percent > 0)
        painter.fillRect(QRectF(0, 0, width() * double(percent), height()), QColor(192, 0, 0));
}

void DownloadBar::showStartFailure(int number, const QString &description)
{
    // The error number appears in both the box's title and its text.
    const QString n = QString::number(number);
    MessageBox::ask(this, "bkDLControl Internal Error: " + n, "Error: " + n + "\n" + description,
                    QMessageBox::Ok, QMessageBox::Critical);
}
