/*
 * Gives walking hostile mobs their shared rules for spawning, despawning, fighting and loot. Kinds
 * change single steps by overriding them: checkSpawnRules asks the virtual isSpawnLightLow, and
 * dropAllDeathLoot calls dropRareDeathLoot and dropDeathLoot. A hit taken in hurt stores the
 * attacker's ID in attackTarget, while doHurtTarget deals the attackDamage attribute registered at
 * construction. Experience and the rare drop both depend on lastHurtByPlayerTime being above zero.
 */
#include "world/entity/monster/Monster.h"

#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr float kTargetRange = 16.0f;
constexpr Brightness kDespawnLight = 8;
constexpr Brightness kSpawnLight = 8;
// Sky darkening from here on is night.
constexpr uint8_t kNightDarkening = 4;
constexpr uint8_t kThunderDarkening = 10;

// The index is capped at 15, so a brighter value reads entry 15 and not past it.
float _ramp(const TileSource& region, Brightness light) {
    return region.dimension->brightnessRamp[std::min<size_t>(light, 15)];
}

} // namespace

// The call is qualified because a virtual call here could not reach a derived class anyway; each
// kind adjusts the attributes again in its own constructor, after this one has registered
// attackDamage.
Monster::Monster(TileSource& region) : PathfinderMob(region) {
    Monster::registerAttributes();
}

void Monster::registerAttributes() {
    attributes->registerAttribute(SharedAttributes::attackDamage);
    AttributeInstance& damage = getAttribute(SharedAttributes::attackDamage);
    if (damage.getDefaultValue() != 2.0f) {
        damage.setDefaultValue(2.0f);
    }
}

bool Monster::hurt(const EntityDamageSource& source, int32_t damage) {
    if (!Mob::hurt(source, damage)) {
        return false;
    }
    Entity* attacker = source.getEntity();
    Entity* vehicle = riding;
    if (attacker != nullptr && vehicle != nullptr && vehicle->hasRider(*attacker)) {
        return true;
    }
    // On foot vehicle is null, so damage without an attacker also ends here and keeps the current
    // target.
    if (attacker == vehicle || attacker == this) {
        return true;
    }
    attackTarget = attacker != nullptr ? attacker->getOrCreateUniqueID() : -1;
    return true;
}

void Monster::addAdditionalSaveData(CompoundTag& tag) {
    PathfinderMob::addAdditionalSaveData(tag);
    tag.putByte("SpawnedByNight", spawnedOnSurface ? 1 : 0);
}

void Monster::readAdditionalSaveData(const CompoundTag& tag) {
    PathfinderMob::readAdditionalSaveData(tag);
    spawnedOnSurface = tag.getBoolean("SpawnedByNight");
}

void Monster::dropAllDeathLoot(int32_t looting) {
    dropEquipment(looting);
    // Looting 3 gives 0.025 + 0.03, a chance of 5.5 percent. Without a recent player hit no random
    // number is drawn.
    if (lastHurtByPlayerTime > 0 && random.nextFloat() < 0.025f + 0.01f * static_cast<float>(looting)) {
        dropRareDeathLoot();
    }
    dropDeathLoot(looting);
}

void Monster::aiStep() {
    updateAttackAnim();
    if (getBrightness(1.0f) > 0.5f) {
        idleCounter += 2;
    }
    PathfinderMob::aiStep();
}

bool Monster::checkSpawnRules() {
    return isSpawnLightLow() && PathfinderMob::checkSpawnRules();
}

bool Monster::shouldDespawn() const {
    if (region == nullptr) {
        return false;
    }
    if (region->getRawBrightness(TilePos(pos), true) > kDespawnLight) {
        return true;
    }
    if (isSpawnedByNight() && region->dimension->skyDarken < kNightDarkening) {
        return true;
    }
    return isInWater();
}

bool Monster::doHurtTarget(Entity& target) {
    swing();
    // The attribute is cut to a whole number before the bonus against mobs is added.
    int32_t damage = static_cast<int32_t>(getAttribute(SharedAttributes::attackDamage).getCurrentValue());
    if (target.isType(kEntityTypeMob)) {
        setLastHurtMob(&target);
        damage += getAttackDamage(target);
        EnchantHelper::doPostAttack(target, *this);
    }
    return target.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *this), damage);
}

int32_t Monster::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0) {
        return 0;
    }
    // Four pieces of armour give 5 + 4 = 9 or 5 + 8 = 13.
    const int32_t bonus = static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
    return 5 + getArmorCount() * (1 + bonus);
}

float Monster::rateTargetPosition(const TilePos& at) {
    return 0.5f - _ramp(*region, region->getRawBrightness(at, true));
}

Entity* Monster::findAttackTarget() {
    // Only the nearest player is tested: if that one is out of sight, the result is null even when
    // another stands in view.
    Player* player = level->getNearestAttackablePlayer(getDimensionId(), pos.x, pos.y, pos.z, kTargetRange);
    if (player != nullptr && canSee(*player) && !player->abilities.invulnerable) {
        return player;
    }
    return nullptr;
}

bool Monster::isSpawnLightLow() {
    const TilePos at(pos);
    const Brightness sky = region->getBrightness(LightLayer::Sky, at);
    // Under full sky light of 15 the draws 0 to 14 fail, so 17 in 32 pass; at 0 none fails.
    if (sky > (random._genRandInt32() & 31u)) {
        return false;
    }
    Brightness light = region->getRawBrightness(at, true);
    Dimension& dimension = *region->dimension;
    if (dimension.weather != nullptr && dimension.weather->getLightningLevel(1.0f) > 0.0f) {
        const uint8_t darkening = dimension.skyDarken;
        // skyDarken belongs to the whole dimension, so it is replaced for this one light query and
        // must be put back before returning.
        dimension.skyDarken = kThunderDarkening;
        light = region->getRawBrightness(at, true);
        dimension.skyDarken = darkening;
    }
    return light < kSpawnLight;
}
