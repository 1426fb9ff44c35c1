#pragma once

#include <atomic>

// SIGINT (Ctrl-C), SIGTERM and SIGHUP (a closed terminal) ask the host to
// save and stop: install() makes each of them set one process-wide flag.
namespace StopSignals {

void install();
// Set by the first of the signals to arrive; never cleared.
const std::atomic<bool>& requested();
// The number of the signal that set it; 0 before one arrives.
int received();

} // namespace StopSignals
