/*
 * Runs the version check. checkAfterStart fetches the portal's lib/wen.txt through TextFetch, and
 * answer parses it, keeps the exit switch and latest version, then either asks about the upgrade
 * or arms the ad timer. checkForUpdate reuses the stored latestVersion_, so before the automatic
 * answer arrives it compares against an empty string. launchUpdater is reached from both checks
 * once the player says yes, and always ends with quitRequested.
 */
#include "update/version_check.h"

#include "dialogs/message_box.h"
#include "shell/desktop_open.h"
#include "update/log.h"
#include "update/text_fetch.h"
#include "update/update_timings.h"
#include "update/version_file.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace {
// A version file is a few dozen bytes; anything far larger is not one.
constexpr qint64 kVersionFileLimit = 64 * 1024;
} // namespace

QString upgradeQuestion(const QString &latestVersion)
{
    return QStringLiteral("检测到最新版本 ") + latestVersion + QStringLiteral(" ,你需要现在升级吗？");
}

VersionCheck::VersionCheck(QWidget *window, QNetworkAccessManager *network, QString programFolder,
                           QString portalBase, std::function<QString()> localVersion, int fetchLimit)
    : QObject(window), window_(window), programFolder_(std::move(programFolder)), portalBase_(std::move(portalBase)),
      localVersion_(std::move(localVersion)),
      fetch_(new TextFetch(network, fetchLimit, kVersionFileLimit, this))
{
    // answer runs each time fetch_ emits finished; the TextFetch is a child of this object and
    // goes with it.
    connect(fetch_, &TextFetch::finished, this, &VersionCheck::answer);
}

void VersionCheck::checkAfterStart() { fetch_->OpenURL(QUrl(portalBase_ + "lib/wen.txt")); }

void VersionCheck::answer(const QByteArray &text)
{
    const VersionFile file = parseVersionFile(text);
    // A field the file does not carry keeps its earlier value, so a short or unreadable answer
    // leaves exitRecommendation_ and latestVersion_ as they were.
    if (file.exitSwitch)
        exitRecommendation_ = *file.exitSwitch;
    if (file.latestVersion)
        latestVersion_ = *file.latestVersion;
    // When the player accepts, the ad switch is never looked at, so no adTimerArmed follows the
    // updater.
    if (offersUpgrade(latestVersion_, localVersion_()) && askUpgrade()) {
        launchUpdater();
        return;
    }
    if (file.adSwitch && isAdSwitchOn(*file.adSwitch))
        emit adTimerArmed();
}

bool VersionCheck::askUpgrade()
{
    return MessageBox::ask(window_, kUpgradeTitle, upgradeQuestion(latestVersion_),
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void VersionCheck::checkForUpdate()
{
    if (manualCheckOffersUpgrade(latestVersion_, localVersion_())) {
        if (askUpgrade())
            launchUpdater();
        return;
    }
    MessageBox::ask(window_, kUpToDateTitle, kUpToDateText, QMessageBox::Ok);
}

void VersionCheck::launchUpdater()
{
    // Failures are only logged: the client ends either way, as the player chose.
    const QFileInfo updater(programFolder_ + "/update");
    // Only a regular file with execute permission is started, with programFolder_ as its working
    // folder; otherwise the installer address goes to the desktop browser.
    if (updater.isFile() && updater.isExecutable()) {
        if (!QProcess::startDetached(updater.filePath(), {}, programFolder_))
            qCWarning(lcUpdate) << "the updater did not start:" << updater.filePath();
    } else
        openInDesktopBrowser(QUrl(portalBase_ + "update/setup.exe"));
    // Set to "0" even when the updater failed to start, so the exit shows no recommendation
    // window.
    exitRecommendation_ = "0";
    emit quitRequested();
}
