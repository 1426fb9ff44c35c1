/*
 * Halts the animal's path and seats it on start, and lets it stand again on stop.
 */
#include "world/entity/ai/goal/SitGoal.h"

#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/TamableAnimal.h"

SitGoal::SitGoal(TamableAnimal& animal) : animal(animal) {
    setRequiredControlFlags(kFlagMove | kFlagJump);
}

bool SitGoal::canUse() {
    if (!animal.isTame() || animal.isInWater() || !animal.onGround) {
        return false;
    }
    // A null owner is enough to seat it, even without an order.
    return animal.getOwner() == nullptr || sitOrder;
}

void SitGoal::start() {
    animal.getNavigation().stop();
    animal.setSitting(true);
}

void SitGoal::stop() {
    animal.setSitting(false);
}
