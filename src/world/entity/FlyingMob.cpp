/*
 * Moves a gravity-free mob for one tick: input becomes motion, motion is applied and then damped,
 * and the walking animation advances by the horizontal distance covered since posOld.
 */
#include "world/entity/FlyingMob.h"

#include "Core/Math/Mth.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

float FlyingMob::_friction() const {
    if (!onGround || region == nullptr) {
        return 0.91f;
    }
    // Half a tile below the box finds the supporting tile: with the box bottom at 64.0, the floor
    // of 63.5 is 63.
    const TileID ground =
        region->getTile(Mth::floorToInt(pos.x), Mth::floorToInt(bb.min.y - 0.5f), Mth::floorToInt(pos.z));
    const Tile* tile = Tile::tiles[ground];
    return ground != 0 && tile != nullptr ? tile->friction * 0.91f : 0.54600006f;
}

void FlyingMob::travel(float strafe, float forward) {
    if (isInWater() || isInLava()) {
        const float keep = isInWater() ? 0.8f : 0.5f;
        moveRelative(strafe, forward, 0.02f);
        move(motion.x, motion.y, motion.z);
        motion *= keep;
    } else {
        const float friction = _friction();
        // With friction at 0.546 the cube is about 0.1628 and accel comes to 0.1; slipperier
        // ground gives less.
        const float accel = onGround ? 0.016277136f / (friction * friction * friction) : 0.02f;
        moveRelative(strafe, forward, accel);
        const float again = _friction();
        move(motion.x, motion.y, motion.z);
        motion *= again;
    }
    walkAnimSpeedO = walkAnimSpeed;
    const float dx = pos.x - posOld.x;
    const float dz = pos.z - posOld.z;
    const float d = std::min(std::sqrt(dx * dx + dz * dz) * 4.0f, 1.0f);
    walkAnimSpeed += (d - walkAnimSpeed) * 0.4f;
    walkAnimPos += walkAnimSpeed;
}
