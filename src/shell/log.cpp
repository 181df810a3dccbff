/*
 * Defines the shell logging category, which is silent below critical messages by default.
 */
#include "shell/log.h"

Q_LOGGING_CATEGORY(lcShell, "tamsa.shell", QtCriticalMsg)
