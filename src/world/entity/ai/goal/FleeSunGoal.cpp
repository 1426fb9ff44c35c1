/*
 * Sends a burning mob out of the daylight. canUse checks for day, fire and open sky, then has
 * _findHidingPlace store a spot in wantedX, wantedY and wantedZ. start walks there, and the goal
 * lasts until the navigation is done.
 */
#include "world/entity/ai/goal/FleeSunGoal.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <cstdint>

namespace {

// Sky darkening from here on is night.
constexpr uint8_t kNightDarkening = 4;

} // namespace

FleeSunGoal::FleeSunGoal(PathfinderMob& mob, float speed) : mob(mob), speed(speed) {
    setRequiredControlFlags(kFlagMove);
}

bool FleeSunGoal::canUse() {
    TileSource* region = mob.region;
    // The null test must come first, as the next one reads through `region`; _findHidingPlace
    // relies on it too.
    if (region == nullptr || region->dimension->skyDarken >= kNightDarkening || !mob.isOnFire()) {
        return false;
    }
    if (!region->canSeeSky(Mth::floorToInt(mob.pos.x), Mth::truncToInt(mob.bb.min.y),
                           Mth::floorToInt(mob.pos.z))) {
        return false;
    }
    return _findHidingPlace();
}

bool FleeSunGoal::_findHidingPlace() {
    TileSource& region = *mob.region;
    Random& random = mob.level->random;
    // Ten random tries; if all fail, the goal does not start and a later call draws anew.
    for (int32_t i = 0; i < 10; ++i) {
        // nextInt(20) gives 0 to 19, so x and z shift by -10 to 9; y shifts by -3 to 2.
        const int32_t z = Mth::floorToInt(mob.pos.z + static_cast<float>(random.nextInt(20)) - 10.0f);
        const int32_t y = Mth::floorToInt(mob.bb.min.y + static_cast<float>(random.nextInt(6)) - 3.0f);
        const int32_t x = Mth::floorToInt(mob.pos.x + static_cast<float>(random.nextInt(20)) - 10.0f);
        if (y >= 128) {
            continue;
        }
        if (y >= 0) {
            LevelChunk* chunk = region.getChunk(x >> 4, z >> 4);
            // Drops spots at or above the column's height: with 70, y 69 goes on and y 70 does
            // not. The shift and mask also hold for negatives: x -3 is chunk -1, column 13.
            if (chunk == nullptr || y >= chunk->heightMap[LevelChunk::columnIndex(x & 15, z & 15)]) {
                continue;
            }
        }
        // The first spot rated below 0 is taken, without comparing it to others.
        if (mob.rateTargetPosition(TilePos(x, y, z)) < 0.0f) {
            wantedX = static_cast<float>(x);
            wantedY = static_cast<float>(y);
            wantedZ = static_cast<float>(z);
            return true;
        }
    }
    return false;
}

bool FleeSunGoal::canContinueToUse() {
    return !mob.getNavigation().isDone();
}

void FleeSunGoal::start() {
    mob.getNavigation().moveTo(wantedX, wantedY, wantedZ, speed);
}
