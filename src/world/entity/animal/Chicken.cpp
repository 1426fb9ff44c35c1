/*
 * Runs a small animal that lays eggs, flutters down slowly and may carry a rider. The constructor
 * wires up goals and attributes; after that aiStep does the recurring work, first the wing
 * animation and the slowed fall, then the egg countdown. The isChickenJockey flag links several
 * methods: it stops egg laying, earns a baby an experience reward and is the one value saved here
 * on top of the base data. Code placed after the early return in aiStep runs on the server side
 * only, so item spawning belongs there.
 */
#include "world/entity/animal/Chicken.h"

#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/FollowParentGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MountPathingGoal.h"
#include "world/entity/ai/goal/PanicGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/TemptGoal.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"

#include <algorithm>

namespace {

constexpr int16_t kSeedsId = 295;
constexpr int32_t kFeatherId = 288;
constexpr int32_t kEggId = 344;
constexpr int32_t kChickenRawId = 365;
constexpr int32_t kChickenCookedId = 366;
constexpr float kDegToRad = 3.1415927f / 180.0f;

} // namespace

Chicken::Chicken(TileSource& region) : Animal(region) {
    // A random extra on top of the base time keeps chickens created together from laying in step.
    eggCountdown = kEggTimeBase + static_cast<int32_t>(random.nextInt(kEggTimeBase));
    rendererId = 5;
    texture = "mob/chicken.png";
    setSize(0.3f, 0.7f);
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<MountPathingGoal>(*this, 1.0f, 0.0f, true));
    goalSelector->addGoal(2, std::make_unique<PanicGoal>(*this, 1.5f));
    goalSelector->addGoal(3, std::make_unique<BreedGoal>(*this, 1.0f));
    goalSelector->addGoal(4, std::make_unique<TemptGoal>(*this, 1.0f, std::vector<int16_t>{kSeedsId}, false));
    goalSelector->addGoal(5, std::make_unique<FollowParentGoal>(*this, 1.1f));
    goalSelector->addGoal(6, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(7, std::make_unique<LookAtPlayerGoal>(*this, 6.0f, 0.02f));
    goalSelector->addGoal(8, std::make_unique<RandomLookAroundGoal>(*this));
    walkAnimScale = 1.8f;
    Chicken::registerAttributes();
}

void Chicken::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 4.0f, 4.0f);
    health.resetToDefaultValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.25f);
}

// The base placement runs first and setPos then replaces the position, so this order matters.
void Chicken::positionRider(Entity& rider) {
    Animal::positionRider(rider);
    const SineTable& table = SineTable::instance();
    const float yaw = yBodyRot * kDegToRad;
    // The offset turns with the body: at yaw 0 the rider sits 0.1 towards negative z. With a
    // height of 0.7 it is placed 0.35 above the chicken's position, plus its own riding height.
    rider.setPos(pos.x + 0.1f * table.sin(yaw), pos.y + bbHeight * 0.5f + rider.getRidingHeight(),
                 pos.z - 0.1f * table.cos(yaw));
    // The type bit must be tested before the cast, since a rider may be an entity without a body
    // rotation.
    if ((rider.getEntityTypeId() & kEntityTypeMob) != 0) {
        static_cast<Mob&>(rider).yBodyRot = yBodyRot;
    }
}

void Chicken::aiStep() {
    Animal::aiStep();
    // Last tick's values are copied before either changes, so the renderer can blend between the
    // two.
    oFlap = flap;
    oFlapSpeed = flapSpeed;
    // Airborne adds 1.2 and is clamped to 1 at once; on the ground 0.3 is lost per step, so 1
    // fades through 0.7, 0.4 and 0.1 to 0.
    flapSpeed = std::clamp(flapSpeed + (onGround ? -1.0f : 4.0f) * 0.3f, 0.0f, 1.0f);
    // In the air a lower value is lifted to 1 and then damped to 0.9, so flap advances by 1.8 a
    // step. After landing it only decays, and the wings wind down.
    if (!onGround && flapping < 1.0f) {
        flapping = 1.0f;
    }
    flapping *= 0.9f;
    // Only downward motion outside water is damped: -0.5 becomes -0.3, while a jump keeps its full
    // speed.
    if (!onGround && !isInWater() && &region->getMaterial(TilePos(pos)) != Material::water &&
        motion.y < 0.0f) {
        motion.y *= 0.6f;
    }
    flap += flapping * 2.0f;

    // Babies and jockeys leave before the decrement, so their countdown stands still instead of
    // running out.
    if (level->isClientSide() || isBaby() || isChickenJockey) {
        return;
    }
    if (--eggCountdown <= 0) {
        // Two separate draws give a pitch between 0.8 and 1.2, mostly near 1.
        const float a = random.nextFloat();
        const float b = random.nextFloat();
        playSound("mob.chicken.plop", 1.0f, 1.0f + (a - b) * 0.2f);
        spawnAtLocation(kEggId, 1);
        eggCountdown = kEggTimeBase + static_cast<int32_t>(random.nextInt(kEggTimeBase));
    }
}

void Chicken::dropDeathLoot(int32_t looting) {
    uint32_t feathers = random._genRandInt32() % 3u;
    // The guard keeps the modulus from being zero at looting -1. At looting 2 the total is 0 to 4
    // feathers.
    if (looting + 1 > 0) {
        feathers += random._genRandInt32() % static_cast<uint32_t>(looting + 1);
    }
    for (uint32_t i = 0; i < feathers; ++i) {
        spawnAtLocation(kFeatherId, 1);
    }
    spawnAtLocation(isOnFire() ? kChickenCookedId : kChickenRawId, 1);
}

// Nothing is given unless a player hurt it recently. A baby gives 10 as a jockey and otherwise 0;
// an adult gives 1 or 2. The shared generator is used because a const method cannot advance the
// member one.
int32_t Chicken::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0) {
        return 0;
    }
    if (isBaby()) {
        return isChickenJockey ? 10 : 0;
    }
    return 1 + static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
}

// Accepts whatever reports itself as a seed, which may be wider than the single id the TemptGoal
// follows.
bool Chicken::isFood(const ItemInstance* item) const {
    return item != nullptr && item->item != nullptr && item->item->isSeed();
}

std::unique_ptr<Mob> Chicken::getBreedOffspring(Animal&) {
    return std::make_unique<Chicken>(*region);
}

void Chicken::readAdditionalSaveData(const CompoundTag& tag) {
    Animal::readAdditionalSaveData(tag);
    isChickenJockey = tag.getByte("IsChickenJockey") != 0;
}

void Chicken::addAdditionalSaveData(CompoundTag& tag) {
    Animal::addAdditionalSaveData(tag);
    tag.putByte("IsChickenJockey", isChickenJockey ? 1 : 0);
}
