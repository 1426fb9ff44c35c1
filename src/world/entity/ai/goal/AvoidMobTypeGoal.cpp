/*
 * Chooses both a threat and a way out in canUse, which keeps the entity in `toAvoid` and a
 * finished route in `path`. start hands that route to the navigation, so it has to follow a canUse
 * that returned true. From then on the navigation decides how long the goal lasts, while tick just
 * switches the speed by the distance to the threat.
 */
#include "world/entity/ai/goal/AvoidMobTypeGoal.h"

#include "Core/Math/Mth.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/entity/animal/TamableAnimal.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <utility>

namespace {

constexpr EntityType kTamableMask = 0x5700;
constexpr float kSprintDistanceSqr = 49.0f;

} // namespace

AvoidMobTypeGoal::AvoidMobTypeGoal(PathfinderMob& mob, EntityType type, float maxDist, float walkSpeed,
                                   float sprintSpeed)
    : mob(mob), navigation(mob.getNavigation()), type(type), maxDist(maxDist), walkSpeed(walkSpeed),
      sprintSpeed(sprintSpeed) {
    setRequiredControlFlags(kFlagMove);
}

bool AvoidMobTypeGoal::canUse() {
    if (type == kEntityTypePlayer) {
        // All bits of the mask must be set, so a type sharing just some of them skips the tame
        // check.
        if ((mob.getEntityTypeId() & kTamableMask) == kTamableMask) {
            auto* tamable = dynamic_cast<TamableAnimal*>(&mob);
            if (tamable != nullptr && tamable->isTame()) {
                return false;
            }
        }
        toAvoid.set(
            mob.level->getNearestPlayer(mob.getDimensionId(), mob.pos.x, mob.pos.y, mob.pos.z, maxDist));
    } else if (mob.region != nullptr) {
        toAvoid.set(mob.region->getNearestEntityOfType(&mob, mob.pos, maxDist, type));
    } else {
        toAvoid.set(nullptr);
    }
    Entity* entity = toAvoid.lock();
    if (entity == nullptr) {
        return false;
    }
    Vec3 flight;
    if (!RandomTargetPos::getPosAway(flight, mob, entity->pos)) {
        return false;
    }
    // The random spot may still lie nearer to the threat than the mob does: 5 tiles against 6
    // compares 25 < 36 and is refused.
    if (flight.distanceToSqr(entity->pos) < mob.pos.distanceToSqr(entity->pos)) {
        return false;
    }
    path = navigation.createPath(flight.x, flight.y, flight.z);
    // A path that stops short of the chosen column is refused, since its real end was not compared
    // with the threat. Height is left out of the test.
    return path != nullptr && path->getSize() > 0 && path->last().x == Mth::floorToInt(flight.x) &&
           path->last().z == Mth::floorToInt(flight.z);
}

bool AvoidMobTypeGoal::canContinueToUse() {
    return !navigation.isDone();
}

void AvoidMobTypeGoal::start() {
    navigation.moveTo(std::move(path), walkSpeed);
}

void AvoidMobTypeGoal::stop() {
    toAvoid.set(nullptr);
}

void AvoidMobTypeGoal::tick() {
    // Without an entity the speed set last stays in force.
    if (Entity* entity = toAvoid.lock()) {
        navigation.setSpeed(mob.pos.distanceToSqr(entity->pos) < kSprintDistanceSqr ? sprintSpeed
                                                                                    : walkSpeed);
    }
}
