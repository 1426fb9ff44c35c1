/*
 * Chases the mob's target at a pace set by distance and strikes when close. canUse stores the
 * target, tick looks, paths and strikes, and canContinueToUse calls canUse again once the path is
 * done, which can swap in a new target. Distances are squared: 225 is 15 blocks and 16 is 4.
 */
#include "world/entity/ai/goal/OcelotAttackGoal.h"

#include "world/entity/Mob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"

#include <algorithm>

namespace {

constexpr float kGiveUpDistanceSqr = 225.0f;
constexpr float kSprintDistanceSqr = 16.0f;
constexpr float kSprintSpeed = 1.33f;
constexpr float kSneakSpeed = 0.6f;
constexpr float kWalkSpeed = 0.8f;

} // namespace

OcelotAttackGoal::OcelotAttackGoal(Mob& mob) : mob(mob) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool OcelotAttackGoal::canUse() {
    Mob* wanted = mob.getTarget();
    target.set(wanted);
    return wanted != nullptr;
}

bool OcelotAttackGoal::canContinueToUse() {
    Mob* kept = target.lock();
    if (kept == nullptr || !kept->isAlive()) {
        return false;
    }
    if (mob.pos.distanceToSqr(kept->pos) > kGiveUpDistanceSqr) {
        return false;
    }
    return !mob.getNavigation().isDone() || canUse();
}

void OcelotAttackGoal::stop() {
    target.set(nullptr);
    mob.getNavigation().stop();
}

void OcelotAttackGoal::tick() {
    Mob* kept = target.lock();
    if (kept == nullptr) {
        return;
    }
    mob.getLookControl().setLookAt(*kept, 30.0f, 30.0f);
    const float distance = mob.pos.distanceToSqr(Vec3(kept->pos.x, kept->bb.min.y, kept->pos.z));
    const float reach = mob.bbWidth * 2.0f * (mob.bbWidth * 2.0f);
    float speed = kWalkSpeed;
    // For a mob 0.6 wide, reach is 1.2 * 1.2 = 1.44. A distance of 9 then sprints, while 100
    // sneaks and so does 1, since the second branch also takes distances within reach.
    if (distance > reach && distance < kSprintDistanceSqr) {
        speed = kSprintSpeed;
    } else if (distance < kGiveUpDistanceSqr) {
        speed = kSneakSpeed;
    }
    mob.getNavigation().moveTo(*kept, speed);
    // Counted down before the test, so after a strike sets 20 the next can come 20 ticks later.
    attackTime = std::max(attackTime - 1, 0);
    if (distance <= reach && attackTime == 0) {
        attackTime = 20;
        mob.doHurtTarget(*kept);
    }
}
