/*
 * Lets the animal join a fight its owner began. canUse compares the owner's strike stamp with the
 * last one acted on and screens the struck mob, then start makes it the target.
 */
#include "world/entity/ai/goal/OwnerHurtTargetGoal.h"

#include "world/entity/animal/TamableAnimal.h"
#include "world/entity/player/Player.h"

OwnerHurtTargetGoal::OwnerHurtTargetGoal(TamableAnimal& animal)
    : TargetGoal(animal, 16.0f, true), animal(animal) {
    setRequiredControlFlags(kFlagMove);
}

bool OwnerHurtTargetGoal::canUse() {
    if (!animal.isTame() || animal.getTarget() != nullptr || animal.isSitting()) {
        return false;
    }
    Player* owner = animal.getOwner();
    if (owner == nullptr) {
        return false;
    }
    const int32_t stamp = owner->lastHurtMobTimestamp;
    if (stamp == timestamp) {
        return false;
    }
    auto* struck = dynamic_cast<Mob*>(owner->getLastHurtMob());
    if (!_canAttack(struck)) {
        return false;
    }
    chosen.set(struck);
    // Stored only once the mob has passed _canAttack, so a strike refused now is judged again on
    // the next check.
    timestamp = stamp;
    return true;
}

void OwnerHurtTargetGoal::start() {
    animal.setTarget(chosen.lock());
    reachCache = kReachUnknown;
    reachCacheTime = 0;
    unseenTicks = 0;
}
