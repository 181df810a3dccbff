#pragma once

#include "download/download_transfer.h"
#include "download/game_files.h"
#include "records/record.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class Records;

// What the game download flow needs of the main window's tool strip, tray and message boxes.
class DownloadView {
public:
    virtual ~DownloadView() = default;

    // The status text. The label sizes itself to its caption, so countGeometry()
    // read after setCountCaption() reflects the new text.
    virtual void setCountCaption(const QString &text) = 0;
    virtual void showCount() = 0;
    virtual QRect countGeometry() const = 0;
    // The download bar, the percentage and the stop mark.
    virtual void placeProgressBar(const QRect &geometry) = 0;
    virtual void movePercentLabel(const QPoint &topLeft) = 0;
    virtual void moveStopButton(const QPoint &topLeft) = 0;
    virtual void setPercentCaption(const QString &text) = 0;
    virtual void setProgressShown(bool shown) = 0;
    // The tray balloon (one text) and a message box with OK under the application title.
    virtual void balloon(const QString &text) = 0;
    virtual void message(const QString &text) = 0;
};

// The main window's side of downloading the game open in the game view into flash/<id>.swf:
// downloadTool starts it, the transfer* handlers turn the transfer's events into texts for the
// player, stop stops it. Only one game download runs at a time (isDownloading). A body that
// does not begin as a Flash movie fails like a missing file and is not kept.
//
// The files the game loaded beside its movie while it played from the portal (noteRequest)
// come first, into a staging folder flash/<id>.loading/ that becomes flash/<id>/ before the
// movie is fetched; a file that fails fails the download, which then leaves neither folder
// nor movie. Files the game loads later, while it still plays from the portal, are kept in
// its folder once it is downloaded (by a transfer of their own, which the player does not see).
class GameDownload : public QObject {
    Q_OBJECT
public:
    // programFolder holds flash/, where the games go; currentGame returns the game in the game
    // view, if any.
    GameDownload(DownloadTransfer &transfer, QNetworkAccessManager &network, DownloadView &view, Records &records, QString programFolder,
                 std::function<std::optional<Record>()> currentGame, QObject *parent = nullptr);

    // The game view's download tool: a points game cannot be downloaded, any other can.
    void downloadTool();
    void stop();

    bool isDownloading() const { return downloadFlag_; }
    QString downloadingName() const { return downloadGameName_; }

    // A request of the game pane's page, while the current game plays from the portal.
    void noteRequest(const QUrl &requested);
    // The bounds on the files one game keeps beside its movie.
    void setFileBounds(int files, qint64 bytes);

private:
    enum class Stage { Idle, Files, Movie };
    // The download that runs: the movie, where the game's parts go, how far it is.
    struct Run {
        QString url; // the movie's address, as in the link
        QUrl movie;
        QString destination; // flash/<id>.swf
        QString folder;      // flash/<id>
        QString staging;     // flash/<id>.loading
        int next = 0;        // the next of the game's noted files
        qint64 bytes = 0;    // of the game's files so far
    };

    struct CurrentMovie {
        QUrl movie;
        QString folder; // flash/<id>; the movie is flash/<id>.swf
    };
    std::optional<CurrentMovie> currentMovie() const;
    void downloadGame();
    void fetchNext();
    void fetchMovie();
    void copyPlayersOwn(const QByteArray &source);
    void fail(int code, const QString &error);
    void abandonRun();
    void keepMissing();

    void transferBegan();
    void transferProgressed(float percent, qint64 bytesRead, qint64 totalBytes);
    void transferCancelled();
    void transferFailed(int code, const QString &error);
    void transferEnded(qint64 bytes);

    DownloadTransfer &transfer_;
    DownloadView &view_;
    Records &records_;
    const QString programFolder_;
    std::function<std::optional<Record>()> currentGame_;
    bool downloadFlag_ = false;
    QString downloadGameName_;
    GameFileNotes notes_;
    qint64 maxFileBytes_ = kMaxGameFilesBytes;
    Stage stage_ = Stage::Idle;
    Run run_;
    quint64 runNumber_ = 0; // a step queued for a run that has ended meanwhile does nothing
    DownloadTransfer keeper_;   // files of a downloaded game that it loads later
    QSet<QString> keeperFailed_; // addresses not tried again in this session
};
