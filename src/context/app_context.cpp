/*
 * Builds the shared context. Settings and records are rooted in the program folder, and the web
 * profile is then pointed at the program and install folders.
 */
#include "context/app_context.h"

#include "browser/web_profile.h"

// The initialiser order relies on declaration order: settings_ and records_ read programFolder_,
// and tray_ reads settings_, all of which are declared before them.
AppContext::AppContext(QString programFolder, QString installFolder)
    : programFolder_(std::move(programFolder)), installFolder_(std::move(installFolder)),
      settings_(programFolder_), records_(programFolder_ + "/app"), tray_(settings_)
{
    useWebProfileFolders(programFolder_, installFolder_);
}
