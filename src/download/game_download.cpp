#include "download/game_download.h"
#include "download/log.h"

#include "download/download_transfer.h"
#include "download/size_text.h"
#include "records/game_link.h"
#include "records/local_game.h"
#include "records/records.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cmath>

namespace {

QString errorTextFor(int code)
{
    switch (code) {
    case DownloadTransfer::StartFailed:
        return QStringLiteral("下载链接无效!");
    case DownloadTransfer::RedirectRefused:
        return QStringLiteral("文件不存在重定向!");
    case DownloadTransfer::ZeroBytes:
        return QStringLiteral("0字节接收!");
    case DownloadTransfer::SaveFailed:
        return QStringLiteral("文件保存错误!");
    case DownloadTransfer::TransferFailed:
        return QStringLiteral("未知错误!");
    default:
        return QString();
    }
}

} // namespace

GameDownload::GameDownload(DownloadTransfer &transfer, QNetworkAccessManager &network, DownloadView &view, Records &records, QString programFolder,
                           std::function<std::optional<Record>()> currentGame, QObject *parent)
    : QObject(parent), transfer_(transfer), view_(view), records_(records), programFolder_(std::move(programFolder)),
      currentGame_(std::move(currentGame)), keeper_(network)
{
    connect(&transfer_, &DownloadTransfer::DLBeginDownload, this, &GameDownload::transferBegan);
    connect(&transfer_, &DownloadTransfer::DLProgress, this, &GameDownload::transferProgressed);
    connect(&transfer_, &DownloadTransfer::DLCanceled, this, &GameDownload::transferCancelled);
    connect(&transfer_, &DownloadTransfer::DLError, this, &GameDownload::transferFailed);
    connect(&transfer_, &DownloadTransfer::DLComplete, this, &GameDownload::transferEnded);
    connect(&keeper_, &DownloadTransfer::DLError, this, [this](int, const QString &error) {
        qCWarning(lcDownload) << "a file the game loaded later is not kept:" << keeper_.FileURL() << error;
        keeperFailed_.insert(keeper_.FileURL());
    });
    // The next missing file once this one's events are over.
    connect(&keeper_, &DownloadTransfer::DLComplete, this,
            [this] { QTimer::singleShot(0, this, &GameDownload::keepMissing); });
}

void GameDownload::downloadTool()
{
    if (const auto game = currentGame_(); game && game->kind == PointsGame) {
        view_.setCountCaption(QStringLiteral("当前游戏为积分游戏，不能下载！"));
        view_.showCount();
        return;
    }
    downloadGame();
}

void GameDownload::downloadGame()
{
    if (downloadFlag_) {
        view_.balloon(downloadGameName_ + QStringLiteral("下载任务还未完成，请稍后操作.."));
        return;
    }
    const std::optional<Record> game = currentGame_();
    if (!game) {
        view_.message(QStringLiteral("当前没有游戏"));
        return;
    }
    if (game->kind == PointsGame)
        return;

    const QString &id = game->id;
    const QString &url = game->address;
    downloadGameName_ = game->name;
    // An id that is not a plain number never becomes a path.
    const std::optional<QString> destination = downloadedGamePath(programFolder_, id);
    // A portal's game file, or a movie of the player's own, which is copied in the same way.
    const bool fromPortal = url.startsWith("http://") && url.endsWith(".swf");
    const bool playersOwn = isLocalGame(id, url);
    if (!(fromPortal || playersOwn) || !destination) {
        view_.message(QStringLiteral("当前游戏文件无法下载或已下载!"));
        return;
    }
    const QString flashFolder = programFolder_ + "/flash";
    if (!QFileInfo::exists(flashFolder))
        QDir().mkpath(flashFolder);
    if (QFileInfo::exists(*destination)) {
        view_.setCountCaption(QStringLiteral("该游戏已经下载过!"));
        return;
    }

    downloadFlag_ = true;
    const QString folder = *downloadedGameFolder(programFolder_, id);
    run_ = Run{url, QUrl(url), *destination, folder, folder + ".loading"};
    ++runNumber_;
    // Without its movie a folder is no game: what an earlier run left goes.
    QDir(run_.staging).removeRecursively();
    QDir(run_.folder).removeRecursively();
    if (playersOwn) {
        copyPlayersOwn(*localGamePath(url));
    } else {
        stage_ = Stage::Files;
        fetchNext();
    }
    // Recorded when the download starts; an id too large for a record id is not recorded.
    if (const std::optional<QString> recordedId = recordId(id))
        records_.addRecord(ListKind::Downloads, {downloadGameName_, *recordedId, id, OrdinaryGame});
}

// The game's files are in place: its movie comes last, so a movie in flash/ is a whole game.
void GameDownload::fetchMovie()
{
    stage_ = Stage::Movie;
    if (QFileInfo::exists(run_.staging) && !QDir().rename(run_.staging, run_.folder)) {
        fail(DownloadTransfer::SaveFailed, "The game's files cannot be put in place [" + run_.folder + "]");
        return;
    }
    // A portal that answers a missing game with an error page and status 200 must not leave
    // that page in flash/ as the game: it fails as a missing file does.
    transfer_.setBodyCheck(startsAsSwf);
    transfer_.setByteLimit(-1);
    transfer_.setFileURL(run_.url);
    transfer_.setSaveFilePath(run_.destination);
    transfer_.BeginDownload();
}

void GameDownload::stop()
{
    // Between two files of the game no transfer runs, but the download does.
    const bool betweenFiles = stage_ != Stage::Idle && !transfer_.Downloading();
    transfer_.CancelDownload();
    if (betweenFiles)
        transferCancelled();
    downloadFlag_ = false;
}

void GameDownload::transferBegan() { view_.setCountCaption(QStringLiteral("正在准备下载..")); }

void GameDownload::transferProgressed(float percent, qint64, qint64 totalBytes)
{
    view_.setCountCaption(QStringLiteral(" 大小：") + SizeText(totalBytes));
    const QRect count = view_.countGeometry();
    const int barLeft = count.left() + count.width() + 10;
    view_.placeProgressBar(QRect(barLeft, 18, 70, 7));
    const int percentLeft = barLeft + 75;
    view_.movePercentLabel(QPoint(percentLeft, 15));
    view_.moveStopButton(QPoint(percentLeft + 25, 15));
    view_.setPercentCaption(QString::number(std::lround(double(percent) * 100.0)) + "%");
    view_.setProgressShown(true);
}

void GameDownload::transferCancelled()
{
    abandonRun();
    view_.setCountCaption(QStringLiteral("下载被终止!"));
    view_.setProgressShown(false);
}

void GameDownload::transferFailed(int code, const QString &error)
{
    if (stage_ == Stage::Files)
        qCWarning(lcDownload) << "a file of the game failed, so does its download:" << transfer_.FileURL() << error;
    view_.setCountCaption(QStringLiteral("下载出错： ") + errorTextFor(code));
    view_.setProgressShown(false);
}

void GameDownload::transferEnded(qint64 bytes)
{
    if (bytes > 0 && stage_ == Stage::Files) {
        run_.bytes += bytes;
        // The control takes the next file only once this one's events are over.
        QTimer::singleShot(0, this, [this, run = runNumber_] {
            if (run == runNumber_ && stage_ == Stage::Files)
                fetchNext();
        });
        return;
    }
    if (bytes > 0)
        stage_ = Stage::Idle;
    else
        abandonRun();
    view_.setCountCaption(bytes > 0 ? QStringLiteral("游戏下载完毕!") : QStringLiteral("游戏下载失败!"));
    downloadFlag_ = false;
    view_.setProgressShown(false);
    if (bytes > 0)
        QTimer::singleShot(0, this, &GameDownload::keepMissing);
}
