/*
 * Builds a zombie that stays calm until provoked. Alerts come by two routes, hurt sweeping the box
 * around the victim and the revenge goal rallying allies, and both end in alert, which sets the
 * target, the anger and the growl delay. tick runs that delay down and plays the sound, while the
 * player-hunting goal asks isAngry before it searches. Anger also goes through the save data. The
 * target goals are added in postInit, not in the constructor.
 */
#include "world/entity/monster/PigZombie.h"

#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kGoldSword = 283;
constexpr int32_t kGoldNugget = 371;
constexpr int32_t kGoldIngot = 266;
constexpr float kTargetRange = 16.0f;

const std::string kTexture = "mob/pigzombie.png";

// r mod n, without a draw when n is not positive.
int32_t _below(Random& random, int32_t n) {
    return n > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(n)) : 0;
}

} // namespace

PigZombie::PigZombieHurtByOtherGoal::PigZombieHurtByOtherGoal(PigZombie& pigZombie)
    : HurtByTargetGoal(pigZombie, true) {
    setRequiredControlFlags(kFlagMove);
}

void PigZombie::PigZombieHurtByOtherGoal::alertOther(Mob& ally, Mob* attacker) {
    // Any ally gets the target, which may be null; only a pig zombie with a real attacker is
    // alerted as well.
    ally.setTarget(attacker);
    if (attacker != nullptr && ally.getEntityTypeId() == PigZombie::kType) {
        if (auto* other = dynamic_cast<PigZombie*>(&ally)) {
            other->alert(*attacker);
        }
    }
}

PigZombie::PigZombieAngerTargetGoal::PigZombieAngerTargetGoal(PigZombie& pigZombie)
    : NearestAttackableTargetGoal(pigZombie, kEntityTypePlayer, kTargetRange, 0, true), pigZombie(pigZombie) {
    setRequiredControlFlags(kFlagMove);
}

bool PigZombie::PigZombieAngerTargetGoal::canUse() {
    // Anger is tested first, so a calm pig zombie never starts the player search.
    return pigZombie.isAngry() && NearestAttackableTargetGoal::canUse();
}

PigZombie::PigZombie(TileSource& region) : Zombie(region) {
    rendererId = 15;
    texture = kTexture;
    fireImmune = true;
    PigZombie::registerAttributes();
}

// Must run after the base constructors, since attackDamage is registered in Monster's; the 5 set
// here replaces Monster's default of 2.
void PigZombie::registerAttributes() {
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.23f);
    getAttribute(SharedAttributes::attackDamage).setDefaultValue(5.0f);
    getAttribute(SharedAttributes::spawnReinforcements).setDefaultValue(0.0f);
}

void PigZombie::tick() {
    // A delay of 0 means no growl is pending. Testing for above 0 before the decrement keeps it
    // from going negative and makes the sound play once, on the step from 1 to 0.
    if (angrySoundDelay > 0 && --angrySoundDelay == 0) {
        // Two separate statements fix the order of the draws. The pitch lies around 1.8, between
        // 1.44 and 2.16.
        const float f1 = random.nextFloat();
        const float f2 = random.nextFloat();
        playSound("mob.zombiepig.zpigangry", getSoundVolume() * 2.0f, ((f1 - f2) * 0.2f + 1.0f) * 1.8f);
    }
    Zombie::tick();
}

bool PigZombie::hurt(const EntityDamageSource& source, int32_t damage) {
    Entity* attacker = source.isEntitySource() ? source.getEntity() : nullptr;
    if (attacker != nullptr && region != nullptr) {
        // The box grows by 12 along each axis, so a neighbour near a corner is reached from
        // farther than 12 in a straight line.
        const float range = static_cast<float>(kAlertRange);
        // A copy: the region reuses its answer for the next query.
        const std::vector<Entity*> near = region->getEntities(this, bb.grow(Vec3(range, range, range)));
        for (Entity* entity : near) {
            if (entity->getEntityTypeId() == kType) {
                if (auto* other = dynamic_cast<PigZombie*>(entity)) {
                    other->alert(*attacker);
                }
            }
        }
    }
    // The neighbours were alerted before this call, so they react even when the hit itself is
    // refused.
    return Zombie::hurt(source, damage);
}

// Overwrites any earlier target, anger and delay, so the latest attacker wins. The attacker is
// remembered as an ID, and only a Mob is also recorded as the last one to hurt it.
void PigZombie::alert(Entity& attacker) {
    attackTarget = attacker.getOrCreateUniqueID();
    anger = static_cast<int32_t>(random._genRandInt32() % 400u) * 400;
    angrySoundDelay = static_cast<int32_t>(random._genRandInt32() % 40u);
    if (auto* mob = dynamic_cast<Mob*>(&attacker)) {
        setLastHurtByMob(mob);
    }
}

void PigZombie::readAdditionalSaveData(const CompoundTag& tag) {
    Zombie::readAdditionalSaveData(tag);
    anger = tag.getShort("Anger");
}

// An anger of 40000 is saved as 32767, where a plain cast to a short would wrap it to a negative
// number, which isAngry reads as calm.
void PigZombie::addAdditionalSaveData(CompoundTag& tag) {
    Zombie::addAdditionalSaveData(tag);
    // The short holds every anger up to its largest value, so an angry pig
    // zombie comes back angry.
    tag.putShort("Anger", static_cast<int16_t>(std::clamp<int32_t>(anger, std::numeric_limits<int16_t>::min(),
                                                                   std::numeric_limits<int16_t>::max())));
}

// Calls HumanoidMonster directly, so any postInit of Zombie is bypassed and its target goals are
// the two added here.
void PigZombie::postInit() {
    HumanoidMonster::postInit();
    targetSelector->addGoal(1, std::make_unique<PigZombieHurtByOtherGoal>(*this));
    targetSelector->addGoal(2, std::make_unique<PigZombieAngerTargetGoal>(*this));
}

const std::string& PigZombie::getTexture() const {
    return kTexture;
}

// Does not call the Monster version, which is what leaves out the light test.
bool PigZombie::checkSpawnRules() {
    return level->getDifficulty() > 0 && region != nullptr && region->isUnobstructedByEntities(bb) &&
           region->fetchAABBs(bb, true).empty();
}

void PigZombie::dropDeathLoot(int32_t looting) {
    // Without looting this is 0 or 1 piece; each looting level raises the maximum by one.
    const int32_t flesh = _below(random, looting + 2);
    for (int32_t i = 0; i < flesh; ++i) {
        spawnAtLocation(kRottenFlesh, 1);
    }
    // Looting 2 gives 0 or 1 plus 0 to 2, so at most 3 nuggets.
    const int32_t nuggets = _below(random, 2) + _below(random, looting + 1);
    for (int32_t i = 0; i < nuggets; ++i) {
        spawnAtLocation(kGoldNugget, 1);
    }
}

void PigZombie::dropRareDeathLoot() {
    spawnAtLocation(kGoldIngot, 1);
}

int32_t PigZombie::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0) {
        return 0;
    }
    return isBaby() ? 12 : Zombie::getExperienceReward();
}

void PigZombie::equipForSpawn() {
    _equipRandomArmor();
    // The sword has to be in hand before the next call, which enchants the carried item.
    setCarriedItem(ItemInstance(kGoldSword, 1, 0));
    _enchantCarriedItem();
}
