#pragma once

#include "world/entity/Entity.h"
#include "world/entity/Mob.h"

#include <cmath>

class TileSource;

// A thrown projectile: eggs, snowballs and potions.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes.
class Throwable : public Entity {
public:
    explicit Throwable(TileSource& region) : Entity(region, false) {}
    // Thrown by `thrower` (stand-in: placed at its eyes, without motion).
    explicit Throwable(Mob& thrower) : Entity(*thrower.region, false) {
        setPos(Vec3(thrower.pos.x, thrower.pos.y + thrower.getHeadHeight(), thrower.pos.z));
    }

    // Stand-in: no motion.
    void shootFromRotation() {}
    // Stand-in: the unit direction times the power, without noise.
    void shoot(float x, float y, float z, float power, float) {
        const float length = std::sqrt(x * x + y * y + z * z);
        motion = length < 0.001f ? Vec3() : Vec3(x, y, z) * (power / length);
    }
};
