/*
 * Defines the category. By default only critical messages pass, so its warnings stay silent.
 */
#include "saves/log.h"

Q_LOGGING_CATEGORY(lcSaves, "tamsa.saves", QtCriticalMsg)
