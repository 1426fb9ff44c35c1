/*
 * Leads a mob to the doors of the closest village, one at a time. canUse picks the nearest door
 * whose position is not in doneDoors and builds a path, start hands that path to the navigation,
 * and stop adds the door to doneDoors if the navigation is done or the mob is near. The path is
 * held here only from canUse to start, which moves it away, so each start needs a successful
 * canUse before it.
 */
#include "world/entity/ai/goal/MoveThroughVillageGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/entity/ai/village/Villages.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/pathfinder/Path.h"

#include <algorithm>
#include <limits>
#include <utility>

MoveThroughVillageGoal::MoveThroughVillageGoal(PathfinderMob& mob, float speed, bool onlyAtNight)
    : mob(mob), speed(speed), onlyAtNight(onlyAtNight) {
    setRequiredControlFlags(kFlagMove);
}

MoveThroughVillageGoal::~MoveThroughVillageGoal() = default;

bool MoveThroughVillageGoal::_hasVisited(const DoorInfo& door) const {
    // Matches by position and not by pointer, so another record of a door at the same place still
    // counts as visited.
    return std::any_of(doneDoors.begin(), doneDoors.end(),
                       [&door](const std::shared_ptr<DoorInfo>& done) { return done->samePosition(door); });
}

std::unique_ptr<Path> MoveThroughVillageGoal::_createPath(float x, float y, float z) {
    PathNavigation& navigation = mob.getNavigation();
    const bool oldCanOpenDoors = navigation.canOpenDoors;
    // Door opening is switched off for this one search. The setting belongs to the mob's
    // navigation, so the old value is put back whether or not a path was found.
    navigation.canOpenDoors = false;
    std::unique_ptr<Path> made = navigation.createPath(x, y, z);
    navigation.canOpenDoors = oldCanOpenDoors;
    return made;
}

bool MoveThroughVillageGoal::canUse() {
    if (doneDoors.size() > kMaxVisited) {
        // The newest visit is dropped.
        doneDoors.pop_back();
    }
    if (onlyAtNight && mob.region != nullptr && mob.region->dimension->skyDarken < 4) {
        return false;
    }
    const TilePos at(mob.pos);
    const std::shared_ptr<Village> village =
        mob.level->villages->getClosestVillage(at.x, at.y, at.z, 0).lock();
    if (village == nullptr) {
        return false;
    }
    doorInfo.reset();
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const std::shared_ptr<DoorInfo>& door : village->doors) {
        const int64_t distance = door->distanceToSqr(at.x, at.y, at.z);
        // Strictly less, so of two doors equally far the earlier in the list wins; the huge
        // starting value lets the first unvisited door through.
        if (distance < best && !_hasVisited(*door)) {
            best = distance;
            doorInfo = door;
        }
    }
    if (doorInfo == nullptr) {
        return false;
    }
    const Vec3 door(static_cast<float>(doorInfo->x), static_cast<float>(doorInfo->y),
                    static_cast<float>(doorInfo->z));
    path = _createPath(door.x, door.y, door.z);
    if (path != nullptr) {
        return true;
    }
    // With no path to the door, a random spot in its direction is tried. doorInfo still names the
    // door, so the later distance checks measure to it and not to the spot.
    Vec3 towards;
    if (!RandomTargetPos::getPosTowards(towards, mob, 10, 7, door)) {
        return false;
    }
    path = _createPath(towards.x, towards.y, towards.z);
    return path != nullptr;
}

bool MoveThroughVillageGoal::canContinueToUse() {
    if (mob.getNavigation().isDone() || doorInfo == nullptr) {
        return false;
    }
    // A mob 0.6 wide keeps going while it is more than 4.6 blocks from the door, 21.16 squared.
    const float reach = mob.bbWidth + 4.0f;
    const Vec3 door(static_cast<float>(doorInfo->x), static_cast<float>(doorInfo->y),
                    static_cast<float>(doorInfo->z));
    return mob.pos.distanceToSqr(door) > reach * reach;
}

void MoveThroughVillageGoal::start() {
    mob.getNavigation().moveTo(std::move(path), speed);
}

void MoveThroughVillageGoal::stop() {
    if (doorInfo == nullptr) {
        return;
    }
    const Vec3 door(static_cast<float>(doorInfo->x), static_cast<float>(doorInfo->y),
                    static_cast<float>(doorInfo->z));
    if (mob.getNavigation().isDone() || mob.pos.distanceToSqr(door) < 16.0f) {
        doneDoors.push_back(doorInfo);
    }
}
