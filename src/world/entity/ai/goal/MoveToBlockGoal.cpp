/*
 * Searches the tiles around a mob in widening square rings and walks it to the first one the
 * subclass accepts. One counter, tryTicks, decides the end: tick raises it away from the target
 * and lowers it on the target, and canContinueToUse stops the goal past either limit. The wait
 * between searches is counted in calls of canUse.
 */
#include "world/entity/ai/goal/MoveToBlockGoal.h"

#include "util/Random.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"

#include <cstdlib>

MoveToBlockGoal::MoveToBlockGoal(PathfinderMob& mob, float speed, int32_t searchRange)
    : mob(mob), searchRange(searchRange), speed(speed) {
    setRequiredControlFlags(kFlagMove | kFlagJump);
}

bool MoveToBlockGoal::canUse() {
    if (nextStartTick > 0) {
        --nextStartTick;
        return false;
    }
    // Set before the search, so a search that finds nothing is also followed by the full wait.
    nextStartTick = 200 + static_cast<int32_t>(mob.random._genRandInt32() % 200u);
    return findNearestBlock();
}

bool MoveToBlockGoal::canContinueToUse() {
    // The tile is tested again on each check, so the goal ends once the tile no longer suits.
    return tryTicks >= -maxStayTicks && tryTicks <= kGiveUpTicks && mob.region != nullptr &&
           isValidTarget(*mob.region, blockPos);
}

void MoveToBlockGoal::start() {
    _moveToTarget();
    tryTicks = 0;
    const uint32_t r1 = mob.random._genRandInt32();
    const uint32_t r2 = mob.random._genRandInt32();
    // With r1 = 1500 and r2 = 4000 the modulus is 1200 + 300 = 1500, 4000 % 1500 is 1000, and the
    // stay limit becomes 2200.
    maxStayTicks = kGiveUpTicks + static_cast<int32_t>(r2 % (1200u + r1 % 1200u));
}

void MoveToBlockGoal::tick() {
    const Vec3 above(static_cast<float>(blockPos.x) + 0.5f, static_cast<float>(blockPos.y) + 1.5f,
                     static_cast<float>(blockPos.z) + 0.5f);
    if (mob.pos.distanceToSqr(above) > 1.0f) {
        ++tryTicks;
        reachedTarget = false;
        if (tryTicks % 40 == 0) {
            _moveToTarget();
        }
    } else {
        --tryTicks;
        reachedTarget = true;
    }
}

bool MoveToBlockGoal::findNearestBlock() {
    if (mob.region == nullptr) {
        return false;
    }
    TileSource& region = *mob.region;
    const TilePos origin(mob.pos);
    // The layer below the feet first, then the feet, then two below.
    for (const int32_t dy : {-1, 0, -2}) {
        // A layer is searched in full before the next one, so a tile 5 away in the first layer
        // beats one right beside the mob in the second.
        const int32_t y = origin.y + dy;
        for (int32_t r = 0; r < searchRange; ++r) {
            // dx runs 0, 1, -1, 2, -2, ..., r, -r.
            for (int32_t i = 0; i <= 2 * r; ++i) {
                const int32_t dx = i % 2 == 1 ? (i + 1) / 2 : -(i / 2);
                // In the ring's inner columns just dz = r and -r are new; the tiles between
                // belonged to smaller rings. For r = 2 that is 3 columns of 2 tiles plus 2 full
                // columns of 5, so 16 tiles, each tested once.
                if (std::abs(dx) < r) {
                    for (const int32_t dz : {r, -r}) {
                        const TilePos pos(origin.x + dx, y, origin.z + dz);
                        if (mob.isWithinRestriction(pos) && isValidTarget(region, pos)) {
                            blockPos = pos;
                            return true;
                        }
                    }
                    continue;
                }
                for (int32_t k = 0; k <= 2 * r; ++k) {
                    const int32_t dz = k % 2 == 1 ? (k + 1) / 2 : -(k / 2);
                    const TilePos pos(origin.x + dx, y, origin.z + dz);
                    if (mob.isWithinRestriction(pos) && isValidTarget(region, pos)) {
                        blockPos = pos;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void MoveToBlockGoal::_moveToTarget() {
    mob.getNavigation().moveTo(static_cast<float>(blockPos.x) + 0.5f, static_cast<float>(blockPos.y) + 1.0f,
                               static_cast<float>(blockPos.z) + 0.5f, speed);
}
