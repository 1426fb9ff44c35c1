/*
 * Turns food, movement, jumping and fighting into changes of the player's attributes, and works
 * out damage and mining speed. Hunger, saturation, exhaustion, level and progress live in
 * attribute instances that registerAttributes sets up first; later changes reach them as
 * instantaneous buffs or resets. On the host, hunger listens to exhaustion, while eat and
 * addExhaustion do nothing on a client. Experience is a level plus a fraction of the next one,
 * with a cached requirement that addLevels marks stale. attack and hurt adjust the damage step by
 * step, then hand it to the target's hurt and to Mob::hurt.
 */
#include "world/entity/player/Player.h"

#include "Core/Math/Mth.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeBuff.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/HungerAttributeDelegate.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/material/Material.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kStrength = 5;
constexpr int32_t kWeakness = 18;
constexpr int32_t kHaste = 3;
constexpr int32_t kMiningFatigue = 4;
constexpr int32_t kBlindness = 15;
constexpr int32_t kWaterWorkerEnchant = 8;
constexpr int32_t kMeleeCause = 2;
// Causes that strike the helmet: hurt wears armor[0] and lets three quarters of the damage
// through.
constexpr int32_t kHelmetCauses[] = {EntityDamageSource::kCauseAnvil, 19};
constexpr int32_t kStrongHitAchievement = 30;
constexpr int32_t kStrongHitDamage = 18;
constexpr int32_t kArrowType = 0x50;
// Must equal the maximum of levelAttribute, since getLevel clamps to it and addExperience stops
// levelling there.
constexpr float kMaxLevel = 24791.0f;

// The change a player makes to its own attributes: added to the current
// value, which the instance keeps within its range.
InstantaneousAttributeBuff _plainBuff(float amount) {
    return InstantaneousAttributeBuff(amount, kBuffChange);
}

} // namespace

// Movement speed and health must be in the table already: they are only adjusted here, while the
// five player attributes are registered.
void Player::registerAttributes() {
    AttributeInstance& movement = getAttribute(SharedAttributes::movementSpeed);
    if (movement.getDefaultValue() != Abilities::kDefaultWalkSpeed) {
        movement.setDefaultValue(Abilities::kDefaultWalkSpeed);
    }
    const AttributeInstanceHandle hunger = attributes->registerAttribute(hungerAttribute);
    const AttributeInstanceHandle exhaustion = attributes->registerAttribute(exhaustionAttribute);
    attributes->registerAttribute(saturationAttribute);
    attributes->registerAttribute(levelAttribute);
    attributes->registerAttribute(experienceAttribute);
    // Only the host gets the delegates and the link from exhaustion to hunger; a client holds the
    // plain synchronised values.
    if (level != nullptr && !level->isClientSide()) {
        getAttribute(hungerAttribute).setDelegate(std::make_shared<HungerAttributeDelegate>(hunger, *this));
        AttributeInstance& exhaustionInstance = getAttribute(exhaustionAttribute);
        exhaustionInstance.setDelegate(std::make_shared<ExhaustionAttributeDelegate>(exhaustion));
        exhaustionInstance.listeners.push_back(hunger);
    }
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    // The range comes before the reset, which takes its maximum: the player starts with 20 health.
    health.setRange(0.0f, 20.0f, 20.0f);
    health.resetToMaxValue();
}

void Player::eat(int32_t nutrition, float saturationModifier) {
    if (level == nullptr || level->isClientSide()) {
        return;
    }
    AttributeInstance& hunger = getAttribute(hungerAttribute);
    hunger.addBuff(_plainBuff(static_cast<float>(nutrition)));
    AttributeInstance& saturation = getAttribute(saturationAttribute);
    // Saturation may not exceed hunger, so hunger is raised first and its new value becomes the
    // cap. With hunger at 14 after the meal, saturation stops at 14; nutrition 4 with modifier 0.3
    // offers 4 * 0.3 * 2 = 2.4.
    saturation.setMaxValue(hunger.getCurrentValue());
    saturation.addBuff(_plainBuff(static_cast<float>(nutrition) * saturationModifier * 2.0f));
}

// Callers need no side check of their own: without a level, or on a client, the amount is ignored.
void Player::addExhaustion(float amount) {
    if (level != nullptr && !level->isClientSide()) {
        getAttribute(exhaustionAttribute).addBuff(_plainBuff(amount));
    }
}

void Player::addMovementExhaustion(float dx, float dy, float dz) {
    // Distances in whole hundredths of a tile, d in three dimensions and h along the ground. A
    // step of 0.004 rounds to 0 and costs nothing.
    const int32_t d = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy + dz * dz) * 100.0f));
    const int32_t h = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dz * dz) * 100.0f));
    if (riding != nullptr) {
        return;
    }
    // Under water the vertical part counts too; at the surface only the horizontal part does, so
    // bobbing up and down is free. A tile swum costs 100 * 0.015 * 0.01 = 0.015.
    if (isUnderLiquid(Material::water)) {
        if (d > 0) {
            addExhaustion(static_cast<float>(d) * 0.015f * 0.01f);
        }
    } else if (isInWater()) {
        if (h > 0) {
            addExhaustion(static_cast<float>(h) * 0.015f * 0.01f);
        }
    } else if (!onLadder() && onGround && h > 0) {
        // One tile walked costs 0.01 and one sprinted about 0.1. Climbing and moving through the
        // air cost nothing here.
        addExhaustion(static_cast<float>(h) * (isSprinting() ? 0.099999994f : 0.01f) * 0.01f);
    }
}

void Player::jumpFromGround() {
    Mob::jumpFromGround();
    if (level == nullptr) {
        return;
    }
    // A client only reports the jump; the exhaustion is charged on the host's side.
    if (level->isClientSide()) {
        PlayerActionPacket packet(getOrCreateUniqueID(), PlayerActionPacket::Jump, TilePos(0, 0, 0), 0);
        packetSender->send(packet);
    } else {
        causeJumpExhaustion();
    }
}

void Player::causeJumpExhaustion() {
    addExhaustion(isSprinting() ? 0.8f : 0.2f);
}

int32_t Player::getLevel() const {
    const float value = getAttribute(levelAttribute).getCurrentValue();
    // A loaded or received value may lie anywhere.
    return static_cast<int32_t>(std::isfinite(value) ? std::clamp(value, 0.0f, kMaxLevel) : 0.0f);
}

int32_t Player::xpNeededForLevel(int32_t value) {
    // The pieces meet without a drop: level 14 needs 35 and 15 needs 37, level 29 needs 107 and 30
    // needs 112.
    if (value >= 30) {
        return 9 * value - 158;
    }
    return value >= 15 ? 5 * value - 38 : 2 * value + 7;
}

int32_t Player::getXpNeededForNextLevel() {
    // The cache is refreshed only when flagged, so code that changes the level must set
    // xpNeededDirty, as addLevels does, or the old requirement stays in use.
    if (xpNeededDirty) {
        xpNeededCache = xpNeededForLevel(getLevel());
        xpNeededDirty = false;
    }
    return xpNeededCache;
}

void Player::addExperience(int32_t points) {
    AttributeInstance& progress = getAttribute(experienceAttribute);
    float f = static_cast<float>(points) / static_cast<float>(getXpNeededForNextLevel()) +
              progress.getCurrentValue();
    score += points;
    // Bounded by the level's range: once at the top the surplus is dropped.
    while (f >= 1.0f && static_cast<float>(getLevel()) < kMaxLevel) {
        const float before = static_cast<float>(xpNeededForLevel(getLevel()));
        addLevels(1);
        const float after = static_cast<float>(xpNeededForLevel(getLevel()));
        // Turns the surplus back into points, then into a fraction of the new level's requirement.
        // From level 0 with no progress, 10 points give 10 / 7; after one level, 3 points remain
        // of the 9 needed, so f is about 0.33.
        f = before * (f - 1.0f) / after;
    }
    // Reset first, because a buff adds to the current value and f already includes the old
    // progress. At the top level f may still be 1 or more, and the attribute's range holds it at
    // 1.
    progress.resetToDefaultValue();
    progress.addBuff(_plainBuff(std::isfinite(f) ? f : 0.0f));
}

void Player::addLevels(int32_t levels) {
    // Summed in 64 bits so that a large negative or positive count cannot overflow. Going below
    // level 0 clears the progress as well.
    if (static_cast<int64_t>(getLevel()) + levels < 0) {
        resetExperience();
    } else {
        getAttribute(levelAttribute).addBuff(_plainBuff(static_cast<float>(levels)));
    }
    const int32_t now = getLevel();
    // Plays only on a gain that ends on a multiple of 5, and more than 100 ticks after the last
    // sound, so a run of levels does not repeat it. Loudness grows up to level 30: level 15 gives
    // 0.5, passed on as 0.375.
    if (levels > 0 && now % 5 == 0 &&
        static_cast<float>(lastLevelUpSoundTick) < static_cast<float>(tickCount) - 100.0f &&
        level != nullptr) {
        const float loudness = now > 30 ? 1.0f : static_cast<float>(now) * 0.033333335f;
        level->playSound(*this, "random.levelup", loudness * 0.75f, 1.0f);
        lastLevelUpSoundTick = tickCount;
    }
    xpNeededDirty = true;
}

void Player::resetExperience() {
    getAttribute(levelAttribute).resetToDefaultValue();
    getAttribute(experienceAttribute).resetToDefaultValue();
    takeXpDelay = 0;
    lastLevelUpSoundTick = 0;
    // The requirement of level 0 is stored directly on the next line, so nothing is left to
    // recompute. The score is kept.
    xpNeededDirty = false;
    xpNeededCache = xpNeededForLevel(0);
}

int32_t Player::getExperienceReward() const {
    return std::min(7 * getLevel(), 100);
}

bool Player::isHurt() const {
    // A dead player does not count as hurt, nor does one at full health.
    const int32_t health = getWholeHealth();
    return health > 0 && health < static_cast<int32_t>(getMaxHealth());
}

bool Player::attack(Entity& target) {
    const ItemInstance* stack = getSelectedItem();
    int32_t damage = stack != nullptr && stack->item != nullptr ? stack->item->getAttackDamage() : 2;
    // An item never hits more weakly than the bare hand, which does 2.
    if (damage == 1) {
        damage = 2;
    }
    if (const ActiveMobEffect* strength = getEffect(kStrength)) {
        // One round for amplifier 0, two for 1, truncating each time: 4 becomes 6 (from 6.2), then
        // 8 (from 8.8).
        for (int32_t i = 0; i <= strength->amplifier; ++i) {
            damage = Mth::truncToInt(static_cast<float>(damage) * 1.3f + 1.0f);
        }
    }
    if (const ActiveMobEffect* weakness = getEffect(kWeakness)) {
        for (int32_t i = 0; i <= weakness->amplifier; ++i) {
            damage = Mth::truncToInt(static_cast<float>(damage) * 0.8f - 0.5f);
            if (damage < 0) {
                damage = 0;
                break;
            }
        }
    }
    const bool mob = target.isType(kEntityTypeMob);
    if (mob) {
        // Added after strength and weakness, so neither effect scales the enchantment bonus.
        damage += EnchantHelper::getDamageBonus(target, *this);
        EnchantHelper::doPostAttack(target, *this);
    }
    if (damage <= 0) {
        return false;
    }
    // A critical hit needs a falling player, clear of ground, ladder and water, neither blind nor
    // riding, and a mob as the target. It turns 7 into 10.
    const bool critical = fallDistance > 0.0f && !onGround && !onLadder() && !isInWater() &&
                          !hasEffect(kBlindness) && riding == nullptr && mob;
    if (critical) {
        damage = Mth::truncToInt(static_cast<float>(damage) * 1.5f);
    }
    // Remembered before the hit, since hurting the target may change the inventory; below, the
    // pointer is compared with the current selection before it is read.
    ItemInstance* noted = getSelectedItem();
    const bool accepted = target.hurt(EntityDamageByEntitySource(kMeleeCause, *this), damage);
    if (accepted && mob) {
        setLastHurtMob(&target);
        addExhaustion(0.3f);
        if (isSprinting()) {
            setSprinting(false);
        }
        if (critical) {
            crit(target);
        }
        // Only while the hit left the same stack selected.
        if (gameType == 0 && noted != nullptr && noted == getSelectedItem() && noted->item != nullptr) {
            noted->item->hurtEnemy(*noted, static_cast<Mob*>(&target), this);
            // The hit may have used the item up, and an empty stack must not stay in the selected
            // slot.
            if (noted->isNull() || noted->count == 0) {
                inventory.clearSlot(inventory.selectedSlot);
            }
        }
    }
    if (damage >= kStrongHitDamage) {
        TelemetryEvents::fireAwardAchievement(*this, kStrongHitAchievement);
    }
    return accepted;
}

bool Player::hurt(const EntityDamageSource& source, int32_t damage) {
    // Damage from falling out of the world still reaches an invulnerable player.
    if (abilities.invulnerable && source.cause != EntityDamageSource::kCauseOutOfWorld) {
        return false;
    }
    idleCounter = 0;
    if (getWholeHealth() < 1) {
        return false;
    }
    if (level != nullptr && !level->isClientSide() && sleeping) {
        stopSleeping(true, true);
    }
    // Difficulty scales only the harm done by monsters and arrows; other sources keep their
    // damage.
    if (const Entity* attacker = source.isEntitySource() ? source.getEntity() : nullptr;
        attacker != nullptr && level != nullptr &&
        ((attacker->getEntityTypeId() & kMobCategoryMonster) == kMobCategoryMonster ||
         attacker->isType(kArrowType))) {
        if ((attacker->getEntityTypeId() & kEntityTypeMob) != 0 && level->adventureSettings.noMvP) {
            return false;
        }
        // A hit of 7 becomes 0, 3, 7 or 10 for difficulty 0 to 3. The multiplication is done in 64
        // bits so that it cannot overflow.
        switch (level->getDifficulty()) {
        case 0: damage = 0; break;
        case 1: damage = damage / 3 + 1; break;
        case 3: damage = static_cast<int32_t>(static_cast<int64_t>(damage) * 3 / 2); break;
        default: break;
        }
    }
    // Stops a hit that was scaled to nothing before it can wear the helmet or reach Mob::hurt.
    if (damage == 0) {
        return false;
    }
    if (std::find(std::begin(kHelmetCauses), std::end(kHelmetCauses), source.cause) !=
            std::end(kHelmetCauses) &&
        !armor[0].isNull()) {
        const float r = random.nextFloat();
        // Wear is taken from the damage before the reduction, between 4 and 6 times it as r goes
        // from 0 to 1: a blow of 10 wears the helmet by 40 to 60, and 7 goes on to the player.
        armor[0].applyWear(
            Mth::truncToInt(r * static_cast<float>(damage) * 2.0f + static_cast<float>(damage) * 4.0f),
            *this);
        damage = Mth::truncToInt(static_cast<float>(damage) * 0.75f);
    }
    return Mob::hurt(source, damage);
}

float Player::getDestroySpeed(const Tile& tile) {
    ItemInstance* stack = getSelectedItem();
    float speedFactor =
        stack != nullptr && stack->item != nullptr ? stack->item->getDestroySpeed(stack, &tile) : 1.0f;
    if (const ActiveMobEffect* haste = getEffect(kHaste)) {
        // Amplifier 0 multiplies the speed by 1.2, amplifier 1 by 1.4.
        speedFactor *= 1.0f + static_cast<float>(haste->amplifier + 1) * 0.2f;
    }
    if (const ActiveMobEffect* fatigue = getEffect(kMiningFatigue)) {
        static constexpr float kFatigue[] = {0.3f, 0.09f, 0.0027f, 0.00081f};
        // The clamp keeps the index inside the table, so amplifiers above 3 use the last entry.
        speedFactor *= kFatigue[std::clamp(fatigue->amplifier, 0, 3)];
    }
    // Being off the ground and being under water each leave a fifth of the speed, together a
    // twenty-fifth. The enchantment on worn armour lifts only the water penalty.
    if (!onGround) {
        speedFactor *= 0.2f;
    }
    if (isUnderLiquid(Material::water) &&
        EnchantHelper::getBestLevelOnArmor(kWaterWorkerEnchant, *this) <= 0) {
        speedFactor *= 0.2f;
    }
    return speedFactor;
}

bool Player::canDestroy(const Tile& tile) {
    // Such materials need no tool; for the rest the selected item decides, and an empty hand gives
    // false.
    if (tile.material != nullptr && tile.material->alwaysDestroyable) {
        return true;
    }
    const ItemInstance* stack = getSelectedItem();
    return stack != nullptr && stack->item != nullptr && stack->item->canDestroySpecial(&tile);
}
