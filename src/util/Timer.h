#pragma once

#include <cstdint>

// Turns the clock into whole game ticks, frame by frame: each advance says how
// many ticks are due (at most 10) and how far into the next tick the frame is.
// User-interface thread only.
class Timer {
public:
    using Clock = double (*)();

    // `clock` returns seconds; the game uses Timing::getTimeS.
    explicit Timer(float ticksPerSecond, Clock clock = nullptr);

    // Once per frame, before the due ticks run.
    void advanceTime();

    float ticksPerSecond;
    int32_t ticks = 0;
    float alpha = 0.0f;
    float timeScale = 1.0f;
    float passedTime = 0.0f;
    float lastTimeSeconds;
    int32_t lastTimeMs;
    int32_t lastSyncMs;
    float adjustTime = 1.0f;

private:
    int32_t _nowMs() const;

    Clock clock;
};
