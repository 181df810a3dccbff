#include "startup/startup.h"

#include "records/records.h"
#include "base/file_io.h"
#include "startup/log.h"
#include "startup/machine_id.h"
#include "base/part_file.h"
#include "base/program_folder.h"
#include "settings/settings.h"

#include <QDir>
#include <QFileInfo>

void StartUp(Settings &settings)
{
    // Files half-written by a run that was killed or lost its power; a running client's own
    // are left alone (a later start runs this before it hands over to the running one).
    for (const char *folder : {"", "app", "flash"})
        PartFile::removeAbandoned(programPath(folder));

    settings.prepare(GetMachineId);

    const QString app = programPath("app");
    if (!QFileInfo(app).isDir() && !QDir().mkpath(app))
        qCWarning(lcStartup) << "the app folder could not be made:" << app;

    for (const char *record : Records::kRecordFiles) {
        const QString path = app + "/" + record;
        if (!QFileInfo::exists(path) && !replaceFile(path, "\r\n"))
            qCWarning(lcStartup) << "an empty record file could not be made:" << path;
    }

    Records records(app);
    for (const char *record : Records::kRecordFiles) {
        if (!QFileInfo::exists(app + "/" + Records::listPageFor(record)))
            records.BuildListPage(record);
    }
}
