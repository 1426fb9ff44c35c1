/*
 * Runs the courtship from one animal's side: canUse stores the unique id of the nearest mate, tick
 * walks to it and counts, and _breed makes the child. The partner is looked up by id each time, so
 * one that has gone ends the goal. _breed sets inLove to 0 on both parents, which also fails
 * canContinueToUse in a goal the partner runs toward this animal.
 */
#include "world/entity/ai/goal/BreedGoal.h"

#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Animal.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr float kSearchRange = 8.0f;
constexpr float kBreedDistanceSqr = 9.0f;
constexpr int32_t kHearts = 7;

} // namespace

BreedGoal::BreedGoal(Animal& animal, float speed) : animal(animal), speed(speed) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool BreedGoal::canUse() {
    if (animal.inLove <= 0 || animal.region == nullptr) {
        return false;
    }
    // The box only gathers candidates and its corners lie farther off than 8; the distance below
    // ranks them without a limit of its own.
    const AABB box = animal.bb.grow(Vec3(kSearchRange, kSearchRange, kSearchRange));
    const EntityType type = animal.getEntityTypeId();
    Animal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Entity* entity : animal.region->getEntities(&animal, box)) {
        if (entity->getEntityTypeId() != type) {
            continue;
        }
        auto* other = dynamic_cast<Animal*>(entity);
        if (other == nullptr || !animal.canMate(other)) {
            continue;
        }
        const float distance = animal.pos.distanceToSqr(other->pos);
        // Strictly less, so the first of two equally near mates is kept.
        if (distance < bestDistance) {
            best = other;
            bestDistance = distance;
        }
    }
    partner = best != nullptr ? best->getOrCreateUniqueID() : -1;
    return best != nullptr;
}

bool BreedGoal::canContinueToUse() {
    const Animal* other = _partner();
    return other != nullptr && other->isAlive() && other->inLove > 0 && loveTime < kLoveTime;
}

void BreedGoal::stop() {
    partner = -1;
    // There is no start override, so the count has to be cleared here: a leftover 60 would fail
    // canContinueToUse at once in the next run.
    loveTime = 0;
}

void BreedGoal::tick() {
    Animal* other = _partner();
    if (other == nullptr) {
        return;
    }
    animal.getLookControl().setLookAt(*other, 10.0f, static_cast<float>(animal.getMaxHeadXRot()));
    animal.getNavigation().moveTo(*other, speed);
    ++loveTime;
    // The distance matters on the 60th tick alone. A pair 3.5 apart at that moment (12.25 against
    // 9) gets no baby from this run, and canContinueToUse then ends it.
    if (loveTime == kLoveTime && animal.pos.distanceToSqr(other->pos) < kBreedDistanceSqr) {
        _breed(*other);
    }
}

Animal* BreedGoal::_partner() const {
    if (partner == -1 || animal.region == nullptr) {
        return nullptr;
    }
    return dynamic_cast<Animal*>(animal.region->dimension->getEntity(partner, false));
}

void BreedGoal::_breed(Animal& other) {
    std::unique_ptr<Mob> child = animal.getBreedOffspring(other);
    // With no offspring both ages stay as they are, but the love is still spent and the hearts
    // still rise.
    if (child != nullptr) {
        animal.setAge(kParentAge);
        other.setAge(kParentAge);
        if (auto* young = dynamic_cast<AgableMob*>(child.get())) {
            young->setAge(AgableMob::kBabyAge);
        }
        // The child gets its place before the two set-up calls, so they find it where the parent
        // stands.
        child->moveTo(animal.pos.x, animal.pos.y, animal.pos.z, 0.0f, 0.0f);
        child->finalizeSpawn();
        child->postInit();
    }
    animal.inLove = 0;
    other.inLove = 0;
    Level& level = *animal.level;
    if (child != nullptr) {
        // The remainder is 0 to 5, so a draw of 17 gives 5 and an amount of 6. The orbs are
        // spawned before the move below because child->pos can be read only while `child` still
        // owns the baby.
        const uint32_t amount = 1 + EntityRandom::shared()._genRandInt32() % 6u;
        ExperienceOrb::spawnOrbs(*animal.region, child->pos, static_cast<int32_t>(amount));
        // The level takes the child; it is not touched again.
        level.addEntity(std::move(child));
    }
    for (int32_t i = 0; i < kHearts; ++i) {
        // One draw per statement fixes their order; as arguments of one call they could be
        // evaluated in any order.
        const float rz = level.random.nextFloat();
        const float ry = level.random.nextFloat();
        const float rx = level.random.nextFloat();
        // 2 * r - 1 turns 0 to 1 into -1 to 1: with a width of 0.9, an rx of 0.25 shifts the heart
        // by -0.45.
        const Vec3 at(animal.pos.x + animal.bbWidth * (2.0f * rx - 1.0f),
                      animal.pos.y + 0.5f + animal.bbHeight * ry,
                      animal.pos.z + animal.bbWidth * (2.0f * rz - 1.0f));
        const float dz = level.random.nextGaussian();
        const float dy = level.random.nextGaussian();
        const float dx = level.random.nextGaussian();
        level.addParticle(ParticleType::Heart, at, Vec3(dx, dy, dz) * 0.02f, 0);
    }
}
