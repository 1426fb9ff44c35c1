/*
 * Turns a mob's head toward a nearby entity for a limited time. canUse rolls against probability
 * and stores what it finds in lookAt; start draws the time, tick turns the head and counts down,
 * and canContinueToUse ends the goal on time, distance, death or a lost entity. LookAtMobGoal
 * swaps the search and InteractGoal the control flags; both keep the rest of the cycle.
 */
#include "world/entity/ai/goal/LookAtPlayerGoal.h"

#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

LookAtPlayerGoal::LookAtPlayerGoal(Mob& mob, float lookDistance, float probability)
    : mob(mob), lookDistance(lookDistance), probability(probability) {
    setRequiredControlFlags(kFlagLook);
}

bool LookAtPlayerGoal::canUse() {
    if (mob.level->random.nextFloat() >= probability) {
        return false;
    }
    Player* player =
        mob.level->getNearestPlayer(mob.getDimensionId(), mob.pos.x, mob.pos.y, mob.pos.z, lookDistance);
    // Set even when null, so a failed search leaves no earlier player behind.
    lookAt.set(player);
    return player != nullptr;
}

bool LookAtPlayerGoal::canContinueToUse() {
    Entity* entity = lookAt.lock();
    if (entity == nullptr || !entity->isAlive()) {
        return false;
    }
    if (mob.pos.distanceToSqr(entity->pos) > lookDistance * lookDistance) {
        return false;
    }
    return lookTime > 0;
}

void LookAtPlayerGoal::start() {
    lookTime = 40 + static_cast<int32_t>(mob.level->random.nextInt(40));
}

void LookAtPlayerGoal::stop() {
    lookAt.set(nullptr);
}

void LookAtPlayerGoal::tick() {
    if (Entity* entity = lookAt.lock()) {
        mob.getLookControl().setLookAt(*entity, 10.0f, static_cast<float>(mob.getMaxHeadXRot()));
    }
    --lookTime;
}

LookAtMobGoal::LookAtMobGoal(Mob& mob, float lookDistance, EntityType type, float probability)
    : LookAtPlayerGoal(mob, lookDistance, probability), type(type) {}

bool LookAtMobGoal::canUse() {
    // The base makes its own roll, so it has to be called before the one below. Two rolls at 0.02
    // would leave players a chance of only 0.0004.
    if (type == kEntityTypePlayer) {
        return LookAtPlayerGoal::canUse();
    }
    if (mob.level->random.nextFloat() >= probability || mob.region == nullptr) {
        return false;
    }
    // The mob never watches itself.
    Entity* nearest = mob.region->getNearestEntityOfType(&mob, mob.pos, lookDistance, type);
    lookAt.set(nearest);
    return nearest != nullptr;
}

InteractGoal::InteractGoal(Mob& mob, float lookDistance, EntityType type, float probability)
    : LookAtMobGoal(mob, lookDistance, type, probability) {
    // This replaces the flags set by the base constructor instead of adding to them, so kFlagLook
    // must be named again.
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

void InteractGoal::appendDebugInfo(std::string& out) {
    out += "Interact[ ";
    out += EntityFactory::getEntityTypeName(type);
    out += " ]";
}
