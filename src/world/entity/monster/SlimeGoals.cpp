/*
 * Steers a slime by feeding its SlimeMoveControl instead of a path. Two goals claim the look flag
 * and set the direction, towards a target or at random; the other two claim move and jump and ask
 * for forward movement, in liquid or anywhere. A hop ahead thus takes one goal of each pair.
 */
#include "world/entity/monster/SlimeGoals.h"

#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/monster/Slime.h"
#include "world/entity/monster/SlimeMoveControl.h"

SlimeFloatGoal::SlimeFloatGoal(Slime& slime) : slime(slime) {
    setRequiredControlFlags(kFlagMove | kFlagJump);
}

bool SlimeFloatGoal::canUse() {
    return slime.isInWater() || slime.isInLava();
}

void SlimeFloatGoal::tick() {
    if (slime.random.nextFloat() < 0.8f) {
        slime.getJumpControl().jump();
    }
    slime.getSlimeMoveControl().setWantedMovement(1.2f);
}

SlimeAttackGoal::SlimeAttackGoal(Slime& slime) : slime(slime) {
    setRequiredControlFlags(kFlagLook);
}

bool SlimeAttackGoal::canUse() {
    Mob* target = slime.getTarget();
    return target != nullptr && target->isAlive();
}

bool SlimeAttackGoal::canContinueToUse() {
    Mob* target = slime.getTarget();
    // The countdown stands last, so it runs only while the target lives. canUse ignores the timer,
    // and start refills it when the goal is taken up again.
    return target != nullptr && target->isAlive() && --timer > 0;
}

void SlimeAttackGoal::tick() {
    if (Mob* target = slime.getTarget()) {
        slime.lookAt(*target, 10.0f, 10.0f);
    }
    // Comes after lookAt, so that the yaw passed on is the one it left.
    slime.getSlimeMoveControl().setDirection(slime.yRot, slime.canDamagePlayer());
}

SlimeRandomDirectionGoal::SlimeRandomDirectionGoal(Slime& slime) : slime(slime) {
    setRequiredControlFlags(kFlagLook);
}

bool SlimeRandomDirectionGoal::canUse() {
    return slime.getTarget() == nullptr && (slime.onGround || slime.isInWater() || slime.isInLava());
}

void SlimeRandomDirectionGoal::tick() {
    // The timer starts at 0, so the first tick draws a direction at once.
    if (--timer <= 0) {
        timer = 40 + static_cast<int32_t>(slime.random._genRandInt32() % 60u);
        chosenYaw = static_cast<float>(slime.random._genRandInt32() % 360u);
    }
    // Passing false also clears the aggression an earlier attack left in the control.
    slime.getSlimeMoveControl().setDirection(chosenYaw, false);
}

SlimeKeepOnJumpingGoal::SlimeKeepOnJumpingGoal(Slime& slime) : slime(slime) {
    setRequiredControlFlags(kFlagMove | kFlagJump);
}

void SlimeKeepOnJumpingGoal::tick() {
    // Repeated each tick, because the control drops the request once it has served it.
    slime.getSlimeMoveControl().setWantedMovement(1.0f);
}
