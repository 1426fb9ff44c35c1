/*
 * Turns the time between frames into ticks, carrying the fraction in passedTime to the next call.
 * One clock reading per advance serves both the millisecond bookkeeping behind adjustTime and the
 * elapsed seconds it scales.
 */
#include "util/Timer.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"

#include <cmath>

Timer::Timer(float ticksPerSecond, Clock clock)
    : ticksPerSecond(ticksPerSecond), clock(clock != nullptr ? clock : &Timing::getTimeS) {
    const int32_t now = _nowMs();
    lastTimeMs = now;
    lastSyncMs = now;
    lastTimeSeconds = static_cast<float>(now) * 0.001f;
}

int32_t Timer::_nowMs() const {
    return Mth::truncToInt(clock() * 1000.0);
}

void Timer::advanceTime() {
    const int32_t nowMs = _nowMs();
    int32_t passedMs = nowMs - lastTimeMs;
    // lastTimeMs stays put on ordinary frames, so the difference builds up and this branch runs
    // about once a second.
    if (passedMs > 1000) {
        int32_t syncMs = nowMs - lastSyncMs;
        if (syncMs == 0) {
            passedMs = 1;
            syncMs = 1;
        }
        lastTimeMs = nowMs;
        lastSyncMs = nowMs;
        const float ratio = static_cast<float>(passedMs) / static_cast<float>(syncMs);
        adjustTime += (ratio - adjustTime) * 0.2f;
    }
    if (passedMs < 0) {
        lastTimeMs = nowMs;
        lastSyncMs = nowMs;
    }

    const float nowSeconds = static_cast<float>(nowMs) * 0.001f;
    float elapsed = (nowSeconds - lastTimeSeconds) * adjustTime;
    lastTimeSeconds = nowSeconds;
    // The negated test also turns NaN into 0, along with a clock that went backwards.
    if (!(elapsed >= 0.0f)) {
        elapsed = 0.0f;
    } else if (elapsed > 1.0f) {
        elapsed = 1.0f;
    }

    const float passed = elapsed * timeScale * ticksPerSecond + passedTime;
    const int32_t whole = Mth::truncToInt(passed);
    // Ticks past ten are dropped, not postponed, since passedTime keeps only the fraction: 20.5
    // gives 10 ticks and leaves 0.5.
    ticks = whole < 10 ? whole : 10;
    passedTime = passed - static_cast<float>(whole);
    alpha = passedTime;
}
