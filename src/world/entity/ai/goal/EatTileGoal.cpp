/*
 * Drives the whole meal from one countdown: start sets it, broadcasts the eating event and halts
 * the navigation, tick lowers it, and the goal lasts while it is above 0. canUse and the biting
 * tick both look at the tiles, because the ground may have changed in between.
 */
#include "world/entity/ai/goal/EatTileGoal.h"

#include "util/Random.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

// The countdown value at which the bite happens: 40 - 36 = 4, which leaves four more ticks of
// grazing after it.
constexpr int32_t kEatAt = 4;

// Tall grass counts with data 1 alone; other data values are not eaten.
bool _isEdibleGrass(FullTile tile) {
    return tile.id == Tile::tallGrass->id && tile.data == 1;
}

Vec3 _centre(const TilePos& pos) {
    return Vec3(static_cast<float>(pos.x) + 0.5f, static_cast<float>(pos.y) + 0.5f,
                static_cast<float>(pos.z) + 0.5f);
}

} // namespace

EatTileGoal::EatTileGoal(Mob& mob) : mob(mob) {
    setRequiredControlFlags(kFlagMove | kFlagLook | kFlagJump);
}

bool EatTileGoal::canUse() {
    if (mob.region == nullptr) {
        return false;
    }
    const uint32_t chance = mob.isBaby() ? 50u : 1000u;
    // The roll comes before the tile lookups, so a call that loses it reads no tile.
    if (mob.level->random._genRandInt32() % chance != 0) {
        return false;
    }
    const TilePos at(mob.pos);
    return _isEdibleGrass(mob.region->getTileAndData(at)) ||
           mob.region->getTile(at.below()) == Tile::grass->id;
}

void EatTileGoal::start() {
    eatAnimationTick = kEatTime;
    mob.level->broadcastEntityEvent(mob, kEntityEventEat);
    mob.getNavigation().stop();
}

void EatTileGoal::tick() {
    eatAnimationTick = std::max(eatAnimationTick - 1, 0);
    if (eatAnimationTick != kEatAt || mob.region == nullptr) {
        return;
    }
    TileSource& region = *mob.region;
    const TilePos at(mob.pos);
    // Tall grass in the mob's own tile goes first, and the grass below it is then left alone. If
    // neither is there any more, nothing is eaten and ateGrass does not run.
    if (_isEdibleGrass(region.getTileAndData(at))) {
        mob.level->broadcastLevelEvent(Level::kEventDestroyTile, _centre(at), Tile::tallGrass->id + 4096,
                                       nullptr);
        region.setTileAndData(at.x, at.y, at.z, FullTile(0, 0), kUpdateAll);
        mob.ateGrass();
    } else if (region.getTile(at.below()) == Tile::grass->id) {
        mob.level->broadcastLevelEvent(Level::kEventDestroyTile, _centre(at), Tile::grass->id, nullptr);
        const TilePos below = at.below();
        region.setTileAndData(below.x, below.y, below.z, FullTile(Tile::dirt->id, 0), kUpdateAll);
        mob.ateGrass();
    }
}
