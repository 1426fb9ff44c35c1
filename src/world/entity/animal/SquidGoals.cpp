/*
 * Chooses how a squid swims by replacing its swim vector; nothing here moves the squid itself. In
 * each goal canUse tests the squid's surroundings, and start or tick then writes the vector. The
 * goals share that one field, so the last writer in a step wins. Fleeing and idling also ask the
 * squid for its swim limits, so that they can hold it below the upper one.
 */
#include "world/entity/animal/SquidGoals.h"

#include "world/entity/animal/Squid.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

#include <cmath>

bool SquidMoveAwayFromGroundGoal::canUse() {
    return squid.horizontalCollision || squid.verticalCollision;
}

void SquidMoveAwayFromGroundGoal::start() {
    Vec3 dir = squid._randomSwimDirection();
    squid._avoidObstacles(dir, 5.0f, dir);
    squid.swim = dir * 0.0025f;
}

bool SquidFleeGoal::canUse() {
    if (!squid.isInWater()) {
        return false;
    }
    Mob* attacker = squid.getLastHurtByMob();
    return attacker != nullptr && squid.pos.distanceToSqr(attacker->pos) < 100.0f;
}

void SquidFleeGoal::tick() {
    ++fleeTicks;
    Mob* attacker = squid.getLastHurtByMob();
    if (attacker == nullptr) {
        return;
    }
    Vec3 d = squid.pos - attacker->pos;
    float floor = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
    squid._findSwimLimits(floor, lower, upper);
    // The straight escape applies only when obstacle avoidance returns false. Its length is 3 *
    // 0.05 = 0.15, less any upward part removed above the upper limit.
    if (!squid._avoidObstacles(d, 3.0f, d)) {
        const float length = d.length();
        if (length > 0.0f) {
            d = d * (1.0f / length);
        }
        d = d * 3.0f;
        if (squid.pos.y > upper && d.y > 0.0f) {
            d.y = 0.0f;
        }
        squid.swim = d * 0.05f;
    }
    if (fleeTicks % 10 == 5) {
        squid.level->addParticle(ParticleType::Bubble, squid.pos, Vec3(), 0);
    }
}

bool SquidIdleGoal::canUse() {
    return squid.isInWater();
}

void SquidIdleGoal::tick() {
    float floor = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
    squid._findSwimLimits(floor, lower, upper);
    ++idleTicks;
    // Since start sets idleTicks to 200, the first tick counts 201 and picks a heading at once.
    if (!((squid.pos.y > upper && squid.swim.y > 0.0f) || idleTicks > 200)) {
        return;
    }
    idleTicks = 0;
    const float z = squid.random.nextFloat() - 0.5f;
    // The unused draw still advances the generator; dropping it would change x, f and later rolls.
    squid.random.nextFloat();
    const float x = squid.random.nextFloat() - 0.5f;
    const float f = squid.random.nextFloat();
    // With limits 50 and 60, f 0.5 and the squid at 58, y is (55 - 58) * 0.1 = -0.3, back towards
    // the chosen height.
    const float y = (f * (upper - lower) + lower - squid.pos.y) * 0.1f;
    Vec3 dir(x, y, z);
    const float length = dir.length();
    if (length > 0.0f) {
        dir = dir * (0.5f / length);
    }
    squid.swim = dir * 0.05f;
}

bool SquidDiveGoal::canUse() {
    if (squid.isInWater()) {
        return false;
    }
    const TilePos feet(squid.pos);
    return !squid.region->isSolidBlockingTile(feet.x, feet.y - 1, feet.z);
}

void SquidDiveGoal::start() {
    const float f1 = squid.random.nextFloat();
    const float f2 = squid.random.nextFloat();
    squid.swim = Vec3(f2 - 0.5f, -1.0f, f1 - 0.5f).normalized() * 0.5f * 0.05f;
}

bool SquidOutOfWaterGoal::canUse() {
    return !squid.isInWater();
}

void SquidOutOfWaterGoal::start() {
    const Vec3 dir = squid._randomSwimDirection();
    squid.swim = Vec3(dir.x, 0.0f, dir.z);
}
