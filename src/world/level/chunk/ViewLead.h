#pragma once

#include "Core/Math/Vec3.h"

#include <array>
#include <cstdint>

// Where a moving player's view area is centred: ahead of the player, along
// the way it has been going, so that the chunks it heads into are loaded,
// decorated and sent before they come into view. A player that stands still
// or jumps (a teleport) is centred on itself.
//
// Fed the player's position once a tick. Not thread-safe.
class ViewLead {
public:
    // The motion is measured over the last this many ticks (a second): a
    // joined player's moves reach the host unevenly, none in one tick and
    // two in the next, and over a shorter window the lead would swing back
    // and forth by more than the area's step, dropping chunks behind the
    // player and asking for them again.
    static constexpr int32_t kSampleTicks = 20;
    // A player that sets off or turns is led at once by its motion over the
    // last quarter second when that is the faster: the longer window only
    // keeps the lead from dipping.
    static constexpr int32_t kQuickTicks = 5;
    // The centre leads by this many ticks of the measured motion...
    static constexpr float kLeadTicks = 40.0f;
    // ...and by at most this many blocks, which keeps the area's trailing
    // edge well past the chunks the player itself stands on and ticks.
    static constexpr float kMaxLead = 40.0f;
    // Faster than this (blocks a tick, over the window) is a jump, not
    // motion, and leads nowhere.
    static constexpr float kMaxSpeed = 5.0f;

    // The centre for this tick's position, y 0.
    Vec3 centreFor(const Vec3& position);

private:
    // The positions of the last kSampleTicks + 1 ticks, y 0, a ring whose
    // oldest entry is at _next once it is full.
    std::array<Vec3, kSampleTicks + 1> _positions;
    int32_t _count = 0;
    int32_t _next = 0;
};
