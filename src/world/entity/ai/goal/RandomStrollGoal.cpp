/*
 * Starts a walk to a random spot and lasts until navigation is done. canUse finds and stores the
 * spot, and start uses it.
 */
#include "world/entity/ai/goal/RandomStrollGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/level/Level.h"

RandomStrollGoal::RandomStrollGoal(PathfinderMob& mob, float speed) : mob(mob), speed(speed) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool RandomStrollGoal::canUse() {
    // The idle test comes first, so a long-idle mob draws no random number; the others pass once
    // in 120 checks on average.
    if (mob.idleCounter >= kMaxIdle || mob.level->random.nextInt(120) != 0) {
        return false;
    }
    Vec3 wanted;
    if (!RandomTargetPos::getPos(wanted, mob, 10, 7)) {
        return false;
    }
    wantedX = wanted.x;
    wantedY = wanted.y;
    wantedZ = wanted.z;
    return true;
}

bool RandomStrollGoal::canContinueToUse() {
    return !mob.getNavigation().isDone();
}

void RandomStrollGoal::start() {
    mob.getNavigation().moveTo(wantedX, wantedY, wantedZ, speed);
}
