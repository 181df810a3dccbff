#include "context/app_context.h"

AppContext::AppContext(QString programFolder, QString installFolder)
    : programFolder_(std::move(programFolder)), installFolder_(std::move(installFolder)),
      records_(programFolder_ + "/app")
{
}
