/*
 * Sends a mob to the inner side of a village door when it is dark or raining in a dimension with a
 * sky. canUse picks the door, start turns it into a navigation order, and stop stores the spot and
 * lets the door go. That stored spot feeds the next canUse, which refuses while the mob is still
 * near it.
 */
#include "world/entity/ai/goal/MoveIndoorsGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/entity/ai/village/DoorInfo.h"
#include "world/entity/ai/village/Village.h"
#include "world/entity/ai/village/Villages.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"

#include <cmath>

MoveIndoorsGoal::MoveIndoorsGoal(PathfinderMob& mob, float speed) : mob(mob), speed(speed) {
    setRequiredControlFlags(kFlagMove);
}

bool MoveIndoorsGoal::canUse() {
    if (mob.region == nullptr) {
        return false;
    }
    Dimension& dimension = *mob.region->dimension;
    const bool raining = dimension.weather != nullptr && dimension.weather->getRainLevel(1.0f) > 0.0f;
    if ((dimension.skyDarken < 4 && !raining) || dimension.noSky) {
        return false;
    }
    if (mob.level->random._genRandInt32() % 50u != 0) {
        return false;
    }
    // Here -1 stands for no remembered spot. The distance is horizontal and squared: 1 block off
    // in x and 1.5 in z give 1 + 2.25 = 3.25, which still counts as near.
    if (insideX != -1) {
        const float dx = mob.pos.x - static_cast<float>(insideX);
        const float dz = mob.pos.z - static_cast<float>(insideZ);
        if (dx * dx + dz * dz < 4.0f) {
            return false;
        }
    }
    if (mob.level->villages == nullptr) {
        return false;
    }
    const int32_t x = static_cast<int32_t>(std::floor(mob.pos.x));
    const int32_t y = static_cast<int32_t>(std::floor(mob.pos.y));
    const int32_t z = static_cast<int32_t>(std::floor(mob.pos.z));
    // The lock keeps the village alive while its door is picked; an expired handle gives null.
    const std::shared_ptr<Village> village = mob.level->villages->getClosestVillage(x, y, z, 14).lock();
    if (village == nullptr) {
        return false;
    }
    door = village->getBestDoor(x, y, z);
    return door != nullptr;
}

bool MoveIndoorsGoal::canContinueToUse() {
    return !mob.getNavigation().isDone();
}

void MoveIndoorsGoal::start() {
    insideX = -1;
    if (door == nullptr) {
        return;
    }
    const int32_t tx = door->x + door->insideX;
    const int32_t ty = door->y;
    const int32_t tz = door->z + door->insideZ;
    const float dx = mob.pos.x - static_cast<float>(tx);
    const float dy = mob.pos.y - static_cast<float>(ty);
    const float dz = mob.pos.z - static_cast<float>(tz);
    const Vec3 target(static_cast<float>(tx) + 0.5f, static_cast<float>(ty), static_cast<float>(tz) + 0.5f);
    // 256 is 16 blocks squared. A farther door is approached through a random spot in its
    // direction, and if none is found no new path is ordered.
    if (dx * dx + dy * dy + dz * dz > 256.0f) {
        Vec3 towards;
        if (RandomTargetPos::getPosTowards(towards, mob, 14, 3, target)) {
            mob.getNavigation().moveTo(towards.x, towards.y, towards.z, speed);
        }
    } else {
        mob.getNavigation().moveTo(target.x, target.y, target.z, speed);
    }
}

void MoveIndoorsGoal::stop() {
    if (door != nullptr) {
        // Must come before the reset below, since the spot is worked out from the door. It is
        // stored however the walk ended, even short of the door.
        insideX = door->x + door->insideX;
        insideZ = door->z + door->insideZ;
    }
    door.reset();
}
