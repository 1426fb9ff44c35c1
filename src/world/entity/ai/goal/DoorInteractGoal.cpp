/*
 * Finds the door a mob is pushing against and tells when the mob has gone through. canUse leaves
 * the door in doorPos and doorTile, start records the direction to its centre, and tick compares
 * that with the current direction. BreakDoorGoal calls each of these before its own work, as it
 * relies on doorPos.
 */
#include "world/entity/ai/goal/DoorInteractGoal.h"

#include "world/entity/Mob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/TileSource.h"
#include "world/level/pathfinder/Path.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

constexpr float kNodeReachSqr = 2.25f;

} // namespace

const DoorTile* DoorInteractGoal::_doorAt(const TilePos& pos) const {
    if (mob.region == nullptr || mob.region->getTile(pos) != Tile::woodDoor->id) {
        return nullptr;
    }
    return static_cast<const DoorTile*>(Tile::woodDoor);
}

bool DoorInteractGoal::canUse() {
    if (!mob.horizontalCollision) {
        return false;
    }
    PathNavigation& navigation = mob.getNavigation();
    const Path* path = navigation.getPath();
    if (path == nullptr || path->isDone() || !navigation.canOpenDoors) {
        return false;
    }
    // Covers the nodes from the path's start to one past the current index: at index 3 of 10,
    // nodes 0 to 4. The distance test below drops those more than 1.5 away.
    const int32_t end = std::min(path->getSize(), path->getIndex() + 2);
    for (int32_t i = 0; i < end; ++i) {
        const PathNode& node = path->get(i);
        doorPos = TilePos(node.x, node.y + 1, node.z);
        const float dx = mob.pos.x - static_cast<float>(node.x);
        const float dz = mob.pos.z - static_cast<float>(node.z);
        if (dx * dx + dz * dz <= kNodeReachSqr) {
            doorTile = _doorAt(doorPos);
            if (doorTile != nullptr) {
                return true;
            }
        }
    }
    // Last resort: the tile above the mob's own. doorPos is overwritten even when no door is
    // there.
    doorPos = TilePos(mob.pos).above();
    doorTile = _doorAt(doorPos);
    return doorTile != nullptr;
}

void DoorInteractGoal::start() {
    passed = false;
    doorOpenDirX = static_cast<float>(doorPos.x) + 0.5f - mob.pos.x;
    doorOpenDirZ = static_cast<float>(doorPos.z) + 0.5f - mob.pos.z;
}

void DoorInteractGoal::tick() {
    const float dx = static_cast<float>(doorPos.x) + 0.5f - mob.pos.x;
    const float dz = static_cast<float>(doorPos.z) + 0.5f - mob.pos.z;
    // The dot product turns negative once the centre lies behind the mob. Starting 2.5 before it
    // on x and now 0.5 beyond gives -0.5 * 2.5 = -1.25. `passed` then stays true until the next
    // start.
    if (dx * doorOpenDirX + dz * doorOpenDirZ < 0.0f) {
        passed = true;
    }
}
