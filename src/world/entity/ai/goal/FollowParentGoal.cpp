/*
 * Keeps a young animal near an adult by renewing its path every tenth tick. canUse picks the adult
 * and stores its unique id; canContinueToUse and tick look it up again through _parent, which
 * gives null once the id no longer leads to an Animal, and stop clears it.
 */
#include "world/entity/ai/goal/FollowParentGoal.h"

#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Animal.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

namespace {

constexpr float kMinDistanceSqr = 9.0f;
constexpr float kMaxDistanceSqr = 256.0f;

} // namespace

FollowParentGoal::FollowParentGoal(Animal& animal, float speed) : animal(animal), speed(speed) {}

bool FollowParentGoal::canUse() {
    // A negative age marks a young animal; 0 and above is an adult.
    if (animal.getAge() >= 0 || animal.region == nullptr) {
        return false;
    }
    const EntityType type = animal.getEntityTypeId();
    Animal* best = nullptr;
    float bestDistance = 0.0f;
    for (Entity* entity : animal.region->getEntities(&animal, animal.bb.grow(Vec3(8.0f, 4.0f, 8.0f)))) {
        if (entity->getEntityTypeId() != type || entity->removed || !entity->isAlive()) {
            continue;
        }
        auto* adult = dynamic_cast<Animal*>(entity);
        if (adult == nullptr || adult->getAge() < 0) {
            continue;
        }
        const float distance = animal.pos.distanceToSqr(adult->pos);
        // Later ones win ties.
        if (best == nullptr || distance <= bestDistance) {
            best = adult;
            bestDistance = distance;
        }
    }
    // Only the nearest adult counts: with one 2 blocks away (4 < 9) the animal stays, even if
    // another stands 7 blocks off.
    if (best == nullptr || bestDistance < kMinDistanceSqr) {
        return false;
    }
    parent = best->getOrCreateUniqueID();
    return true;
}

bool FollowParentGoal::canContinueToUse() {
    const Animal* adult = _parent();
    if (adult == nullptr || !adult->isAlive()) {
        return false;
    }
    const float distance = animal.pos.distanceToSqr(adult->pos);
    // The search box reaches 8 blocks sideways, but a parent already chosen is kept up to 16, so
    // one that walks ahead is not lost at once.
    return distance >= kMinDistanceSqr && distance <= kMaxDistanceSqr;
}

void FollowParentGoal::tick() {
    if (--timeToRecalcPath > 0) {
        return;
    }
    timeToRecalcPath = 10;
    if (Animal* adult = _parent()) {
        animal.getNavigation().moveTo(*adult, speed);
    }
}

Animal* FollowParentGoal::_parent() const {
    if (parent == -1 || animal.region == nullptr) {
        return nullptr;
    }
    return dynamic_cast<Animal*>(animal.region->dimension->getEntity(parent, false));
}
