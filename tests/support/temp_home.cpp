#include "temp_home.h"

#include "base/shipped_app_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString buildHome() { return QStringLiteral(GAMEBOX_BUILD_HOME); }

TempHome::TempHome(bool copyApp) : previousHome_(qgetenv("TAMSA_HOME"))
{
    // The program's own files only: the build's app/ holds lists too once the client has run there.
    // Ruffle stays with the program: test programs find it beside them (tests/CMakeLists.txt).
    if (copyApp) {
        QDir().mkpath(file("app"));
        for (const char *name : kShippedAppFiles)
            QFile::copy(buildHome() + "/app/" + name, file(QStringLiteral("app/") + name));
    }
    qputenv("TAMSA_HOME", dir_.path().toUtf8());
}

TempHome::~TempHome()
{
    if (previousHome_.isEmpty())
        qunsetenv("TAMSA_HOME");
    else
        qputenv("TAMSA_HOME", previousHome_);
}

QByteArray TempHome::read(const QString &relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempHome::write(const QString &relative, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(file(relative)).path());
    QFile f(file(relative));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

bool TempHome::exists(const QString &relative) const { return QFileInfo::exists(file(relative)); }
