#pragma once

#include <QLoggingCategory>

// Failures of download/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.download.
Q_DECLARE_LOGGING_CATEGORY(lcDownload)
