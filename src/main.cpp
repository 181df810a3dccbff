/*
 * Program entry: passes the arguments to runClient and returns its exit code.
 */
#include "mainwindow/client_run.h"

int main(int argc, char **argv) { return runClient(argc, argv); }
