/*
 * Defines the category. By default only critical messages pass, so its warnings stay silent.
 */
#include "records/log.h"

Q_LOGGING_CATEGORY(lcRecords, "tamsa.records", QtCriticalMsg)
