/*
 * Defines lcStartup with only critical messages on unless logging rules enable more.
 */
#include "startup/log.h"

Q_LOGGING_CATEGORY(lcStartup, "tamsa.startup", QtCriticalMsg)
