/*
 * Chases the mob's target and strikes when close. canUse builds the path and start hands it to the
 * navigation; from then on tick turns the head, renews the path and runs the attack countdown
 * apart from the movement. The target is locked again on each use, and tick does nothing once that
 * gives null.
 */
#include "world/entity/ai/goal/MeleeAttackGoal.h"

#include "Core/Math/TilePos.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/level/Level.h"

#include <algorithm>
#include <utility>

MeleeAttackGoal::MeleeAttackGoal(PathfinderMob& mob, float speed, bool trackTarget)
    : mob(mob), speed(speed), trackTarget(trackTarget) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool MeleeAttackGoal::canUse() {
    Mob* wanted = mob.getTarget();
    if (wanted == nullptr || !wanted->isAlive()) {
        return false;
    }
    target.set(wanted);
    // A riding mob needs no path of its own to start.
    if (mob.riding != nullptr) {
        return true;
    }
    path = mob.getNavigation().createPath(*wanted);
    return path != nullptr;
}

bool MeleeAttackGoal::canContinueToUse() {
    if (mob.getTarget() == nullptr) {
        return false;
    }
    Mob* kept = target.lock();
    if (kept == nullptr || !kept->isAlive()) {
        return false;
    }
    if (mob.riding != nullptr) {
        return true;
    }
    if (trackTarget) {
        return mob.isWithinRestriction(TilePos(kept->pos));
    }
    return !mob.getNavigation().isDone();
}

void MeleeAttackGoal::start() {
    mob.getNavigation().moveTo(std::move(path), speed);
    delay = 0;
}

void MeleeAttackGoal::stop() {
    target.set(nullptr);
    mob.getNavigation().stop();
}

float MeleeAttackGoal::getAttackReachSqr(Entity& other) {
    // With both widths at 0.6, 1.2 squared is 1.44, plus 0.6 gives 2.04, a reach of about 1.43
    // blocks.
    const float reach = mob.bbWidth * 2.0f;
    return reach * reach + other.bbWidth;
}

void MeleeAttackGoal::tick() {
    Mob* kept = target.lock();
    if (kept == nullptr) {
        return;
    }
    mob.getLookControl().setLookAt(*kept, 30.0f, 30.0f);
    const float distance = mob.pos.distanceToSqr(Vec3(kept->pos.x, kept->bb.min.y, kept->pos.z));
    const float reach = getAttackReachSqr(*kept);
    --delay;
    if ((trackTarget || mob.getSensing().canSee(*kept)) && (mob.riding == nullptr || delay <= 0)) {
        const Vec3 last(lastTargetX, lastTargetY, lastTargetZ);
        // All three at 0 stands for no position stored yet. After that a new path needs a move of
        // at least one block or the 5 percent roll.
        if ((lastTargetX == 0.0f && lastTargetY == 0.0f && lastTargetZ == 0.0f) ||
            kept->pos.distanceToSqr(last) >= 1.0f || mob.random.nextFloat() < 0.05f) {
            lastTargetX = kept->pos.x;
            lastTargetY = kept->bb.min.y;
            lastTargetZ = kept->pos.z;
            delay = 4 + static_cast<int32_t>(mob.level->random.nextInt(7));
            // At 20 blocks (400 > 256) the delay comes to 9 to 15, or 24 to 30 if moveTo fails.
            if (distance > 1024.0f) {
                delay += 10;
            } else if (distance > 256.0f) {
                delay += 5;
            }
            if (!mob.getNavigation().moveTo(*kept, speed)) {
                delay += 15;
            }
        }
    }
    // Held at 0 so that the test below can match. The field begins at 20 and start does not reset
    // it, so the first blow comes on the 20th tick at the earliest, and a restarted goal carries
    // on the old count.
    attackTime = std::max(attackTime - 1, 0);
    if (distance <= reach && attackTime == 0) {
        attackTime = kAttackInterval;
        if (mob.getCarriedItem() != nullptr) {
            mob.swing();
        }
        mob.doHurtTarget(*kept);
    }
}
