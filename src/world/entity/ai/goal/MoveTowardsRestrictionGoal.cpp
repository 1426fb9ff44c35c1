/*
 * Walks a mob that is outside its restriction to a random spot in the direction of the restriction
 * centre. canUse finds the spot and stores it, and start walks there, so start relies on a canUse
 * that returned true.
 */
#include "world/entity/ai/goal/MoveTowardsRestrictionGoal.h"

#include "Core/Math/TilePos.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"

MoveTowardsRestrictionGoal::MoveTowardsRestrictionGoal(PathfinderMob& mob, float speed)
    : mob(mob), speed(speed) {
    setRequiredControlFlags(kFlagMove);
}

bool MoveTowardsRestrictionGoal::canUse() {
    if (mob.isWithinRestriction(TilePos(mob.pos))) {
        return false;
    }
    const TilePos& centre = mob.restrictCenter;
    Vec3 wanted;
    if (!RandomTargetPos::getPosTowards(
            wanted, mob, 16, 7,
            Vec3(static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(centre.z)))) {
        return false;
    }
    wantedX = wanted.x;
    wantedY = wanted.y;
    wantedZ = wanted.z;
    return true;
}

bool MoveTowardsRestrictionGoal::canContinueToUse() {
    // A walk ends with its path, even if the mob is still outside; the next canUse then looks for
    // a new spot.
    return !mob.getNavigation().isDone();
}

void MoveTowardsRestrictionGoal::start() {
    mob.getNavigation().moveTo(wantedX, wantedY, wantedZ, speed);
}
