#pragma once

#include <QLoggingCategory>

// Failures of update/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.update.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
