#include "app/Interrupt.hpp"

#include <csignal>

namespace PlomaApp {
namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t outputClosed = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
}

extern "C" void OnBrokenPipe(int) {
    outputClosed = 1;
}

}  // namespace

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    // The default action returns once a signal is caught, separately for each of the three.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // the terminal was closed
}

bool Interrupted() {
    return interrupted != 0;
}

void InstallOutputSignalHandlers() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    // Caught rather than ignored, so that only a pipe that lost its reader
    // (never a file or a full disk) is taken as the end of the output.
    struct sigaction pipe {};
    pipe.sa_handler = OnBrokenPipe;
    pipe.sa_flags = SA_RESTART;
    sigemptyset(&pipe.sa_mask);
    sigaction(SIGPIPE, &pipe, nullptr);
}

bool OutputClosed() {
    return outputClosed != 0;
}

}  // namespace PlomaApp
