// The client with the churn: the crash test starts this in place of `play` and kills it while
// it writes. The seed is the first argument.
#include "churn.h"

#include "mainwindow/client_run.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    const quint32 seed = argc > 1 ? quint32(std::strtoul(argv[1], nullptr, 10)) : 0;
    // The seed is not the client's: it sees no arguments, as `play` started plainly would.
    return runClient(1, argv, [seed](MainWindow &window) { startChurn(window, seed); });
}
