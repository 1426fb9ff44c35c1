#pragma once

#include <cstdint>

// What the double-press and chord trackers answer about a button event.
enum class TrackerAnswer : int32_t {
    NotTracked = 0,
    Tracked = 1,  // the event goes on to the handlers
    Consumed = 2, // a replacement was queued instead
};
