/*
 * Picks the golem's target from what its village reports: canUse leaves its choice in `candidate`,
 * and start makes that the golem's target.
 */
#include "world/entity/ai/goal/DefendVillageTargetGoal.h"

#include "world/entity/ai/village/Villages.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/player/Player.h"

#include <memory>

DefendVillageTargetGoal::DefendVillageTargetGoal(IronGolem& golem)
    : TargetGoal(golem, 16.0f, false, true), golem(golem) {
    setRequiredControlFlags(kFlagMove);
}

bool DefendVillageTargetGoal::canUse() {
    const std::shared_ptr<Village> village = golem.village.lock();
    if (village == nullptr) {
        return false;
    }
    Mob* aggressor = village->getClosestAggressor(golem);
    if (_canAttack(aggressor)) {
        candidate.set(aggressor);
        return true;
    }
    // Reached only when no aggressor will do; on average 1 such call in 20 goes on to look for a
    // player.
    if (golem.random.nextInt(20) != 0) {
        return false;
    }
    Mob* player = village->getClosestBadStandingPlayer(golem);
    if (!_canAttack(player)) {
        return false;
    }
    candidate.set(player);
    return true;
}

void DefendVillageTargetGoal::start() {
    golem.setTarget(candidate.lock());
    // Clears what the base class noted about an earlier target, so that none of it is applied to
    // the new one.
    reachCache = kReachUnknown;
    reachCacheTime = 0;
    unseenTicks = 0;
}
