/*
 * Defines lcBase; only critical messages show unless logging rules allow more.
 */
#include "base/log.h"

Q_LOGGING_CATEGORY(lcBase, "tamsa.base", QtCriticalMsg)
