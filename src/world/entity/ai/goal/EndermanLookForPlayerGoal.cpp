/*
 * Works in two phases, told apart by whether pendingTarget is set. In the first, canContinueToUse
 * checks the stare and turns the enderman to the player while tick counts aggroTime down. When
 * that runs out, tick makes the player the target and clears pendingTarget, which hands the
 * continue check to TargetGoal. stop takes back the scream, the speed boost and the target.
 */
#include "world/entity/ai/goal/EndermanLookForPlayerGoal.h"

#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/monster/EnderMan.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"

namespace {

// The range of canUse's own search; the base class is given kWithin instead.
constexpr float kSearchRange = 64.0f;
constexpr float kWithin = 32.0f;
constexpr int32_t kRandomInterval = 10;
// NearestAttackableTargetGoal reads 1 as the player type.
constexpr EntityType kAnyPlayer = 1;
constexpr float kTooCloseSqr = 16.0f;
constexpr float kTooFarSqr = 256.0f;

} // namespace

EndermanLookForPlayerGoal::EndermanLookForPlayerGoal(EnderMan& enderman)
    : NearestAttackableTargetGoal(enderman, kAnyPlayer, kWithin, kRandomInterval, true), enderman(enderman) {}

bool EndermanLookForPlayerGoal::canUse() {
    Player* nearest = enderman.level->getNearestPlayer(enderman.getDimensionId(), enderman.pos.x,
                                                       enderman.pos.y, enderman.pos.z, kSearchRange);
    // The stare is not tested here; canContinueToUse does that on its first pass.
    if (!_canAttack(nearest)) {
        return false;
    }
    pendingTarget.set(nearest);
    return true;
}

bool EndermanLookForPlayerGoal::canContinueToUse() {
    Player* pending = pendingTarget.lock();
    if (pending == nullptr) {
        return TargetGoal::canContinueToUse();
    }
    // The stare is required only while the enderman is not aggressive. Passing once sets the flag,
    // so the player may look away afterwards.
    if (!enderman.aggressive && !enderman.isLookedAtBy(*pending)) {
        return false;
    }
    enderman.aggressive = true;
    enderman.lookAt(*pending, 10.0f, 10.0f);
    return true;
}

void EndermanLookForPlayerGoal::start() {
    aggroTime = kAggroTicks;
    teleportTime = 0;
}

void EndermanLookForPlayerGoal::stop() {
    pendingTarget.set(nullptr);
    enderman.setScreaming(false);
    // stop may also come in the first phase, before tick has added the boost.
    if (enderman.hasAttribute(SharedAttributes::movementSpeed)) {
        enderman.getAttribute(SharedAttributes::movementSpeed).removeModifier(EnderMan::attackingSpeedBoost);
    }
    mob.setTarget(nullptr);
}

void EndermanLookForPlayerGoal::tick() {
    if (Player* pending = pendingTarget.lock()) {
        // From 5, four ticks return here and the fifth reaches 0 and goes on.
        if (--aggroTime > 0) {
            return;
        }
        found.set(pending);
        pendingTarget.set(nullptr);
        mob.setTarget(pending);
        enderman.playSound("mob.endermen.stare", 1.0f, 1.0f);
        enderman.setScreaming(true);
        if (enderman.hasAttribute(SharedAttributes::movementSpeed)) {
            enderman.getAttribute(SharedAttributes::movementSpeed).addModifier(EnderMan::attackingSpeedBoost);
        }
        return;
    }
    Mob* target = found.lock();
    if (target == nullptr) {
        return;
    }
    auto* player = target->getEntityTypeId() == kEntityTypePlayer ? dynamic_cast<Player*>(target) : nullptr;
    if (player != nullptr && enderman.isLookedAtBy(*player)) {
        if (enderman.pos.distanceToSqr(player->pos) < kTooCloseSqr) {
            enderman.teleportRandomly();
        }
        // A stare restarts the wait at any distance, not just within 4.
        teleportTime = 0;
    } else if (enderman.pos.distanceToSqr(target->pos) > kTooFarSqr) {
        // The old value is compared: counting from 0, thirty ticks pass and the 31st tries the
        // teleport. A failed try leaves the count high, so the next far tick tries again.
        if (teleportTime++ >= kTeleportDelay && enderman.teleportTowards(*target)) {
            teleportTime = 0;
        }
    }
}
