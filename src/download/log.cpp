/*
 * Defines the download log category; only critical messages show by default.
 */
#include "download/log.h"

Q_LOGGING_CATEGORY(lcDownload, "tamsa.download", QtCriticalMsg)
