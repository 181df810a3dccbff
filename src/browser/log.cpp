/*
 * Defines the category from log.h; only critical messages and above show by default.
 */
#include "browser/log.h"

Q_LOGGING_CATEGORY(lcBrowser, "tamsa.browser", QtCriticalMsg)
