/*
 * Builds a document-creation script that hands the chosen game's saves to the page, and turns the
 * emulator's reports into writes to the store. use picks the store and game, rereads that game's
 * saves and rebuilds the script. take applies one save or remove report.
 */
#include "browser/page_saves.h"

#include "saves/save_store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {
const char kSavesScript[] = "tamsa-saves";

QString savesSource(SaveStore &store, const QString &gameId)
{
    QJsonObject saves;
    const QMap<QString, QByteArray> all = store.saves(gameId);
    for (auto save = all.begin(); save != all.end(); ++save)
        saves.insert(save.key(), QString::fromLatin1(save.value().toBase64()));
    const QJsonObject game{{"saves", saves}, {"takesOld", store.takesOldSaves(gameId)}};
    QFile shim(QStringLiteral(":/browser/js/save_storage.js"));
    shim.open(QIODevice::ReadOnly);
    QString body = QString::fromUtf8(shim.readAll());
    // The shim's GAME_SAVES placeholder becomes a JSON object mapping each save name to its base64
    // bytes, plus the takesOld flag.
    body.replace("GAME_SAVES", QString::fromUtf8(QJsonDocument(game).toJson(QJsonDocument::Compact)));
    return "(function () {\n'use strict';\n" + body + "\n})();\n";
}
} // namespace

void PageSaves::use(SaveStore *store, const QString &gameId)
{
    // A store is kept only with an id for which gameFolderName tests true; otherwise store_ is
    // null, refreshScript only removes the old script and take does nothing.
    store_ = store && SaveStore::gameFolderName(gameId) ? store : nullptr;
    gameId_ = gameId;
    if (store_)
        store_->reread(gameId);
    refreshScript();
}

void PageSaves::refreshScript()
{
    QWebEngineScriptCollection &scripts = page_->scripts();
    // Earlier copies go first so documents never get two scripts with different saves; documents
    // already made keep what they got.
    for (const QWebEngineScript &old : scripts.find(kSavesScript))
        scripts.remove(old);
    if (!store_)
        return;
    QWebEngineScript script;
    script.setName(kSavesScript);
    script.setSourceCode(savesSource(*store_, gameId_));
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    scripts.insert(script);
}

void PageSaves::take(const QString &report)
{
    if (!store_)
        return;
    // Text that is not a JSON object gives empty fields, so kind matches neither branch and
    // nothing is written.
    const QJsonObject fields = QJsonDocument::fromJson(report.toUtf8()).object();
    const QString kind = fields.value("kind").toString();
    const QString name = fields.value("name").toString();
    if (kind == QLatin1String("remove")) {
        store_->remove(gameId_, name);
    } else if (kind == QLatin1String("save")) {
        // Bytes that are not base64 become an empty save, which the store refuses and logs.
        const auto decoded = QByteArray::fromBase64Encoding(fields.value("data").toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        store_->put(gameId_, name, decoded ? *decoded : QByteArray());
    }
}
