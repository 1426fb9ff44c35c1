/*
 * Drives a heavy defender tied to a village. Goals in targetSelector pick whom to fight, those in
 * goalSelector move the body, and doHurtTarget lands the blow. Animation state crosses to clients
 * as events: the attacking side broadcasts, handleEntityEvent starts the matching countdown on
 * receipt, and aiStep runs it down. The player-built mark lives in entityData, where canAttack and
 * the save methods read it through isPlayerCreated.
 */
#include "world/entity/animal/IronGolem.h"

#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/DefendVillageTargetGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/MoveThroughVillageGoal.h"
#include "world/entity/ai/goal/MoveTowardsRestrictionGoal.h"
#include "world/entity/ai/goal/MoveTowardsTargetGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/OfferFlowerGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/village/Village.h"
#include "world/entity/ai/village/Villages.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

#include <cmath>

namespace {

constexpr EntityType kCreeper = 0xB21;
constexpr EntityType kGhast = 0xB29;
constexpr int32_t kCauseEntityAttack = 2;

} // namespace

IronGolem::IronGolem(TileSource& region) : Golem(region) {
    rendererId = 42;
    texture = "mob/iron_golem.png";
    setSize(1.4f, 2.9f);
    getNavigation().avoidWater = true;
    // The slot has to be defined before setPlayerCreated or isPlayerCreated touches it, including
    // during loading.
    entityData.define<int8_t>(kDataFlags, 0);
    goalSelector->addGoal(1, std::make_unique<MeleeAttackGoal>(*this, 1.0f, true));
    goalSelector->addGoal(2, std::make_unique<MoveTowardsTargetGoal>(*this, 0.9f, 32.0f));
    goalSelector->addGoal(3, std::make_unique<MoveThroughVillageGoal>(*this, 0.6f, true));
    goalSelector->addGoal(4, std::make_unique<MoveTowardsRestrictionGoal>(*this, 1.0f));
    goalSelector->addGoal(5, std::make_unique<OfferFlowerGoal>(*this));
    goalSelector->addGoal(6, std::make_unique<RandomStrollGoal>(*this, 0.6f));
    goalSelector->addGoal(7, std::make_unique<LookAtPlayerGoal>(*this, 6.0f, 0.02f));
    goalSelector->addGoal(8, std::make_unique<RandomLookAroundGoal>(*this));
    targetSelector->addGoal(1, std::make_unique<DefendVillageTargetGoal>(*this));
    targetSelector->addGoal(2, std::make_unique<HurtByTargetGoal>(*this, false));
    targetSelector->addGoal(
        3, std::make_unique<NearestAttackableTargetGoal>(*this, kMobCategoryMonster, 10.0f, 0, true));
    walkAnimScale = 2.0f;
    IronGolem::registerAttributes();
}

void IronGolem::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    // The maximum is raised first so that the default of 100 lies within it.
    health.setMaxValue(100.0f);
    health.setDefaultValue(100.0f);
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.25f);
}

void IronGolem::setPlayerCreated(bool value) {
    if (value) {
        entityData.setFlag(kDataFlags, kFlagPlayerCreated);
    } else {
        entityData.clearFlag(kDataFlags, kFlagPlayerCreated);
    }
}

void IronGolem::customServerAiStep() {
    // The timer starts at 0, so the first step looks for a village at once; later waits are 70
    // plus 0 to 49 steps.
    if (--villageCheckTimer <= 0) {
        villageCheckTimer = 70 + static_cast<int32_t>(random._genRandInt32() % 50u);
        // The old link is dropped before the search. If the level has no village list or none is
        // found, the link stays empty and the restriction is lifted below.
        village.reset();
        if (level->villages != nullptr) {
            // Flooring gives the right block for negative positions: -0.5 becomes -1, where a
            // plain cast would give 0.
            village = level->villages->getClosestVillage(static_cast<int32_t>(std::floor(pos.x)),
                                                         static_cast<int32_t>(std::floor(pos.y)),
                                                         static_cast<int32_t>(std::floor(pos.z)), 32);
        }
        // The lock holds the village alive only for this block; an expired one takes the else
        // branch.
        if (const std::shared_ptr<Village> home = village.lock()) {
            // The inner cast cuts the distance to whole blocks: a radius of 32 gives 19.2, then
            // 19.
            restrictTo(home->center,
                       static_cast<float>(static_cast<int32_t>(static_cast<float>(home->radius) * 0.6f)));
        } else {
            restrictRadius = kNoRestriction;
        }
    }
    // Refilled on every server AI step, not just when the village is looked up, so air lost
    // between steps never adds up.
    airSupply = 300;
}

void IronGolem::push(Entity& other) {
    // The random draw comes last, so only a monster that qualifies uses one up. The normal push
    // follows whether or not a target was set.
    if (other.isType(kMobCategoryMonster) && other.getEntityTypeId() != kCreeper &&
        random._genRandInt32() % 20u == 0) {
        setTarget(&other);
    }
    Golem::push(other);
}

// Both counters stop at 0, which means idle.
void IronGolem::aiStep() {
    Golem::aiStep();
    if (attackAnimTicks > 0) {
        --attackAnimTicks;
    }
    if (flowerOfferTicks > 0) {
        --flowerOfferTicks;
    }
}

bool IronGolem::canAttack(const Entity* entity) const {
    if (entity == nullptr) {
        return false;
    }
    // The player-built mark shields players alone; other types are still judged by the test below.
    if (isPlayerCreated() && entity->getEntityTypeId() == kEntityTypePlayer) {
        return false;
    }
    const EntityType type = entity->getEntityTypeId();
    return type != kCreeper && type != kGhast;
}

bool IronGolem::doHurtTarget(Entity& target) {
    // Set directly for this side and broadcast so that clients start the same countdown in
    // handleEntityEvent.
    attackAnimTicks = kAttackAnimTicks;
    level->broadcastEntityEvent(*this, kEventAttack);
    const int32_t damage = 7 + static_cast<int32_t>(random._genRandInt32() % 15u);
    const bool hit = target.hurt(EntityDamageByEntitySource(kCauseEntityAttack, *this), damage);
    // The throw is added to the victim's existing motion, and only if the damage was accepted. The
    // sound plays either way.
    if (hit) {
        target.motion.y += 0.4f;
    }
    playSound("mob.irongolem.throw", 1.0f, 1.0f);
    return hit;
}

void IronGolem::handleEntityEvent(int8_t event) {
    switch (event) {
    case kEventAttack:
        attackAnimTicks = kAttackAnimTicks;
        playSound("mob.irongolem.throw", 1.0f, 1.0f);
        break;
    // An offer starts the long countdown and a withdrawal ends it early by zeroing the same
    // counter.
    case kEventOfferFlower: flowerOfferTicks = kFlowerOfferTicks; break;
    case kEventWithdrawFlower: flowerOfferTicks = 0; break;
    default: Golem::handleEntityEvent(event); break;
    }
}

void IronGolem::dropDeathLoot(int32_t) {
    const uint32_t flowers = random._genRandInt32() % 3u;
    for (uint32_t i = 0; i < flowers; ++i) {
        spawnAtLocation(ItemInstance(kRedFlower, 1, 0), 0.0f);
    }
    // The fixed 3 stands outside the modulus: a draw of 8 leaves 2 and so gives 5 ingots.
    const uint32_t ingots = 3u + random._genRandInt32() % 3u;
    for (uint32_t i = 0; i < ingots; ++i) {
        spawnAtLocation(kIronIngot, 1);
    }
}

void IronGolem::playStepSound(int32_t, int32_t, int32_t, TileID) {
    playSound("mob.irongolem.walk", 1.0f, 1.0f);
}

void IronGolem::addAdditionalSaveData(CompoundTag& tag) {
    Golem::addAdditionalSaveData(tag);
    tag.putByte("PlayerCreated", isPlayerCreated() ? 1 : 0);
}

void IronGolem::readAdditionalSaveData(const CompoundTag& tag) {
    Golem::readAdditionalSaveData(tag);
    // Going through the setter writes the synced flag, and a zero byte clears it again.
    setPlayerCreated(tag.getByte("PlayerCreated") != 0);
}
