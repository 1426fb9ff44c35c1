/*
 * Sends a mob with an attacker on record running to a random spot. canUse stores the spot, start
 * sets the path, and the goal lasts until navigation is done.
 */
#include "world/entity/ai/goal/PanicGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"

PanicGoal::PanicGoal(PathfinderMob& mob, float speed) : mob(mob), speed(speed) {
    setRequiredControlFlags(kFlagMove);
}

bool PanicGoal::canUse() {
    if (mob.getLastHurtByMob() == nullptr) {
        return false;
    }
    Vec3 wanted;
    // Without a spot the goal does not start, and the wanted fields keep their old values.
    if (!RandomTargetPos::getPos(wanted, mob, 5, 4)) {
        return false;
    }
    wantedX = wanted.x;
    wantedY = wanted.y;
    wantedZ = wanted.z;
    return true;
}

bool PanicGoal::canContinueToUse() {
    return !mob.getNavigation().isDone();
}

void PanicGoal::start() {
    mob.getNavigation().moveTo(wantedX, wantedY, wantedZ, speed);
}
