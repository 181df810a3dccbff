/*
 * Defines lcUpdate with only critical messages on unless logging rules enable more.
 */
#include "update/log.h"

Q_LOGGING_CATEGORY(lcUpdate, "tamsa.update", QtCriticalMsg)
