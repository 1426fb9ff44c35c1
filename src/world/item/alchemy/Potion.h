#pragma once

#include "world/effect/ActiveMobEffect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// A potion type: water, a base potion (mundane, thick, awkward) or one mob
// effect with its duration and amplifier. A potion stack's aux value is the
// id, an index into `potions`. Filled once at start-up by initPotions (after
// the mob effects, before the items) and read-only after.
class Potion {
public:
    static constexpr int32_t kTableSize = 64;
    static constexpr int32_t kCount = 36;

    static std::array<std::shared_ptr<Potion>, kTableSize> potions;

    static std::shared_ptr<Potion> water;
    static std::shared_ptr<Potion> mundane;
    static std::shared_ptr<Potion> mundane2;
    static std::shared_ptr<Potion> thick;
    static std::shared_ptr<Potion> awkward;
    static std::shared_ptr<Potion> nightVision;
    static std::shared_ptr<Potion> nightVisionLong;
    static std::shared_ptr<Potion> invisibility;
    static std::shared_ptr<Potion> invisibilityLong;
    static std::shared_ptr<Potion> jump;
    static std::shared_ptr<Potion> jumpLong;
    static std::shared_ptr<Potion> jumpStrong;
    static std::shared_ptr<Potion> fireResistance;
    static std::shared_ptr<Potion> fireResistanceLong;
    static std::shared_ptr<Potion> moveSpeed;
    static std::shared_ptr<Potion> moveSpeedLong;
    static std::shared_ptr<Potion> moveSpeedStrong;
    static std::shared_ptr<Potion> moveSlowdown;
    static std::shared_ptr<Potion> moveSlowdownLong;
    static std::shared_ptr<Potion> waterBreathing;
    static std::shared_ptr<Potion> waterBreathingLong;
    static std::shared_ptr<Potion> heal;
    static std::shared_ptr<Potion> healStrong;
    static std::shared_ptr<Potion> harm;
    static std::shared_ptr<Potion> harmStrong;
    static std::shared_ptr<Potion> poison;
    static std::shared_ptr<Potion> poisonLong;
    static std::shared_ptr<Potion> poisonStrong;
    static std::shared_ptr<Potion> regeneration;
    static std::shared_ptr<Potion> regenerationLong;
    static std::shared_ptr<Potion> regenerationStrong;
    static std::shared_ptr<Potion> damageBoost;
    static std::shared_ptr<Potion> damageBoostLong;
    static std::shared_ptr<Potion> damageBoostStrong;
    static std::shared_ptr<Potion> weakness;
    static std::shared_ptr<Potion> weaknessLong;

    // Makes the 36 potions in id order; later calls do nothing.
    static void initPotions();
    // Copies the prototype into the table under the next id.
    static std::shared_ptr<Potion> addPotion(const Potion& prototype);
    // The potion of a stack's aux value. Saves and packets can carry any
    // value: one that names no potion reads as water. Null only before
    // initPotions.
    static const Potion* getPotion(int32_t aux);

    // Water.
    Potion() = default;
    // A base potion: "potion.prefix." + baseName, no effect.
    static Potion base(const std::string& baseName);
    // An effect potion ("nightVision" and its effect).
    Potion(std::string effectName, const ActiveMobEffect& effect);

    // "§f" + the display name + "§r".
    std::string getName() const;
    // The effect lines of a hover text, each after a "\n"; nothing without
    // an effect.
    void appendFormattedDescription(std::string& text, bool splash) const;
    // The effect's name, then its potency and/or duration.
    std::string getEffectDescription(bool splash) const;
    // "potion.potency.N" translated; empty for amplifier 0.
    std::string getPotencyDescription() const;
    // "(m:ss)", three quarters of the ticks for a splash potion.
    std::string getDurationString(bool splash) const;

    int32_t getEffectId() const { return effect.id; }
    int32_t getDuration() const { return effect.duration; }
    int32_t getAmplifier() const { return effect.amplifier; }

    int32_t id = 0;
    std::string prefixDescriptionId;
    std::string effectName;
    ActiveMobEffect effect{0, 0, 0};
};
