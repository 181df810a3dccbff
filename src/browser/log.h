#pragma once

#include <QLoggingCategory>

// Failures of browser/ that the player is not told about; off unless QT_LOGGING_RULES names tamsa.browser.
Q_DECLARE_LOGGING_CATEGORY(lcBrowser)
