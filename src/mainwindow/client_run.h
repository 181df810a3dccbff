#pragma once

#include <functional>

class MainWindow;

// The client's whole run: the application, the program folder, the single instance, the main
// window and its event loop. `shown`, when given, is called once the window shows, before the
// loop starts: a program built on the client (a crash test's driver) adds its own work there.
int runClient(int argc, char **argv, const std::function<void(MainWindow &)> &shown = {});
