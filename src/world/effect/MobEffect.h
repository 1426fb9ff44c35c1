#pragma once

#include "world/entity/ai/attributes/AttributeBuff.h"
#include "world/entity/ai/attributes/AttributeModifier.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Amplifier;
class AttributeDefinition;
class Entity;
class Mob;

// A status effect: one static object per id (1 to 23), made by initEffects
// and alive for the run. It acts on a mob only through attributes: while
// active its template buffs are queued on the mob's attributes and its
// template modifiers added to them; an instantaneous effect applies its
// buffs once. Attributes the mob lacks are skipped.
//
// Made and used on the thread that runs the game.
class MobEffect {
public:
    static constexpr int32_t kTableSize = 24;
    // The ids.
    static constexpr int32_t kSpeed = 1;
    static constexpr int32_t kSlowness = 2;
    static constexpr int32_t kHaste = 3;
    static constexpr int32_t kMiningFatigue = 4;
    static constexpr int32_t kStrength = 5;
    static constexpr int32_t kInstantHeal = 6;
    static constexpr int32_t kInstantDamage = 7;
    static constexpr int32_t kJumpBoost = 8;
    static constexpr int32_t kNausea = 9;
    static constexpr int32_t kRegeneration = 10;
    static constexpr int32_t kResistance = 11;
    static constexpr int32_t kFireResistance = 12;
    static constexpr int32_t kWaterBreathing = 13;
    static constexpr int32_t kInvisibility = 14;
    static constexpr int32_t kBlindness = 15;
    static constexpr int32_t kNightVision = 16;
    static constexpr int32_t kHunger = 17;
    static constexpr int32_t kWeakness = 18;
    static constexpr int32_t kPoison = 19;
    static constexpr int32_t kWither = 20;
    static constexpr int32_t kHealthBoost = 21;
    static constexpr int32_t kAbsorption = 22;
    static constexpr int32_t kSaturation = 23;

    // By id; null for 0 and for ids without an effect. Filled by initEffects.
    static std::array<MobEffect*, kTableSize> mobEffects;

    // Builds the table once per process, after the tiles and before the
    // potions.
    static void initEffects();
    // The effect of an id 1 to 23, else null.
    static MobEffect* getById(int32_t id);
    // By name ("speed"); null when none.
    static MobEffect* getByName(const std::string& name);

    // Enters the table at `id` (taking the place of one there) and the
    // name index.
    MobEffect(int32_t id, std::string name, std::string descriptionId, bool harmful, int32_t color,
              int32_t icon);
    virtual ~MobEffect();
    MobEffect(const MobEffect&) = delete;
    MobEffect& operator=(const MobEffect&) = delete;

    // Queues the buffs (temporal ones for the duration) and adds the
    // modifiers for the amplifier.
    virtual void applyEffects(Mob& mob, int32_t duration, int32_t amplifier) const;
    // Takes the buffs and modifiers off again.
    virtual void removeEffects(Mob& mob) const;
    // Applies the buffs once, at `scale` (a splash's distance factor); the
    // potion and the thrower play no part.
    virtual void applyInstantaneousEffect(Entity* potion, Entity* thrower, Mob& target, int32_t amplifier,
                                          float scale) const;
    virtual bool isInstantaneous() const { return false; }
    // The amount of a modifier for the amplifier: (amplifier + 1) times the
    // template's.
    virtual float getAttributeModifierValue(int32_t amplifier,
                                            const AttributeModifier& templateModifier) const;

    void addAttributeBuff(const AttributeDefinition& attribute,
                          std::shared_ptr<const AttributeBuff> templateBuff);
    void addAttributeModifier(const AttributeDefinition& attribute,
                              std::shared_ptr<const AttributeModifier> templateModifier);
    void setValueAmplifier(std::shared_ptr<const Amplifier> amplifier) {
        valueAmplifier = std::move(amplifier);
    }
    void setDurationAmplifier(std::shared_ptr<const Amplifier> amplifier) {
        durationAmplifier = std::move(amplifier);
    }

    TemporalAttributeBuff _createTemporalBuff(const AttributeBuff& templateBuff, int32_t duration,
                                              int32_t amplifier) const;
    InstantaneousAttributeBuff _createInstantaneousBuff(const AttributeBuff& templateBuff, int32_t amplifier,
                                                        float scale) const;
    AttributeModifier _createModifier(const AttributeModifier& templateModifier, int32_t amplifier) const;

    int32_t getId() const { return id; }
    const std::string& getName() const { return name; }
    const std::string& getDescriptionId() const { return descriptionId; }
    bool isHarmful() const { return harmful; }
    int32_t getColor() const { return color; }
    // -1: not listed on screen.
    int32_t getIcon() const { return icon; }

    int32_t id;
    bool harmful;
    // 0xRRGGBB.
    int32_t color;
    // The translation key ("potion.moveSpeed").
    std::string descriptionId;
    int32_t icon;
    // Given to every buff the effect makes.
    std::shared_ptr<const Amplifier> valueAmplifier;
    // Given to every temporal buff the effect makes.
    std::shared_ptr<const Amplifier> durationAmplifier;
    std::vector<std::pair<const AttributeDefinition*, std::shared_ptr<const AttributeBuff>>> buffs;
    std::vector<std::pair<const AttributeDefinition*, std::shared_ptr<const AttributeModifier>>> modifiers;

private:
    std::string name;
};
