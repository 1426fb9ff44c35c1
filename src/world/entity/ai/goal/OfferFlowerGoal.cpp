/*
 * Has a golem look at a nearby villager for a fixed time, with one event broadcast at the start
 * and another at the end. The villager is kept as an id and looked up at each use, so no pointer
 * to it is held between ticks.
 */
#include "world/entity/ai/goal/OfferFlowerGoal.h"

#include "util/Random.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/npc/Villager.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

OfferFlowerGoal::OfferFlowerGoal(IronGolem& golem) : golem(golem) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool OfferFlowerGoal::canUse() {
    // The null test must come first, as the next one reads through the region. The villager search
    // below runs only after the rare draw succeeds.
    if (golem.region == nullptr || golem.region->dimension->skyDarken >= 4 ||
        golem.random._genRandInt32() % 8000u != 0) {
        return false;
    }
    Entity* nearest = golem.region->getNearestVillager(golem, golem.bb.grow(Vec3(6.0f, 2.0f, 6.0f)));
    villager = nearest != nullptr ? nearest->getOrCreateUniqueID() : -1;
    return nearest != nullptr;
}

bool OfferFlowerGoal::canContinueToUse() {
    return _villager() != nullptr && offerTime > 0;
}

void OfferFlowerGoal::start() {
    offerTime = kOfferTime;
    golem.level->broadcastEntityEvent(golem, kEntityEventOffer);
}

void OfferFlowerGoal::stop() {
    // Sent however the offer ended, whether its time ran out or the villager could no longer be
    // found.
    golem.level->broadcastEntityEvent(golem, kEntityEventWithdraw);
    villager = -1;
}

void OfferFlowerGoal::tick() {
    if (Entity* found = _villager()) {
        golem.getLookControl().setLookAt(*found, 30.0f, 30.0f);
    }
    --offerTime;
}

Entity* OfferFlowerGoal::_villager() const {
    if (villager == -1 || golem.region == nullptr) {
        return nullptr;
    }
    return golem.region->dimension->getEntity(villager, false);
}
