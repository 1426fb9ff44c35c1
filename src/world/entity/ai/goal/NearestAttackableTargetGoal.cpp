/*
 * Looks for something to attack and hands it to the mob as its target. canUse searches and keeps
 * the result in found, and start locks that pointer and passes it to setTarget, so no raw pointer
 * is kept between the two calls. The subclass for tamable animals puts one test in front of the
 * same search.
 */
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/entity/animal/TamableAnimal.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

NearestAttackableTargetGoal::NearestAttackableTargetGoal(PathfinderMob& mob, EntityType targetType,
                                                         float withinDistance, int32_t randomInterval,
                                                         bool mustSee)
    : TargetGoal(mob, withinDistance, mustSee), targetType(targetType), randomInterval(randomInterval) {
    setRequiredControlFlags(kFlagMove);
}

bool NearestAttackableTargetGoal::canUse() {
    // An interval of 10 lets about one call in 10 through; zero or less skips the draw and
    // searches on every call.
    if (randomInterval > 0 && mob.random.nextInt(static_cast<uint32_t>(randomInterval)) != 0) {
        return false;
    }
    const float distance = getFollowDistance();
    Mob* candidate = nullptr;
    if (targetType == kEntityTypeNone || targetType == kEntityTypePlayer) {
        candidate = mob.level->getNearestAttackablePlayer(mob.getDimensionId(), mob.pos.x, mob.pos.y,
                                                          mob.pos.z, distance);
    } else if (mob.region != nullptr) {
        candidate =
            dynamic_cast<Mob*>(mob.region->getNearestEntityOfType(&mob, mob.pos, distance, targetType));
    }
    // The candidate is null here when nothing was found, the region is missing or the entity is
    // not a Mob, so _canAttack is handed null too.
    if (!_canAttack(candidate)) {
        return false;
    }
    found.set(candidate);
    return true;
}

void NearestAttackableTargetGoal::start() {
    mob.setTarget(found.lock());
}

NonTameRandomTargetGoal::NonTameRandomTargetGoal(TamableAnimal& animal, EntityType targetType,
                                                 float withinDistance, int32_t randomInterval, bool mustSee)
    : NearestAttackableTargetGoal(animal, targetType, withinDistance, randomInterval, mustSee),
      animal(animal) {}

bool NonTameRandomTargetGoal::canUse() {
    // Tested first, so a tame animal makes neither the random draw nor the search.
    return !animal.isTame() && NearestAttackableTargetGoal::canUse();
}
