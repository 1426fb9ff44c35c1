#include "Core/Timing/Timing.h"

#include <chrono>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

// Captured once during static initialisation; readings taken earlier count
// from the clock's own origin.
const Clock::rep kStartTicks = Clock::now().time_since_epoch().count();

} // namespace

double Timing::getTimeS() {
    const auto now = static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    const uint64_t ticks = now - static_cast<uint64_t>(kStartTicks);
    return static_cast<double>(ticks) * Clock::period::num / Clock::period::den;
}
