/*
 * Walks a mob to a random spot in the direction of its target, chosen once in canUse and not moved
 * when the target moves. start reads the stored spot, and the temporary pointer lets the later
 * check notice a target that is gone.
 */
#include "world/entity/ai/goal/MoveTowardsTargetGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"

MoveTowardsTargetGoal::MoveTowardsTargetGoal(PathfinderMob& mob, float speed, float within)
    : mob(mob), speed(speed), within(within) {
    setRequiredControlFlags(kFlagMove);
}

bool MoveTowardsTargetGoal::canUse() {
    Mob* wanted = mob.getTarget();
    // Set before the tests, so a refused attempt also replaces the previous target.
    target.set(wanted);
    if (wanted == nullptr || wanted->pos.distanceToSqr(mob.pos) > within * within) {
        return false;
    }
    Vec3 spot;
    if (!RandomTargetPos::getPosTowards(spot, mob, 16, 7, wanted->pos)) {
        return false;
    }
    wantedX = spot.x;
    wantedY = spot.y;
    wantedZ = spot.z;
    return true;
}

bool MoveTowardsTargetGoal::canContinueToUse() {
    Mob* kept = target.lock();
    return kept != nullptr && !mob.getNavigation().isDone() && kept->isAlive() &&
           kept->pos.distanceToSqr(mob.pos) < within * within;
}

void MoveTowardsTargetGoal::start() {
    mob.getNavigation().moveTo(wantedX, wantedY, wantedZ, speed);
}

void MoveTowardsTargetGoal::stop() {
    target.set(nullptr);
}
