/*
 * Makes the mob that last hurt the owner the animal's target. canUse screens it and keeps it in
 * chosen, start hands it over, and the inherited TargetGoal checks decide when the chase ends.
 */
#include "world/entity/ai/goal/OwnerHurtByTargetGoal.h"

#include "world/entity/animal/TamableAnimal.h"
#include "world/entity/player/Player.h"

OwnerHurtByTargetGoal::OwnerHurtByTargetGoal(TamableAnimal& animal)
    : TargetGoal(animal, 16.0f, true), animal(animal) {
    setRequiredControlFlags(kFlagMove);
}

bool OwnerHurtByTargetGoal::canUse() {
    if (!animal.isTame() || animal.getTarget() != nullptr || animal.isSitting()) {
        return false;
    }
    Player* owner = animal.getOwner();
    if (owner == nullptr) {
        return false;
    }
    Mob* attacker = owner->getLastHurtByMob();
    if (!_canAttack(attacker)) {
        return false;
    }
    chosen.set(attacker);
    return true;
}

void OwnerHurtByTargetGoal::start() {
    animal.setTarget(chosen.lock());
    // Reach and sight counters start afresh, so nothing gathered before this chase counts against
    // the new target.
    reachCache = kReachUnknown;
    reachCacheTime = 0;
    unseenTicks = 0;
}
