/*
 * Downloads one http or https address to a file, through a manual chain of redirects.
 * BeginDownload sends the request, onHeaders picks the next step (redirect, error or file), onData
 * streams the body into a PartFile, and onFinished checks the body before committing the file in
 * the background. Every end of a run passes through complete, raiseDownloadError or
 * CancelDownload. Each clears downloading_ and emits runEnded. The run_ counter is bumped by each
 * request, redirect and teardown. After emitting a signal, a handler compares the run it saved
 * with the current one to learn that a receiver cancelled or restarted the download, and stops.
 */
#include "download/download_transfer.h"

#include "base/part_file.h"
#include "download/save_path.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>

namespace {

// The 21st redirect in a row fails the download.
constexpr int kMaxRedirects = 20;
// Read in large pieces; the reply's own buffer is capped so a slow disk holds the socket
// back instead of filling memory.
constexpr qint64 kChunkBytes = 256 * 1024;
constexpr qint64 kReplyBufferBytes = 1024 * 1024;

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Besides the scheme, an address must be valid and have a host.
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

QString statusText(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // trimmed() removes the trailing space when the reason phrase is empty, giving text such as
    // "HTTP 404".
    return ("HTTP " + QString::number(status) + " " + reason).trimmed();
}

} // namespace

DownloadTransfer::DownloadTransfer(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent), network_(network), chunk_(kChunkBytes, Qt::Uninitialized)
{
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(kDefaultStallTimeoutMs);
    // The timer restarts on every request, on the headers and on each piece of data. It therefore
    // fires only after a full interval without any of these.
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        raiseDownloadError(TransferFailed,
                           QString("No data received for %1 ms").arg(stallTimer_.interval()));
    });
}

DownloadTransfer::~DownloadTransfer()
{
    // Teardown here emits nothing, so a running download ends silently.
    if (downloading_)
        teardown();
}

void DownloadTransfer::setFileURL(const QString &url)
{
    fileUrl_ = url;
    updateSaveFileName();
}

void DownloadTransfer::setSaveFilePath(const QString &path)
{
    const SavePathParts parts = splitSavePath(path);
    saveFilePath_ = parts.folder;
    leafName_ = parts.leaf;
    updateSaveFileName();
}

void DownloadTransfer::setFailOnRedirect(bool fail)
{
    failOnRedirect_ = fail;
}

void DownloadTransfer::updateSaveFileName()
{
    // The name stays empty until both the URL and the folder are set.
    saveFileName_ = (fileUrl_.isEmpty() || saveFilePath_.isEmpty()) ? QString() : joinPath(saveFilePath_, leafName_);
}

void DownloadTransfer::resetDownloadState()
{
    fileSize_ = 0;
    bytesRead_ = 0;
    connectionAddress_.clear();
    redirectFile_.clear();
    mimeType_.clear();
    succeeded_ = false;
}

bool DownloadTransfer::BeginDownload(bool Wait)
{
    // A busy transfer, or one with no folder or URL, is refused without any signal.
    if (downloading_ || saveFilePath_.isEmpty() || fileUrl_.isEmpty())
        return false;
    const QUrl url(fileUrl_);
    if (!isWebUrl(url)) {
        const QString description = "Not an http or https address: " + fileUrl_;
        raiseDownloadError(StartFailed, description);
        // The invalid address is reported twice: as DLError through raiseDownloadError, and as
        // startFailed for the download bar's message box.
        emit startFailed(QNetworkReply::ProtocolUnknownError, description);
        return false;
    }
    downloading_ = true;
    resetDownloadState();
    redirects_ = 0;
    sendRequest(url);
    if (!Wait)
        return true;

    // QPointer detects a handler that deletes this object inside the nested loop. The destroyed
    // connection ends the loop in that case.
    QPointer<DownloadTransfer> self(this);
    QEventLoop loop;
    connect(this, &DownloadTransfer::runEnded, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A handler may start the next download before this one's events are over: wait for it too.
    while (self && self->downloading_)
        loop.exec();
    // succeeded_ is set only by complete(), and resetDownloadState clears it at each start.
    return self && self->succeeded_;
}

void DownloadTransfer::sendRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed here, so that FailOnRedirect can refuse them.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Cache-Control", "no-cache");
    // The bytes on disk must be the served bytes, never a decompressed copy.
    request.setRawHeader("Accept-Encoding", "identity");

    // A new run number invalidates any checks still pending for the previous request.
    ++run_;
    currentUrl_ = url;
    headersSeen_ = false;
    connectedRaised_ = false;
    reply_ = network_.get(request);
    reply_->setReadBufferSize(kReplyBufferBytes);
    connect(reply_, &QNetworkReply::socketStartedConnecting, this, &DownloadTransfer::onConnecting);
    // socketStartedConnecting fires only for a new connection, so requestSent covers a reused one;
    // connectedRaised_ keeps the signal to one per request.
    connect(reply_, &QNetworkReply::requestSent, this, &DownloadTransfer::onConnecting);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &DownloadTransfer::onHeaders);
    connect(reply_, &QNetworkReply::readyRead, this, &DownloadTransfer::onData);
    connect(reply_, &QNetworkReply::finished, this, &DownloadTransfer::onFinished);
    stallTimer_.start();
}

// Once per request: a new connection reports when it starts, a reused one when it is used.
void DownloadTransfer::onConnecting()
{
    if (connectedRaised_)
        return;
    connectedRaised_ = true;
    connectionAddress_ = currentUrl_.host();
    emit DLConnected(connectionAddress_);
    emit repaintNeeded();
}

void DownloadTransfer::onHeaders()
{
    // metaDataChanged can fire more than once per reply; only the first call with a status code
    // acts.
    if (headersSeen_ || !reply_)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status code there is nothing to decide yet; onFinished calls this again.
    if (!status.isValid())
        return;
    headersSeen_ = true;
    stallTimer_.start();
    const int code = status.toInt();
    // A 3xx response without a Location header falls into the error branch.
    if (code >= 300 && code < 400 && reply_->hasRawHeader("Location"))
        followRedirect();
    else if (code < 200 || code >= 300)
        raiseDownloadError(TransferFailed, statusText(reply_));
    else
        startFile();
}

void DownloadTransfer::followRedirect()
{
    const QUrl target = currentUrl_.resolved(reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    const QString text = target.toString();
    // The most recent redirect target is kept, so startFile names the file after it.
    redirectFile_ = text;
    if (failOnRedirect_) {
        raiseDownloadError(RedirectRefused, "Redirected to " + text);
        return;
    }
    // Drop the redirect response before anything else can run.
    dropReply();
    // The run number is taken after dropReply, so that a change caused by a DLRedirect or
    // repaintNeeded handler can be detected.
    const quint64 run = ++run_;
    emit DLRedirect(text);
    emit repaintNeeded();
    if (run != run_)
        return;
    if (++redirects_ > kMaxRedirects)
        raiseDownloadError(TransferFailed, "Too many redirects, the last to " + text);
    else if (!isWebUrl(target))
        raiseDownloadError(TransferFailed, "Redirected to an address that cannot be fetched: " + text);
    else
        sendRequest(target);
}

// The final response: open the temporary file and announce the data.
void DownloadTransfer::startFile()
{
    const quint64 run = run_;
    const QString type = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
    if (!type.isEmpty()) {
        mimeType_ = type;
        emit DLMIMEType(type);
        emit repaintNeeded();
        // A DLMIMEType or repaintNeeded handler may have cancelled or restarted the download; the
        // file is then not opened.
        if (run != run_)
            return;
    }
    // After a redirect the file takes the target's name; it stays in the same folder.
    target_ = !redirectFile_.isEmpty()
                  ? joinPath(saveFilePath_, nameAfterLastSlash(redirectFile_))
                  : saveFileName_;
    file_ = std::make_unique<PartFile>(target_);
    head_.clear();
    if (!file_->open()) {
        saveFailed(target_);
        return;
    }
    bool sized = false;
    const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sized);
    // A missing, unparsable or zero Content-Length gives 0, which means "size unknown" for
    // progress and for the final length check.
    fileSize_ = sized && announced > 0 ? announced : 0;
    // The byte limit is checked against the announced size before any body byte is written.
    if (overLimit(fileSize_))
        return;
    emit DLFileSize(fileSize_);
    if (run != run_)
        return;
    emit DLBeginDownload();
    emit repaintNeeded();
}

void DownloadTransfer::onData()
{
    if (!reply_ || !file_)
        return;
    qint64 received = 0;
    // The loop drains everything buffered, one chunk at a time, so one readyRead can write several
    // chunks.
    while (reply_->bytesAvailable() > 0) {
        const qint64 n = reply_->read(chunk_.data(), chunk_.size());
        if (n <= 0)
            break;
        if (!file_->write(chunk_.constData(), n)) {
            saveFailed(target_);
            return;
        }
        // Only the first kHeadBytes bytes of the body are kept, for bodyCheck_ and the error text.
        if (head_.size() < kHeadBytes)
            head_.append(chunk_.constData(), std::min(n, kHeadBytes - head_.size()));
        received += n;
    }
    // A call that reads nothing neither restarts the stall timer nor reports progress.
    if (received == 0)
        return;
    bytesRead_ += received;
    if (overLimit(bytesRead_))
        return;
    stallTimer_.start();
    reportProgress();
}

void DownloadTransfer::reportProgress()
{
    // Progress is a fraction, not a percentage. For example, 524288 of 2097152 bytes gives 0.25;
    // an unknown size always gives 0.
    percent_ = fileSize_ >= 1 ? float(double(bytesRead_) / double(fileSize_)) : 0.0f;
    emit DLProgress(percent_, bytesRead_, fileSize_);
    emit repaintNeeded();
}

void DownloadTransfer::onFinished()
{
    const quint64 run = run_;
    // If onHeaders ended the run (a redirect or an error status), the saved run number no longer
    // matches and nothing more is done here.
    onHeaders(); // a short response may finish before its headers were looked at
    if (run != run_)
        return;
    if (reply_->error() != QNetworkReply::NoError) {
        raiseDownloadError(TransferFailed, reply_->errorString());
        return;
    }
    // No file was opened because the reply never produced a status code.
    if (!file_) {
        raiseDownloadError(TransferFailed, "The server sent no HTTP response");
        return;
    }
    // Bytes still buffered when the reply finishes are written before the length check.
    onData();
    if (run != run_)
        return;
    // For example, a body announced as 2000 bytes that ends after 1500 fails here; with an unknown
    // size this check is skipped.
    if (fileSize_ > 0 && bytesRead_ != fileSize_) {
        raiseDownloadError(TransferFailed,
                           QString("The transfer ended after %1 of %2 bytes").arg(bytesRead_).arg(fileSize_));
        return;
    }
    reportProgress(); // all data has arrived
    if (run != run_)
        return;
    if (bytesRead_ == 0) {
        raiseDownloadError(ZeroBytes, "Zero bytes retrieved");
        return;
    }
    // A body check, when one is set, sees only the first bytes of the body; a rejected head is
    // quoted percent-encoded in the error.
    if (bodyCheck_ && !bodyCheck_(head_)) {
        raiseDownloadError(TransferFailed, "The body is not what was asked for; it begins with " +
                                               QString::fromLatin1(head_.toPercentEncoding()));
        return;
    }
    // saveFileName_ becomes the name actually written, which may be the redirect target's name.
    saveFileName_ = target_;
    // The reply is dropped before the commit starts, so no more network signals arrive while the
    // file is flushed.
    dropReply();
    // The flush of a large file takes long (a 200 MB game 350-525 ms), so the window's thread
    // goes on while it runs; a cancel meanwhile discards the file and nothing more is raised.
    file_->commitInBackground([this](bool committed) {
        if (committed)
            complete();
        else
            saveFailed(saveFileName_);
    });
}

// The file is in place under its name.
void DownloadTransfer::complete()
{
    teardown();
    // succeeded_ is set before DLComplete, so a waiting BeginDownload sees it once runEnded ends
    // its loop.
    succeeded_ = true;
    // Still downloading while DLComplete runs, so its handlers cannot start another one.
    emit DLComplete(bytesRead_);
    downloading_ = false;
    emit runEnded(QPrivateSignal());
}

void DownloadTransfer::saveFailed(const QString &path)
{
    // The error text comes from the PartFile together with the path that failed; file_ is expected
    // to exist whenever this is called.
    raiseDownloadError(SaveFailed, file_->errorString() + " [" + path + "]");
}

bool DownloadTransfer::overLimit(qint64 bytes)
{
    // A negative limit means no limit, and a size equal to the limit passes.
    if (byteLimit_ < 0 || bytes <= byteLimit_)
        return false;
    raiseDownloadError(TransferFailed, QString("The body is larger than the limit of %1 bytes").arg(byteLimit_));
    return true;
}

void DownloadTransfer::raiseDownloadError(int code, const QString &text)
{
    // Teardown runs first, so no reply or file remains when handlers run. downloading_ is cleared
    // before DLError, so a handler can start a new download, and every failure also emits
    // DLComplete(0).
    teardown();
    percent_ = 0;
    emit repaintNeeded();
    downloading_ = false;
    emit DLError(code, text);
    emit DLComplete(0);
    emit runEnded(QPrivateSignal());
}

void DownloadTransfer::CancelDownload()
{
    // Cancelling an idle transfer does nothing and emits nothing.
    if (!downloading_)
        return;
    teardown();
    percent_ = 0;
    emit repaintNeeded();
    downloading_ = false;
    emit DLCanceled();
    emit runEnded(QPrivateSignal());
}

// Stops the request and throws away an unfinished file; raises nothing.
void DownloadTransfer::teardown()
{
    // The run bump makes any code still running for the old request, including checks after an
    // emit, stop at its run comparison.
    ++run_;
    dropReply();
    file_.reset();
}

void DownloadTransfer::dropReply()
{
    stallTimer_.stop();
    if (!reply_)
        return;
    // Signals are disconnected before abort(), so the finished signal that abort() triggers never
    // reaches onFinished; deleteLater allows the reply to be in use higher up the stack.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
}
