#pragma once

#include "Core/Math/Vec3.h"

#include <optional>

class PathfinderMob;

// Picks a destination for wandering, fleeing and homing: the best-rated of
// ten random tiles near a mob, optionally only ahead along a direction,
// pulled toward its home, and moved onto a standing spot. Draws from the
// mob's own generator.
class RandomTargetPos {
public:
    // True with `out` set when a position was found; `out` is untouched
    // otherwise.
    static bool getPos(Vec3& out, PathfinderMob& mob, int xzDist, int yDist,
                       const std::optional<Vec3>& direction = std::nullopt);
    static bool getPosTowards(Vec3& out, PathfinderMob& mob, int xzDist, int yDist, const Vec3& target);
    // 16 and 7 away from `from`.
    static bool getPosAway(Vec3& out, PathfinderMob& mob, const Vec3& from);
};
