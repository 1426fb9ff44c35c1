/*
 * Picks a random level direction in start and has tick aim the head along it until lookTime runs
 * out.
 */
#include "world/entity/ai/goal/RandomLookAroundGoal.h"

#include "Core/Math/SineTable.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/level/Level.h"

RandomLookAroundGoal::RandomLookAroundGoal(Mob& mob) : mob(mob) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool RandomLookAroundGoal::canUse() {
    return mob.level->random.nextFloat() < 0.02f;
}

void RandomLookAroundGoal::start() {
    Random& random = mob.level->random;
    const float angle = 6.2831855f * random.nextFloat();
    relX = SineTable::instance().cos(angle);
    relZ = SineTable::instance().sin(angle);
    // A draw of 0 gives 20, and since the goal goes on at lookTime 0, that makes 21 ticks.
    lookTime = 20 + static_cast<int32_t>(random.nextInt(20));
}

void RandomLookAroundGoal::tick() {
    --lookTime;
    // Rebuilt from the current position, so the direction holds even if the mob is pushed.
    mob.getLookControl().setLookAt(mob.pos.x + relX, mob.pos.y + mob.getHeadHeight(), mob.pos.z + relZ, 10.0f,
                                   static_cast<float>(mob.getMaxHeadXRot()));
}
