#include "startup/startup.h"

#include "records/records.h"
#include "base/file_io.h"
#include "startup/log.h"
#include "startup/machine_id.h"
#include "base/part_file.h"
#include "settings/settings.h"

#include <QDir>
#include <QFileInfo>

void StartUp(const QString &programFolder, Settings &settings)
{
    // Files half-written by a run that was killed or lost its power; a running client's own
    // are left alone (a later start runs this before it hands over to the running one).
    for (const char *folder : {"", "app", "flash"})
        PartFile::removeAbandoned(programFolder + "/" + folder);

    settings.prepare(GetMachineId);

    const QString app = programFolder + "/app";
    if (!QFileInfo(app).isDir() && !QDir().mkpath(app))
        qCWarning(lcStartup) << "the app folder could not be made:" << app;

    Records records(app);
    for (ListKind list : kListKinds) {
        const QString path = records.recordPath(list);
        if (!QFileInfo::exists(path) && !replaceFile(path, "\r\n"))
            qCWarning(lcStartup) << "an empty record file could not be made:" << path;
    }
    for (ListKind list : kListKinds) {
        if (!QFileInfo::exists(records.pagePath(list)))
            records.buildListPage(list);
    }
}
