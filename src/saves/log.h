#pragma once

#include <QLoggingCategory>

// Saves the client refused or could not write; off unless QT_LOGGING_RULES names tamsa.saves.
Q_DECLARE_LOGGING_CATEGORY(lcSaves)
