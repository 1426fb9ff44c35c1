/*
 * Keeps a mob indoors at night by switching off door use in its navigation. canUse finds the
 * village door and holds it in doorInfo, start and stop switch the two navigation flags, and tick
 * adds a booking to the held door.
 */
#include "world/entity/ai/goal/RestrictOpenDoorGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/village/Villages.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

namespace {

constexpr int64_t kFarDoor = 65535;

bool _isDay(const PathfinderMob& mob) {
    // A mob without a region counts as being in daylight, so it is never restricted.
    return mob.region == nullptr || mob.region->dimension->skyDarken < 4;
}

} // namespace

bool RestrictOpenDoorGoal::canUse() {
    if (_isDay(mob)) {
        return false;
    }
    const TilePos at(mob.pos);
    const std::shared_ptr<Village> village =
        mob.level->villages->getClosestVillage(at.x, at.y, at.z, 16).lock();
    if (village == nullptr) {
        return false;
    }
    doorInfo.reset();
    int64_t best = kFarDoor;
    for (const std::shared_ptr<DoorInfo>& door : village->doors) {
        const int64_t distance = door->distanceToSqr(at.x, at.y, at.z);
        if (distance < best) {
            best = distance;
            doorInfo = door;
        }
    }
    // The limit is 1.5 tiles from the door's inside cell, squared.
    return doorInfo != nullptr && static_cast<double>(doorInfo->distanceToInsideSqr(at.x, at.y, at.z)) < 2.25;
}

bool RestrictOpenDoorGoal::canContinueToUse() {
    if (_isDay(mob) || doorInfo == nullptr || doorInfo->detached) {
        return false;
    }
    const TilePos at(mob.pos);
    // The dot product tells the side of the door. With the door at x 10 and inside direction (1,
    // 0), a mob at x 12 gives 2 and stays restricted, while x 9 gives -1 and ends the goal.
    return (at.x - doorInfo->x) * doorInfo->insideX + (at.z - doorInfo->z) * doorInfo->insideZ >= 0;
}

void RestrictOpenDoorGoal::start() {
    mob.getNavigation().canOpenDoors = false;
    mob.getNavigation().canPassDoors = false;
}

void RestrictOpenDoorGoal::stop() {
    mob.getNavigation().canOpenDoors = true;
    mob.getNavigation().canPassDoors = true;
    doorInfo.reset();
}

void RestrictOpenDoorGoal::tick() {
    if (doorInfo != nullptr) {
        ++doorInfo->bookings;
    }
}
