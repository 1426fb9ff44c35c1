/*
 * Turns the stop signals into two process-wide atomics, written by the handler and polled by the
 * host.
 */
#include "linux/StopSignals.h"

#include <csignal>

namespace {

std::atomic<bool> gRequested{false};
std::atomic<int> gReceived{0};

void _onSignal(int signal) {
    int none = 0;
    // Succeeds only while the value is 0, so a later signal cannot replace the first number.
    gReceived.compare_exchange_strong(none, signal);
    gRequested.store(true);
}

} // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = _onSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

const std::atomic<bool>& StopSignals::requested() {
    return gRequested;
}

int StopSignals::received() {
    return gReceived.load();
}
