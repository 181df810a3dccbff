#pragma once

#include <QLoggingCategory>

// Failures of mainwindow/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.mainwindow.
Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)
