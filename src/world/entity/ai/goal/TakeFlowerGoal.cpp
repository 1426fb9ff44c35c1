/*
 * Lets a child fetch the flower an iron golem holds out. canUse finds an offering golem and stores
 * its id, start draws the moment to go, and tick watches the golem, sets off at that moment and
 * signals the withdrawal on arrival. The golem is looked up by id on each call, so one that has
 * gone away ends the goal.
 */
#include "world/entity/ai/goal/TakeFlowerGoal.h"

#include "util/Random.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/npc/Villager.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

TakeFlowerGoal::TakeFlowerGoal(Villager& villager) : villager(villager) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool TakeFlowerGoal::canUse() {
    if (villager.getAge() >= 0 || villager.region == nullptr || villager.region->dimension->skyDarken >= 4) {
        return false;
    }
    for (Entity* entity :
         villager.region->getEntitiesOfType(IronGolem::kType, villager.bb.grow(Vec3(6.0f, 2.0f, 6.0f)))) {
        auto* guard = static_cast<IronGolem*>(entity);
        if (guard->flowerOfferTicks > 0) {
            golem = guard->getOrCreateUniqueID();
            return true;
        }
    }
    return false;
}

bool TakeFlowerGoal::canContinueToUse() {
    const IronGolem* guard = _golem();
    return guard != nullptr && guard->flowerOfferTicks > 0;
}

void TakeFlowerGoal::start() {
    // Gives 0 to 319, which tick compares with the golem's offer counter.
    pickupTick = static_cast<int32_t>(villager.random._genRandInt32() % 320u);
    takeFlower = false;
    // The golem's path is stopped as well, so that it does not walk on as the child waits.
    if (IronGolem* guard = _golem()) {
        guard->getNavigation().stop();
    }
}

void TakeFlowerGoal::stop() {
    villager.getNavigation().stop();
    golem = -1;
}

void TakeFlowerGoal::tick() {
    IronGolem* guard = _golem();
    if (guard == nullptr) {
        return;
    }
    villager.getLookControl().setLookAt(*guard, 30.0f, 30.0f);
    // The counter has to equal the drawn value exactly; takeFlower then remembers the decision for
    // later ticks.
    if (guard->flowerOfferTicks == pickupTick) {
        villager.getNavigation().moveTo(*guard, 0.5f);
        takeFlower = true;
    }
    // Within 2 tiles, as the distance is squared. The event is sent for the golem, not for the
    // child.
    if (takeFlower && villager.pos.distanceToSqr(guard->pos) < 4.0f) {
        villager.level->broadcastEntityEvent(*guard, kEntityEventWithdraw);
        villager.getNavigation().stop();
    }
}

IronGolem* TakeFlowerGoal::_golem() const {
    if (golem == -1 || villager.region == nullptr) {
        return nullptr;
    }
    Entity* found = villager.region->dimension->getEntity(golem, false);
    // The type is checked first because static_cast would not notice an entity of another kind.
    return found != nullptr && found->getEntityTypeId() == IronGolem::kType ? static_cast<IronGolem*>(found)
                                                                            : nullptr;
}
