#include "browser/web_profile.h"

#include "browser/address_text.h"
#include "browser/device_fonts.h"
#include "browser/engine_renderer.h"
#include "browser/log.h"
#include "browser/ruffle_scheme_handler.h"
#include "browser/web_schemes.h"
#include "base/program_folder.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

namespace {

// Private links load nothing. With a handler behind their schemes the engine hands every
// navigation to them to the page's navigation policy (without one it silently turns them
// into "about:blank#blocked"); the policy refuses them, and anything else asking is refused here.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

QString resourceText(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Each script runs in its own function scope, after the rules for telling private links
// apart, which it shares with the client's side.
QString scriptSource(const QStringList &resources, const QString &ruffleFolder)
{
    QString rules = resourceText(":/browser/js/link_rules.js");
    rules.replace("ENGINE_SCHEMES", QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(engineSchemes()))
                                                          .toJson(QJsonDocument::Compact)));
    QString body;
    for (const QString &resource : resources)
        body += resourceText(resource);
    body.replace("RUFFLE_FILE_BASE",
                 jsonString(QUrl::fromLocalFile(ruffleFolder + "/").toString(QUrl::FullyEncoded)));
    body.replace("RUFFLE_SCHEME_BASE", jsonString(ruffleSchemeBase()));
    body.replace("DEVICE_FONTS", deviceFontsJson());
    return "(function () {\n'use strict';\n" + rules + body + "\n})();\n";
}

QWebEngineScript userScript(const QString &name, const QString &source, quint32 world,
                            QWebEngineScript::InjectionPoint point)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setWorldId(world);
    script.setInjectionPoint(point);
    script.setRunsOnSubFrames(true);
    return script;
}

void addScripts(QWebEngineScriptCollection *scripts, const QString &ruffleFolder)
{
    // The client's side of every document, in a world of its own: portal scripts can
    // neither see it nor reach the channel it talks over.
    scripts->insert(userScript("tamsa-bridge",
                               resourceText(":/qtwebchannel/qwebchannel.js") +
                                   scriptSource({":/browser/js/page_bridge.js"}, ruffleFolder),
                               QWebEngineScript::ApplicationWorld, QWebEngineScript::DocumentCreation));
    // window.open lives in the page's own world; wrapped before any portal script runs.
    scripts->insert(userScript("tamsa-window-open", scriptSource({":/browser/js/window_open.js"}, ruffleFolder),
                               QWebEngineScript::MainWorld, QWebEngineScript::DocumentCreation));
    // The emulator polyfills <embed>/<object> from the page's world. The plug-in is listed
    // before any portal script looks for it, and the watch for Flash content sees the
    // parser add every element.
    scripts->insert(userScript("tamsa-ruffle",
                               scriptSource({":/browser/js/flash_plugin.js", ":/browser/js/device_fonts.js",
                                             ":/browser/js/ruffle_loader.js"}, ruffleFolder),
                               QWebEngineScript::MainWorld, QWebEngineScript::DocumentCreation));
}

void configure(QWebEngineProfile *profile, const QString &ruffleFolder)
{
    QWebEngineSettings *settings = profile->settings();
    // Games have sound from the start; the emulator then shows no unmute overlay.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Pop-ups open at the player's click only, one per click. A page's window.open loop would
    // otherwise have the engine make a window for every call, refused or not, and its own
    // process would stall under them.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Panes show no page icons, so nothing asks the portal for them.
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // A link of a scheme nobody registered is never handed to the desktop.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    auto *refusal = new RefusingSchemeHandler(profile);
    for (const char *scheme : kPrivateSchemes)
        profile->installUrlSchemeHandler(scheme, refusal);
    profile->installUrlSchemeHandler(kRuffleScheme,
                                     new RuffleSchemeHandler(ruffleFolder, profile));
    addScripts(profile->scripts(), ruffleFolder);
}

// Games' Chinese text in fonts they only name shows in the system's faces: without them, boxes.
void reportMissingFonts()
{
    const QStringList missing = missingFontPackages(QFontDatabase::families());
    if (!missing.isEmpty())
        qCWarning(lcBrowser) << "no Chinese face for games' device-font text of some styles; packages:"
                             << missing.join(' ');
}

// The engine reads its switches once, as it starts with the first profile.
void addEngineSwitches()
{
    // A renderer process per site rather than per pane: the portal's pages (the portal, web
    // games, music, the ad strip, the info and game pages from it) share one, the local pages
    // (lists, the local player) another. Measured at start: 20 MiB less than a process for
    // each of five panes, and fewer processes to start and to wake. Sites stay apart.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--process-per-site"))
        flags = ("--process-per-site " + flags).trimmed();
    // How the panes are composed and whether WebGL runs on a software rasteriser: see
    // chooseEngineRenderer. A Qt Quick backend named by the user wins.
    const EngineRenderer renderer =
        chooseEngineRenderer(flags, qEnvironmentVariableIsSet("QT_QUICK_BACKEND"), displayGlRenderer);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", renderer.flags);
    if (renderer.softwareComposition)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

struct ProfileFolders {
    QString program;
    QString install;
};

// Named by the application context at start; the profile itself is made with the first pane,
// so a start that only hands over to the running client never starts the engine.
std::optional<ProfileFolders> &namedFolders()
{
    static std::optional<ProfileFolders> folders;
    return folders;
}

} // namespace

void useWebProfileFolders(const QString &programFolder, const QString &installFolder)
{
    namedFolders() = ProfileFolders{programFolder, installFolder};
}

QWebEngineProfile *sharedWebProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        const ProfileFolders folders = namedFolders().value_or(ProfileFolders{programFolder(), installFolder()});
        Q_INIT_RESOURCE(browser);
        addEngineSwitches();
        profile = new QWebEngineProfile(QStringLiteral("gamebox"), qApp);
        profile->setPersistentStoragePath(folders.program + "/profile");
        profile->setCachePath(folders.program + "/profile/cache");
        configure(profile, folders.install + "/app/ruffle");
        reportMissingFonts();
    }
    return profile;
}
