#pragma once

#include <QLoggingCategory>

// Failures of base/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.base.
Q_DECLARE_LOGGING_CATEGORY(lcBase)
