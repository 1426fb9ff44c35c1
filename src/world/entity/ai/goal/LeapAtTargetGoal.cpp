/*
 * Launches the mob at its target with a single push given in start; nothing here steers it
 * afterwards. canUse stores the target for start, and canContinueToUse waits for the landing.
 */
#include "world/entity/ai/goal/LeapAtTargetGoal.h"

#include "world/entity/Mob.h"

#include <cmath>

LeapAtTargetGoal::LeapAtTargetGoal(Mob& mob, float yMotion) : mob(mob), yMotion(yMotion) {
    setRequiredControlFlags(kFlagMove | kFlagJump);
}

bool LeapAtTargetGoal::canUse() {
    Mob* wanted = mob.getTarget();
    if (wanted == nullptr) {
        return false;
    }
    const float distance = mob.pos.distanceToSqr(wanted->pos);
    // The one-in-five roll comes last, so it is drawn only when range and footing fit.
    if (distance < 4.0f || distance > 16.0f || !mob.onGround || mob.random.nextInt(5) != 0) {
        return false;
    }
    target.set(wanted);
    return true;
}

bool LeapAtTargetGoal::canContinueToUse() {
    return !mob.onGround;
}

void LeapAtTargetGoal::start() {
    Mob* at = target.lock();
    if (at == nullptr) {
        return;
    }
    const float dx = at->pos.x - mob.pos.x;
    const float dz = at->pos.z - mob.pos.z;
    const float h = std::sqrt(dx * dx + dz * dz);
    // Straight above or below: no horizontal push.
    const float pushX = h > 0.0f ? dx / h * 0.5f * 0.8f : 0.0f;
    const float pushZ = h > 0.0f ? dz / h * 0.5f * 0.8f : 0.0f;
    // With dx 3 and dz 0, pushX is 0.4, and an old motion.x of 0.1 becomes 0.1 + 0.4 + 0.02 =
    // 0.52.
    mob.motion.x += pushX + mob.motion.x * 0.2f;
    mob.motion.z += pushZ + mob.motion.z * 0.2f;
    mob.motion.y = yMotion;
}
