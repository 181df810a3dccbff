#pragma once

#include "download/download_transfer.h"
#include "download/game_files.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Records;

// What the game download flow needs of the main window's tool strip, tray and message boxes.
class DownloadView {
public:
    virtual ~DownloadView() = default;

    // lblCount: the status text. The label sizes itself to its caption, so countGeometry()
    // read after setCountCaption() reflects the new text.
    virtual void setCountCaption(const QString &text) = 0;
    virtual void showCount() = 0;
    virtual QRect countGeometry() const = 0;
    // dl (the progress strip), lbca (the percentage) and dlting (the stop mark).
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
// xiazai starts it, the dl_* handlers turn the control's events into texts for the player,
// dlting_Click stops it. Only one game download runs at a time (DownloadFlag). A body that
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
    // programFolder holds flash/, where the games go; currentLink returns downurl, the private
    // link of the game in the game view.
    GameDownload(DownloadTransfer &dl, DownloadView &view, const Records &records, QString programFolder,
                 std::function<QString()> currentLink, QObject *parent = nullptr);

    // The game view's download tool: a points game cannot be downloaded, any other goes to xiazai.
    void downloadTool();
    void downloadGame();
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

    struct CurrentGame {
        QUrl movie;
        QString folder; // flash/<id>; the movie is flash/<id>.swf
    };
    std::optional<CurrentGame> currentGame() const;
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
    const Records &records_;
    const QString programFolder_;
    std::function<QString()> currentLink_;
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
