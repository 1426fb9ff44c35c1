#pragma once

#include "Input/InputEvent.h"
#include "Input/InputMapping.h"
#include "Input/TrackerAnswer.h"

#include <cstdint>
#include <vector>

class ButtonIdRegistry;

// Turns a second press of a watched button, sooner than the binding's
// interval after the first press, into a press of the binding's result
// button, and the release that follows into the result's release. The
// replacement events go to the back of the queue, so the handlers see them
// one tick later.
//
// Frame thread only, like the input handler that owns it.
class DoublePressTracker {
public:
    // Seconds from a monotonic clock; null means Timing::getTimeS.
    using Clock = double (*)();

    // Both must outlive the tracker.
    DoublePressTracker(InputEventQueue& queue, const ButtonIdRegistry& registry, Clock clock = nullptr);

    // Replaces every record, forgetting all timing.
    void setMapping(const std::vector<DoublePressBinding>& bindings);
    // Only the first record watching `buttonId` is used.
    TrackerAnswer onButton(int16_t buttonId, bool down);

private:
    enum class State : int32_t {
        Idle = 0,
        Pressed = 1,
        DoublePress = 2,
    };

    struct Record {
        int16_t watchedId;
        int16_t resultId;
        int64_t intervalMs;
        // Kept 64-bit: whole milliseconds of uptime outgrow 32 bits after
        // 24.8 days.
        int64_t lastPressMs;
        State state;
    };

    int64_t _nowMs() const;

    InputEventQueue& queue;
    const ButtonIdRegistry& registry;
    Clock clock;
    std::vector<Record> records;
};
