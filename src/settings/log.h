#pragma once

#include <QLoggingCategory>

// Failures of settings/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.settings.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
