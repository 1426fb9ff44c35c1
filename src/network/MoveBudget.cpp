/*
 * Meters movement with three pools that `spend` refills by elapsed time and then empties in order:
 * held, stalled, pushed. `push` fills the last one from outside, and `giveBack` undoes the latest
 * `spend` when a later test refuses the move.
 */
#include "network/MoveBudget.h"

#include <algorithm>

bool MoveBudget::spend(double distance, double perSecond, int64_t nowMs) {
    // A slower rate replaces the remembered one only once its time has run out.
    if (perSecond >= fastPerSecond || nowMs > fastUntilMs) {
        fastPerSecond = perSecond;
        fastUntilMs = nowMs + kWayMemoryMs;
    }
    const double rate = std::max(perSecond, fastPerSecond);
    const double slack = rate * static_cast<double>(kLatencySlackMs) / 1000.0;
    if (!started) {
        // Its first move comes after the silence of its arrival.
        started = true;
        // Counts as 2000 ms of silence: at 4 blocks a second the first move finds 0.6 held and 8
        // stalled.
        refilledMs = nowMs - kStallMs;
        pools.held = slack;
    }
    const int64_t silentMs = std::max<int64_t>(nowMs - refilledMs, 0);
    refilledMs = std::max(refilledMs, nowMs);
    const double gained = rate * static_cast<double>(silentMs) / 1000.0;
    const double beyond = pools.held + gained - slack;
    pools.held = std::min(pools.held + gained, slack);
    if (silentMs > kLatencySlackMs && beyond > 0.0) {
        pools.stalled = std::min(beyond, rate * static_cast<double>(kStallMs) / 1000.0);
        stalledUntilMs = nowMs + kCatchUpMs;
    } else if (nowMs > stalledUntilMs) {
        pools.stalled = 0.0;
    }
    if (nowMs > pushedUntilMs) {
        pools.pushed = 0.0;
    }
    // Saved after the refill, so giving back keeps the time's gain.
    beforeSpending = pools;
    // Negated so that a NaN distance is refused too.
    if (!(distance <= pools.held + pools.stalled + pools.pushed)) {
        return false;
    }
    double left = distance;
    for (double* pool : {&pools.held, &pools.stalled, &pools.pushed}) {
        const double taken = std::min(left, *pool);
        *pool -= taken;
        left -= taken;
    }
    return true;
}

void MoveBudget::giveBack() {
    pools = beforeSpending;
}

void MoveBudget::push(double distance, int64_t nowMs) {
    pools.pushed += distance;
    pushedUntilMs = nowMs + kPushMs;
}
