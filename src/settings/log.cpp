/*
 * Defines the settings logging category, which is silent below critical messages by default.
 */
#include "settings/log.h"

Q_LOGGING_CATEGORY(lcSettings, "tamsa.settings", QtCriticalMsg)
