#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>

// Where a moving player's view area is centred: ahead of the player, along
// the way it has been going, so that the chunks it heads into are loaded,
// decorated and sent before they come into view. A player that stands still
// or jumps (a teleport) is centred on itself.
//
// Fed the player's position once a tick. Not thread-safe.
class ViewLead {
public:
    // The motion is measured over this many ticks (a quarter of a second).
    static constexpr int32_t kSampleTicks = 5;
    // The centre leads by this many ticks of the measured motion...
    static constexpr float kLeadTicks = 40.0f;
    // ...and by at most this many blocks, which keeps the area's trailing
    // edge well past the chunks the player itself stands on and ticks.
    static constexpr float kMaxLead = 40.0f;
    // Faster than this (blocks a tick, over a whole sample) is a jump, not
    // motion, and leads nowhere.
    static constexpr float kMaxSpeed = 5.0f;

    // The centre for this tick's position, y 0.
    Vec3 centreFor(const Vec3& position);

    // The last measured motion, blocks a tick, y 0.
    Vec3 motion() const { return _motion; }

private:
    Vec3 _sampleStart;
    // Ticks since the sample began; -1 before the first position.
    int32_t _ticks = -1;
    Vec3 _motion;
};
