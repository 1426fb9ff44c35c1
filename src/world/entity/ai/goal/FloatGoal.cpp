/*
 * Claims the jump control while the mob is in water or lava and jumps on about four ticks in five;
 * constructing it already lets navigation float.
 */
#include "world/entity/ai/goal/FloatGoal.h"

#include "world/entity/Mob.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/Level.h"

FloatGoal::FloatGoal(Mob& mob) : mob(mob) {
    setRequiredControlFlags(kFlagJump);
    mob.getNavigation().canFloat = true;
}

bool FloatGoal::canUse() {
    return mob.isInWater() || mob.isInLava();
}

void FloatGoal::tick() {
    if (mob.level->random.nextFloat() < 0.8f) {
        mob.getJumpControl().jump();
    }
}
