/*
 * Builds the status effects and turns them into changes of a mob's attributes. Each constructor
 * enters its object in the id table and the name index, which hold plain pointers, while _owned
 * keeps the objects made by initEffects alive. initEffects hangs template buffs, modifiers and
 * amplifiers on them, and until it has run the lookups find none of these effects. applyEffects
 * and applyInstantaneousEffect give a mob copies made for the amplifier, not the templates;
 * removeEffects passes the templates themselves to say what to take off.
 */
#include "world/effect/MobEffect.h"

#include "world/effect/AbsorptionMobEffect.h"
#include "world/effect/AttackDamageMobEffect.h"
#include "world/effect/InstantaneousMobEffect.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/Amplifier.h"
#include "world/entity/ai/attributes/AttributeDefinition.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"
#include "world/entity/player/Player.h"

#include <unordered_map>

std::array<MobEffect*, MobEffect::kTableSize> MobEffect::mobEffects = {};

namespace {

// The effects, alive for the run.
std::vector<std::unique_ptr<MobEffect>>& _owned() {
    static std::vector<std::unique_ptr<MobEffect>> owned;
    return owned;
}

std::unordered_map<std::string, MobEffect*>& _byName() {
    static std::unordered_map<std::string, MobEffect*> byName;
    return byName;
}

template <class T, class... Args>
T& _make(Args&&... args) {
    // The returned reference stays valid while the list grows, because growth moves the
    // unique_ptrs and not the effects they point to.
    auto effect = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *effect;
    _owned().push_back(std::move(effect));
    return made;
}

std::shared_ptr<const AttributeBuff> _temporal(float amount, int32_t duration, int32_t type,
                                               const char* name) {
    // The false marks the template as not serializable, and _createTemporalBuff carries that over
    // to the buffs made from it.
    return std::make_shared<const TemporalAttributeBuff>(amount, duration, type, false, name);
}

} // namespace

void MobEffect::initEffects() {
    // A second run would build a new set of objects that takes over every id and name, so a filled
    // list ends the call.
    if (!_owned().empty()) {
        return;
    }
    // The durations given here stay with the templates: _createTemporalBuff takes the amount,
    // type, operand and id from a template, but the duration from the call that applies the
    // effect.
    const auto heal = _temporal(10.0f, 300, kBuffHeal, "Heal");
    const auto harm = _temporal(-10.0f, 300, kBuffHarm, "Harm");
    const auto regeneration = _temporal(1.0f, 1, kBuffHeal, "Regeneration");
    const auto poison = _temporal(-1.0f, 1, kBuffPoison, "Poison");
    const auto wither = _temporal(-1.0f, 1, kBuffWither, "Wither");
    const auto foodPoison = _temporal(15.0f, 600, kBuffStarvation, "FoodPosion");
    const auto saturation = _temporal(1.0f, 1, kBuffSaturation, "Saturation");
    const auto absorption = std::make_shared<const InstantaneousAttributeBuff>(1.0f, kBuffSilent);

    _make<MobEffect>(kSpeed, "speed", "potion.moveSpeed", false, 0x7CAFC6, 0)
        .addAttributeModifier(SharedAttributes::movementSpeed, SharedModifiers::movementSpeed);
    _make<MobEffect>(kSlowness, "slowness", "potion.moveSlowdown", true, 0x5A6C81, 1)
        .addAttributeModifier(SharedAttributes::movementSpeed, SharedModifiers::movementSlowdown);
    // An effect with neither buffs nor modifiers is still found by id and name, but applying or
    // removing it changes no attribute, since both loops run over empty lists.
    _make<MobEffect>(kHaste, "haste", "potion.digSpeed", false, 0xD9C043, 2);
    _make<MobEffect>(kMiningFatigue, "mining_fatigue", "potion.digSlowDown", true, 0x4A4217, 3);
    _make<AttackDamageMobEffect>(kStrength, "strength", "potion.damageBoost", false, 0x932423, 4)
        .addAttributeModifier(SharedAttributes::attackDamage, SharedModifiers::damageBoost);

    MobEffect& instantHeal =
        _make<InstantaneousMobEffect>(kInstantHeal, "instant_heal", "potion.heal", false, 0xF82423);
    // The template is temporal although the effect is instantaneous. applyInstantaneousEffect
    // makes an instantaneous buff from it all the same, whereas applyEffects would make a temporal
    // one.
    instantHeal.addAttributeBuff(SharedAttributes::health, heal);
    instantHeal.setValueAmplifier(std::make_shared<const ShiftedValueAmplifier>(4, 1.0f));
    MobEffect& instantDamage =
        _make<InstantaneousMobEffect>(kInstantDamage, "instant_damage", "potion.harm", true, 0x430A09);
    instantDamage.addAttributeBuff(SharedAttributes::health, harm);
    instantDamage.setValueAmplifier(std::make_shared<const ShiftedValueAmplifier>(6, -1.0f));

    _make<MobEffect>(kJumpBoost, "jump_boost", "potion.jump", false, 0x22FF4C, 10);
    _make<MobEffect>(kNausea, "nausea", "potion.confusion", true, 0x551D4A, 11);
    MobEffect& regenerating =
        _make<MobEffect>(kRegeneration, "regeneration", "potion.regeneration", false, 0xCD5CAB, 7);
    regenerating.addAttributeBuff(SharedAttributes::health, regeneration);
    // The duration amplifier reaches the mob only through temporal buffs; the instantaneous ones
    // get the value amplifier alone.
    regenerating.setDurationAmplifier(std::make_shared<const ShiftedDurationAmplifier>(50));
    _make<MobEffect>(kResistance, "resistance", "potion.resistance", false, 0x99453A, 14);
    _make<MobEffect>(kFireResistance, "fire_resistance", "potion.fireResistance", false, 0xE49A3A, 15);
    _make<MobEffect>(kWaterBreathing, "water_breathing", "potion.waterBreathing", false, 0x2E5299, 16);
    _make<MobEffect>(kInvisibility, "invisibility", "potion.invisibility", false, 0x7F8392, 8);
    _make<MobEffect>(kBlindness, "blindness", "potion.blindness", true, 0x1F1F23, 13);
    _make<MobEffect>(kNightVision, "night_vision", "potion.nightVision", false, 0x1F1FA1, 12);

    MobEffect& hunger = _make<MobEffect>(kHunger, "hunger", "potion.hunger", true, 0x587653, 9);
    hunger.addAttributeBuff(Player::exhaustionAttribute, foodPoison);
    hunger.setValueAmplifier(std::make_shared<const MultiplyValueAmplifier>(0.025f));
    hunger.setDurationAmplifier(std::make_shared<const ShiftedDurationAmplifier>(1));
    _make<AttackDamageMobEffect>(kWeakness, "weakness", "potion.weakness", true, 0x484D48, 5)
        .addAttributeModifier(SharedAttributes::attackDamage, SharedModifiers::weakness);
    MobEffect& poisoning = _make<MobEffect>(kPoison, "poison", "potion.poison", true, 0x4E9331, 6);
    poisoning.addAttributeBuff(SharedAttributes::health, poison);
    poisoning.setDurationAmplifier(std::make_shared<const ShiftedDurationAmplifier>(25));
    MobEffect& withering = _make<MobEffect>(kWither, "wither", "potion.wither", true, 0x352A27, 17);
    withering.addAttributeBuff(SharedAttributes::health, wither);
    withering.setDurationAmplifier(std::make_shared<const ShiftedDurationAmplifier>(40));
    _make<MobEffect>(kHealthBoost, "health_boost", "potion.healthBoost", false, 0xF87D23, 18)
        .addAttributeModifier(SharedAttributes::health, SharedModifiers::healthBoost);
    // No id, colour or icon is passed, because the AbsorptionMobEffect constructor supplies them
    // itself.
    MobEffect& absorbing = _make<AbsorptionMobEffect>("absorption", "potion.absorption");
    absorbing.addAttributeBuff(SharedAttributes::absorption, absorption);
    absorbing.setValueAmplifier(std::make_shared<const MultiplyValueAmplifier>(4.0f));
    MobEffect& saturating =
        _make<InstantaneousMobEffect>(kSaturation, "saturation", "potion.saturation", false, 0xF82423);
    saturating.addAttributeBuff(Player::hungerAttribute, saturation);
    saturating.setValueAmplifier(std::make_shared<const MultiplyValueAmplifier>(1.0f));
}

MobEffect* MobEffect::getById(int32_t id) {
    // Index 0 is refused as well as anything from kTableSize up, so the id 0 of an invalid
    // ActiveMobEffect finds no effect.
    return id > 0 && id < kTableSize ? mobEffects[static_cast<size_t>(id)] : nullptr;
}

MobEffect* MobEffect::getByName(const std::string& name) {
    const auto& byName = _byName();
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

MobEffect::MobEffect(int32_t id, std::string name, std::string descriptionId, bool harmful, int32_t color,
                     int32_t icon)
    : id(id), harmful(harmful), color(color), descriptionId(std::move(descriptionId)), icon(icon),
      name(std::move(name)) {
    // An id outside the table is left out without an error; the effect can then be found by name
    // only.
    if (id > 0 && id < kTableSize) {
        mobEffects[static_cast<size_t>(id)] = this;
    }
    // The member has to be named through this: the parameter of the same name hides it and has
    // already been moved from, so it can't serve as the key.
    _byName()[this->name] = this;
}

MobEffect::~MobEffect() {
    // The entry is cleared only if it still points here. An effect made later with the same id or
    // name has taken the entry over and must keep it when the earlier one is destroyed.
    if (id > 0 && id < kTableSize && mobEffects[static_cast<size_t>(id)] == this) {
        mobEffects[static_cast<size_t>(id)] = nullptr;
    }
    auto& byName = _byName();
    if (const auto found = byName.find(name); found != byName.end() && found->second == this) {
        byName.erase(found);
    }
}

void MobEffect::applyEffects(Mob& mob, int32_t duration, int32_t amplifier) const {
    for (const auto& [attribute, templateBuff] : buffs) {
        if (!mob.hasAttribute(*attribute)) {
            continue;
        }
        AttributeInstance& instance = mob.getAttribute(*attribute);
        // The template's own kind decides here, not isInstantaneous() of the effect. An
        // instantaneous template, like the one for absorption, gets no duration, so its buff is
        // taken off through removeEffects or by a reset of the attribute.
        if (templateBuff->isInstantaneous()) {
            instance.addBuff(_createInstantaneousBuff(*templateBuff, amplifier, 1.0f));
        } else {
            instance.addBuff(_createTemporalBuff(*templateBuff, duration, amplifier));
        }
    }
    for (const auto& [attribute, templateModifier] : modifiers) {
        if (mob.hasAttribute(*attribute)) {
            mob.getAttribute(*attribute).addModifier(_createModifier(*templateModifier, amplifier));
        }
    }
}

void MobEffect::removeEffects(Mob& mob) const {
    for (const auto& [attribute, templateBuff] : buffs) {
        if (mob.hasAttribute(*attribute)) {
            // The template stands for the buff that was added: a temporal copy carries the
            // template's id, as does a modifier made by _createModifier.
            mob.getAttribute(*attribute).removeBuff(*templateBuff);
        }
    }
    for (const auto& [attribute, templateModifier] : modifiers) {
        if (mob.hasAttribute(*attribute)) {
            mob.getAttribute(*attribute).removeModifier(*templateModifier);
        }
    }
}

void MobEffect::applyInstantaneousEffect(Entity*, Entity*, Mob& target, int32_t amplifier,
                                         float scale) const {
    // Every template gives an instantaneous buff here, whatever its own kind, so nothing is left
    // running on the target and no duration is needed.
    for (const auto& [attribute, templateBuff] : buffs) {
        if (target.hasAttribute(*attribute)) {
            target.getAttribute(*attribute)
                .addBuff(_createInstantaneousBuff(*templateBuff, amplifier, scale));
        }
    }
}

float MobEffect::getAttributeModifierValue(int32_t amplifier,
                                           const AttributeModifier& templateModifier) const {
    // Widened to 64 bits before the addition, since the largest int32_t plus 1 would overflow.
    // Amplifier 2 gives three times the template's amount.
    return static_cast<float>(static_cast<int64_t>(amplifier) + 1) * templateModifier.amount;
}

void MobEffect::addAttributeBuff(const AttributeDefinition& attribute,
                                 std::shared_ptr<const AttributeBuff> templateBuff) {
    // Only the address of the attribute is kept, so the definition must live as long as the
    // effect. The template is shared, and one template may serve several effects.
    buffs.emplace_back(&attribute, std::move(templateBuff));
}

void MobEffect::addAttributeModifier(const AttributeDefinition& attribute,
                                     std::shared_ptr<const AttributeModifier> templateModifier) {
    modifiers.emplace_back(&attribute, std::move(templateModifier));
}

TemporalAttributeBuff MobEffect::_createTemporalBuff(const AttributeBuff& templateBuff, int32_t duration,
                                                     int32_t amplifier) const {
    // The cast relies on every buff that is not instantaneous being a TemporalAttributeBuff; a new
    // kind of buff that breaks this would be read as the wrong type.
    const float base = templateBuff.isInstantaneous()
                           ? templateBuff.amount
                           : static_cast<const TemporalAttributeBuff&>(templateBuff).baseAmount;
    TemporalAttributeBuff buff(base, duration, templateBuff.type, templateBuff.isSerializable(),
                               std::string());
    buff.operand = templateBuff.operand;
    buff.valueAmplifier = valueAmplifier;
    buff.setDurationAmplifier(durationAmplifier);
    buff.id = templateBuff.id;
    buff.amplification = amplifier;
    buff.scale = 1.0f;
    return buff;
}

InstantaneousAttributeBuff MobEffect::_createInstantaneousBuff(const AttributeBuff& templateBuff,
                                                               int32_t amplifier, float scale) const {
    InstantaneousAttributeBuff buff(templateBuff.getValue(), templateBuff.type);
    // Operand and id are set afresh rather than copied from the template, unlike in a temporal
    // buff, so this buff can't be traced back to its template by id.
    buff.operand = kOperandValue;
    buff.id = 0;
    buff.valueAmplifier = valueAmplifier;
    buff.amplification = amplifier;
    buff.scale = scale;
    return buff;
}

AttributeModifier MobEffect::_createModifier(const AttributeModifier& templateModifier,
                                             int32_t amplifier) const {
    // The id is kept so that the copy can be matched with its template, while the amount goes
    // through the virtual getAttributeModifierValue, which lets AttackDamageMobEffect put in its
    // own formula.
    return {templateModifier.id,
            templateModifier.name,
            getAttributeModifierValue(amplifier, templateModifier),
            templateModifier.operation,
            templateModifier.operand,
            false};
}
