/*
 * Covers a zombie's life from its goals and attributes through spawning, burning in daylight and
 * saving to its drops. Being a baby is one synchronised byte, and it steers the box, the sunlight
 * rule and the experience. The size is kept twice: as an adult base in baseWidth and baseHeight,
 * and as the actual box, which updateSize scales from that base. finalizeSpawn makes the random
 * choices of a new zombie, including the rare baby that rides a chicken.
 */
#include "world/entity/monster/Zombie.h"

#include "nbt/CompoundTag.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/AttributeModifier.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"
#include "world/entity/ai/goal/BreakDoorGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/MoveTowardsRestrictionGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/monster/ZombieVillager.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t kIronIngot = 265;
constexpr int32_t kCarrot = 391;
constexpr int32_t kPotato = 392;
constexpr int32_t kIronSword = 267;
constexpr int32_t kIronShovel = 256;
constexpr uint8_t kNightDarkening = 4;
constexpr int32_t kBurnSeconds = 8;
constexpr float kChickenSearchRadius = 10.0f;
constexpr float kTargetRange = 16.0f;
constexpr int32_t kMaxArmorValue = 20;

} // namespace

Zombie::Zombie(TileSource& region) : HumanoidMonster(region) {
    rendererId = 14;
    texture = "mob/zombie.png";
    entityData.define<int8_t>(kDataBaby, 0);
    navigation->canOpenDoors = true;
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<BreakDoorGoal>(*this));
    goalSelector->addGoal(2, std::make_unique<MeleeAttackGoal>(*this, 1.0f, false));
    goalSelector->addGoal(4, std::make_unique<MoveTowardsRestrictionGoal>(*this, 1.0f));
    goalSelector->addGoal(6, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(7, std::make_unique<LookAtPlayerGoal>(*this, 8.0f));
    goalSelector->addGoal(7, std::make_unique<RandomLookAroundGoal>(*this));
    walkAnimScale = 1.6f;
    Zombie::registerAttributes();
    // The first call with a real size, so it sets both the base and the box.
    Zombie::setSize(0.6f, 1.8f);
}

void Zombie::registerAttributes() {
    getAttribute(SharedAttributes::followRange).setDefaultValue(35.0f);
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 20.0f, 20.0f);
    health.resetToMaxValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.23f);
    getAttribute(SharedAttributes::attackDamage).setDefaultValue(3.0f);
    attributes->registerAttribute(SharedAttributes::spawnReinforcements);
    // The attribute has to be registered on the line above before it can be fetched. Each zombie
    // draws its own default, from 0 up to 0.1.
    getAttribute(SharedAttributes::spawnReinforcements).setDefaultValue(random.nextFloat() * 0.1f);
}

void Zombie::setSize(float width, float height) {
    const bool hadBase = baseWidth > 0.0f && baseHeight > 0.0f;
    baseWidth = width;
    baseHeight = height;
    // Once a base exists, a new size only replaces the base, and the box waits for the next
    // updateSize.
    if (!hadBase) {
        Entity::setSize(width, height);
    }
}

void Zombie::updateSize(bool baby) {
    const float scale = baby ? 0.5f : 1.0f;
    // Goes to Entity::setSize directly. Through Zombie::setSize the halved size would become the
    // base, and the next change would halve it again. A baby of the 0.6 by 1.8 base gets a box of
    // 0.3 by 0.9.
    Entity::setSize(scale * baseWidth, scale * baseHeight);
}

bool Zombie::isBaby() const {
    return entityData.getByte(kDataBaby) == 1;
}

void Zombie::setBaby(bool baby) {
    entityData.set<int8_t>(kDataBaby, baby ? 1 : 0);
    updateSize(baby);
}

void Zombie::readAdditionalSaveData(const CompoundTag& tag) {
    HumanoidMonster::readAdditionalSaveData(tag);
    if (tag.getByte("IsBaby") != 0) {
        // Goes through setBaby so that the box shrinks along with the flag.
        setBaby(true);
    }
}

void Zombie::addAdditionalSaveData(CompoundTag& tag) {
    HumanoidMonster::addAdditionalSaveData(tag);
    // Written for babies only; the reader takes a 0 as leaving the zombie as it is.
    if (isBaby()) {
        tag.putByte("IsBaby", 1);
    }
}

void Zombie::postInit() {
    HumanoidMonster::postInit();
    targetSelector->addGoal(1, std::make_unique<HurtByTargetGoal>(*this, false));
    targetSelector->addGoal(
        2, std::make_unique<NearestAttackableTargetGoal>(*this, kEntityTypeNone, kTargetRange, 0, true));
    targetSelector->addGoal(
        2, std::make_unique<NearestAttackableTargetGoal>(*this, kEntityTypeVillager, kTargetRange, 0, true));
}

void Zombie::aiStep() {
    // The counter makes the sunlight test run on every second step, beginning with the first. A
    // fire-immune zombie does not even advance it.
    if (!fireImmune && (++sunCheckCounter & 1) != 0 && region != nullptr) {
        const uint8_t darkening = region->dimension->skyDarken;
        // The darkening is taken off the brightness as fifteenths: at darkening 3 the brightness
        // must exceed 0.7. Babies and zombies with something in armor slot 0 are spared, and one
        // already burning is not lit again until the fire is out.
        if (darkening < kNightDarkening && !level->isClientSide() && !isBaby() &&
            getBrightness(1.0f) - static_cast<float>(darkening) / 15.0f > 0.5f && !isOnFire() &&
            region->canSeeSky(TilePos(pos)) && getArmor(0) == nullptr) {
            setOnFire(kBurnSeconds);
        }
    }
    HumanoidMonster::aiStep();
}

void Zombie::finalizeSpawn() {
    // One zombie in twenty is a baby, and of those 8 in 100 look for a chicken, which is about 4
    // in 1000 of all spawns.
    if (random.nextFloat() < 0.05f) {
        setBaby(true);
        getAttribute(SharedAttributes::movementSpeed).addModifier(SharedModifiers::babySpeedBoost);
        if (getEntityTypeId() != ZombieVillager::kType && random.nextFloat() < 0.08f && region != nullptr) {
            Entity* mount = region->getNearestEntityOfType(this, pos, kChickenSearchRadius, Chicken::kType);
            // Three outcomes: a chicken nearby is mounted, no result leads to a new one, and a
            // result that is not a Chicken leaves the zombie on foot.
            if (auto* chicken = dynamic_cast<Chicken*>(mount)) {
                chicken->isChickenJockey = true;
                startRiding(*chicken);
            } else if (mount == nullptr) {
                // The new chicken is made whole before the level takes it;
                // a refused one is gone, and the zombie stays on foot.
                std::unique_ptr<Mob> made = EntityFactory::createSpawnedEntity(Chicken::kType, *region, pos);
                if (made != nullptr) {
                    made->finalizeSpawn();
                    auto* madeChicken = dynamic_cast<Chicken*>(made.get());
                    if (madeChicken != nullptr) {
                        madeChicken->isChickenJockey = true;
                    }
                    // The reference is taken before made is moved from, and used only if the level
                    // accepted the chicken.
                    Mob& added = *made;
                    if (level->addEntity(std::move(made))) {
                        startRiding(added);
                    }
                }
            }
        }
    }
    const float knockback = random.nextFloat() * 0.05f;
    getAttribute(SharedAttributes::knockbackResistance)
        .addModifier(AttributeModifier("Random spawn bonus", knockback, kOperationAddition));
    const float follow = random.nextFloat() * 1.5f;
    // The draw runs from 0 to 1.5, so about one zombie in three gets the bonus, with an amount
    // between 1 and 1.5.
    if (follow > 1.0f) {
        getAttribute(SharedAttributes::followRange)
            .addModifier(AttributeModifier("Random Spawn Bonus", follow, kOperationMultiplyTotal));
    }
}

int32_t Zombie::getArmorValue() const {
    // Adds 2 points to what the worn armor gives, without passing 20: 19 becomes 20, not 21.
    return std::min(HumanoidMonster::getArmorValue() + 2, kMaxArmorValue);
}

void Zombie::dropRareDeathLoot() {
    const uint32_t r = random._genRandInt32() % 3u;
    // Remainder 0 is the ingot, 1 the carrot and 2 the potato, equally likely.
    spawnAtLocation(r == 0 ? kIronIngot : r == 1 ? kCarrot : kPotato, 1, 0.0f);
}

int32_t Zombie::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0) {
        return 0;
    }
    // One draw serves all the pieces, so each is worth 1 or each is worth 2. An adult with three
    // pieces gives 5 + 3 = 8 or 5 + 6 = 11.
    const int32_t bonus = static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
    return (isBaby() ? 12 : 5) + getArmorCount() * (1 + bonus);
}

void Zombie::equipForSpawn() {
    _equipRandomArmor();
    // At difficulty 3 one zombie in twenty is armed, otherwise one in a hundred. A third of the
    // armed ones get the sword and the rest the shovel.
    const float chance = level->getDifficulty() == 3 ? 0.05f : 0.01f;
    if (random.nextFloat() < chance) {
        const int32_t id = random._genRandInt32() % 3u == 0 ? kIronSword : kIronShovel;
        setCarriedItem(ItemInstance(id, 1, 0));
    }
    // Comes last, so that a weapon handed out just above is already in place.
    _enchantCarriedItem();
}
