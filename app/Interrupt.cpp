/*
 * Turns three termination signals into a flag that the program polls through Interrupted.
 */
#include "app/Interrupt.hpp"

#include <csignal>

namespace PlomaApp {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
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

}  // namespace PlomaApp
