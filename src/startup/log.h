#pragma once

#include <QLoggingCategory>

// Failures of startup/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.startup.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
