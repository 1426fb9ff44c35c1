/*
 * Makes a mob approach its target, face it and shoot at it at intervals. canUse stores the mob's
 * current target, and each later step locks it again because it may be gone by then. tick runs the
 * approach, the look and the countdown before it decides to fire. stop clears only the target, so
 * seeTime and attackTime carry over into the next use.
 */
#include "world/entity/ai/goal/ArrowAttackGoal.h"

#include "world/entity/Mob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/projectile/Arrow.h"
#include "world/entity/projectile/Snowball.h"
#include "world/level/Level.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The square of a range of 10, as distances are compared squared.
constexpr float kRangeSqr = 100.0f;
constexpr int32_t kSeeTimeToStand = 20;

} // namespace

ArrowAttackGoal::ArrowAttackGoal(Mob& mob, float speed, int32_t projectileKind, int32_t attackInterval)
    : mob(mob), speed(speed), projectileKind(projectileKind), attackInterval(attackInterval) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool ArrowAttackGoal::canUse() {
    Mob* wanted = mob.getTarget();
    if (wanted == nullptr) {
        return false;
    }
    target.set(wanted);
    return true;
}

bool ArrowAttackGoal::canContinueToUse() {
    // canUse also switches to a new target of the mob. If the mob has none, the goal goes on with
    // the stored one until the path ends.
    return target.lock() != nullptr && (canUse() || !mob.getNavigation().isDone());
}

void ArrowAttackGoal::stop() {
    target.set(nullptr);
}

void ArrowAttackGoal::tick() {
    Mob* at = target.lock();
    if (at == nullptr) {
        return;
    }
    const float distance = mob.pos.distanceToSqr(Vec3(at->pos.x, at->bb.min.y, at->pos.z));
    const bool seen = mob.getSensing().canSee(*at);
    // Counts unbroken sight: one tick without it starts again from 0, and the mob walks until 20
    // is reached.
    seeTime = seen ? seeTime + 1 : 0;
    if (distance > kRangeSqr || seeTime < kSeeTimeToStand) {
        mob.getNavigation().moveTo(*at, speed);
    } else {
        mob.getNavigation().stop();
    }
    mob.getLookControl().setLookAt(*at, 30.0f, 30.0f);
    // Lowered before the test, so an interval of 60 puts 60 ticks between shots. It waits at 0
    // while the target is hidden or too far, and then fires at the first chance, even while still
    // walking.
    attackTime = std::max(attackTime - 1, 0);
    if (attackTime == 0 && distance <= kRangeSqr && seen) {
        _fire(*at);
        attackTime = attackInterval;
    }
}

// A projectileKind other than the two here launches nothing, though tick still restarts the
// interval.
void ArrowAttackGoal::_fire(Mob& at) {
    Level& level = *mob.level;
    if (projectileKind == kArrow) {
        level.playSound(mob, "random.bow", 1.0f, 1.0f / (level.random.nextFloat() * 0.4f + 0.8f));
        level.addEntity(std::make_unique<Arrow>(mob, at, 1.6f, 4.0f));
    } else if (projectileKind == kSnowball) {
        auto snowball = std::make_unique<Snowball>(mob);
        snowball->rendererId = 30;
        snowball->shootFromRotation();
        const float dx = at.pos.x - mob.pos.x;
        const float dz = at.pos.z - mob.pos.z;
        const float dy = at.pos.y + at.getHeadHeight() - 1.1f - snowball->pos.y;
        // Aims higher with distance to make up for the drop: at 10 away horizontally the aim rises
        // by 2.
        snowball->shoot(dx, dy + std::sqrt(dx * dx + dz * dz) * 0.2f, dz, 1.6f, 12.0f);
        level.playSound(mob, "random.bow", 1.0f, 1.0f / (level.random.nextFloat() * 0.4f + 0.8f));
        level.addEntity(std::move(snowball));
    }
}
