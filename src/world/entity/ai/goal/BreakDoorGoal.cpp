/*
 * Adds a countdown to the door search of DoorInteractGoal. canUse and canContinueToUse both demand
 * a closed door, start sets breakTime, and tick lowers it and acts when it hits 0.
 */
#include "world/entity/ai/goal/BreakDoorGoal.h"

#include "world/entity/Mob.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr int32_t kOpenBit = 4;
constexpr int32_t kHard = 3;
constexpr float kReachSqr = 4.0f;

} // namespace

bool BreakDoorGoal::_isDoorClosed() const {
    return mob.region != nullptr && (DoorTile::getCompositeData(*mob.region, doorPos) & kOpenBit) == 0;
}

bool BreakDoorGoal::canUse() {
    return DoorInteractGoal::canUse() && _isDoorClosed();
}

bool BreakDoorGoal::canContinueToUse() {
    if (breakTime < 0) {
        return false;
    }
    // Reach is measured to the door tile's low corner, not its centre: 1.5 away on both x and z
    // gives 4.5, which is out of reach.
    const Vec3 corner(static_cast<float>(doorPos.x), static_cast<float>(doorPos.y),
                      static_cast<float>(doorPos.z));
    return _isDoorClosed() && mob.pos.distanceToSqr(corner) < kReachSqr;
}

void BreakDoorGoal::start() {
    DoorInteractGoal::start();
    breakTime = kBreakTime;
}

void BreakDoorGoal::tick() {
    DoorInteractGoal::tick();
    --breakTime;
    // Equality with 0 holds on one tick per run. On other difficulties that tick passes with the
    // door left standing, and the next one takes breakTime to -1, which ends the goal.
    if (breakTime != 0 || mob.level->getDifficulty() != kHard || mob.region == nullptr) {
        return;
    }
    mob.region->setTileAndData(doorPos.x, doorPos.y, doorPos.z, FullTile(0, 0), kUpdateAll);
    const Vec3 centre(static_cast<float>(doorPos.x) + 0.5f, static_cast<float>(doorPos.y) + 0.5f,
                      static_cast<float>(doorPos.z) + 0.5f);
    mob.level->broadcastLevelEvent(Level::kEventDestroyTile, centre, Tile::woodDoor->id, nullptr);
}
