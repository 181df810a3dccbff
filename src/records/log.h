#pragma once

#include <QLoggingCategory>

// Failures of records/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.records.
Q_DECLARE_LOGGING_CATEGORY(lcRecords)
