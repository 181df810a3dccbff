/*
 * Defines the category declared in log.h; messages below critical start disabled.
 */
#include "mainwindow/log.h"

Q_LOGGING_CATEGORY(lcMainWindow, "tamsa.mainwindow", QtCriticalMsg)
