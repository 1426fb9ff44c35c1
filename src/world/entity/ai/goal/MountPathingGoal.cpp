/*
 * Steers a mount by its rider's target: canUse copies that target into a temporary pointer and
 * asks the navigation for a path, then tick turns the mount's head and renews the path on a
 * countdown. The rider is looked up again in both canUse and canContinueToUse, so losing the rider
 * ends the goal. The distances compared here are squared.
 */
#include "world/entity/ai/goal/MountPathingGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/level/Level.h"

MountPathingGoal::MountPathingGoal(PathfinderMob& mount, float speed, float extraReach, bool trackTarget)
    : mount(mount), speed(speed), extraReachSqr(extraReach * extraReach), trackTarget(trackTarget) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

Mob* MountPathingGoal::_rider() const {
    if (mount.riders.empty() || !mount.riders.front()->isType(kEntityTypeMob)) {
        return nullptr;
    }
    return dynamic_cast<Mob*>(mount.riders.front());
}

bool MountPathingGoal::canUse() {
    Mob* rider = _rider();
    if (rider == nullptr) {
        return false;
    }
    Mob* wanted = rider->getTarget();
    if (wanted == nullptr) {
        return false;
    }
    target.set(wanted);
    delay = 4 + static_cast<int32_t>(mount.level->random.nextInt(7));
    return mount.getNavigation().moveTo(*wanted, speed);
}

bool MountPathingGoal::canContinueToUse() {
    Mob* rider = _rider();
    // The rider must still have some target, but it need not be the one kept here; the chase stays
    // with the mob taken in canUse.
    if (rider == nullptr || rider->getTarget() == nullptr) {
        return false;
    }
    Mob* kept = target.lock();
    if (kept == nullptr || !kept->isAlive()) {
        return false;
    }
    return trackTarget || !mount.getNavigation().isDone();
}

void MountPathingGoal::start() {
    // Zero lets the first tick that gets past the sight test re-path without waiting.
    delay = 0;
}

void MountPathingGoal::stop() {
    target.set(nullptr);
    mount.getNavigation().stop();
}

float MountPathingGoal::getAttackReachSqr(Entity& other) {
    const float reach = mount.bbWidth * 2.0f;
    // For a mount 1.0 wide, a target 0.6 wide and an extra reach of 2, this is 4 + 0.6 + 4 = 8.6.
    return reach * reach + other.bbWidth + extraReachSqr;
}

void MountPathingGoal::tick() {
    Mob* kept = target.lock();
    if (kept == nullptr) {
        return;
    }
    mount.getLookControl().setLookAt(*kept, 30.0f, 30.0f);
    // Without trackTarget, an unseen target also freezes the countdown, as the return comes before
    // it.
    if (!trackTarget && !mount.getSensing().canSee(*kept)) {
        return;
    }
    if (--delay > 0) {
        return;
    }
    delay = 4 + static_cast<int32_t>(mount.level->random.nextInt(7));
    const float distance = mount.pos.distanceToSqr(Vec3(kept->pos.x, kept->bb.min.y, kept->pos.z));
    if (distance >= getAttackReachSqr(*kept)) {
        mount.getNavigation().moveTo(*kept, speed);
    }
}
