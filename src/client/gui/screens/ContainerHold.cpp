/*
 * Turns the time a cell has been held into a bar length and a number of items, keeping the last
 * hold so that a later release can use it.
 */
#include "client/gui/screens/ContainerHold.h"

#include <algorithm>
#include <limits>

int32_t ContainerHold::spanFor(int32_t count) {
    return count * 10 + 700;
}

float ContainerHold::fraction(int32_t heldMs, int32_t spanMs) {
    if (spanMs <= 0) {
        return heldMs >= kDelayMs ? 1.0f : 0.0f;
    }
    // For 10 items the span is 800 ms, so a hold of 600 ms gives (600 - 200) / 800 = 0.5.
    return static_cast<float>(heldMs - kDelayMs) / static_cast<float>(spanMs);
}

int32_t ContainerHold::percentOf(float fraction) {
    return static_cast<int32_t>(std::clamp(fraction * 100.0f, 0.0f, 100.0f));
}

int32_t ContainerHold::amount(int32_t count, int32_t percent, int32_t heldMs) {
    if (count <= 0) {
        return 0;
    }
    // Multiplied in 64 bits so that a huge count cannot overflow; 7 items at 50 percent give 3.
    int32_t taken = static_cast<int32_t>(static_cast<int64_t>(count) * percent / 100);
    if (taken <= 0 || heldMs < kDelayMs) {
        taken = 1;
    }
    return std::min(taken, count);
}

ContainerHold::Step ContainerHold::stepOver(int32_t held, int32_t spanMs) {
    heldMs = held;
    const float f = fraction(held, spanMs);
    percent = percentOf(f);
    return {std::max(f, 0.0f), percent >= 100};
}

int32_t ContainerHold::pressHeldMs(int64_t nowMs) const {
    if (pressMs < 0) {
        return -1;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(nowMs - pressMs, 0, std::numeric_limits<int32_t>::max()));
}
