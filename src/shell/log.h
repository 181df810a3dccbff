#pragma once

#include <QLoggingCategory>

// Failures of shell/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.shell.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
