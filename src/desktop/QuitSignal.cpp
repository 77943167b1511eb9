/*
 * Keeps the number of the latest SIGINT or SIGTERM in a flag that Received() polls; the handler
 * itself does no more than store it.
 */
#include "desktop/QuitSignal.h"

#include <csignal>

namespace desktop::QuitSignal {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnSignal(int signal) {
    received = signal;
}

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Received() {
    return received;
}

void Reset() {
    received = 0;
}

}  // namespace desktop::QuitSignal
