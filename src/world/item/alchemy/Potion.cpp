/*
 * Builds the table of potion types and turns a potion into its display text. initPotions makes
 * each type through base or _effect and hands it to addPotion, which gives it the next id and
 * stores it in the table; the named statics share ownership of the same objects. Stacks carry only
 * the id as their aux value, and getPotion leads from there back to the type. The text methods
 * build on each other: the hover text calls the effect description, which adds potency and
 * duration, with the words coming from I18n keys.
 */
#include "world/item/alchemy/Potion.h"

#include "Core/Resources/I18n.h"
#include "world/effect/MobEffect.h"
#include "world/entity/ai/attributes/AttributeDefinition.h"

#include <cmath>
#include <sstream>
#include <utility>

// The slot index equals the potion's id; slots past the last potion made stay null.
std::array<std::shared_ptr<Potion>, Potion::kTableSize> Potion::potions;

std::shared_ptr<Potion> Potion::water;
std::shared_ptr<Potion> Potion::mundane;
std::shared_ptr<Potion> Potion::mundane2;
std::shared_ptr<Potion> Potion::thick;
std::shared_ptr<Potion> Potion::awkward;
std::shared_ptr<Potion> Potion::nightVision;
std::shared_ptr<Potion> Potion::nightVisionLong;
std::shared_ptr<Potion> Potion::invisibility;
std::shared_ptr<Potion> Potion::invisibilityLong;
std::shared_ptr<Potion> Potion::jump;
std::shared_ptr<Potion> Potion::jumpLong;
std::shared_ptr<Potion> Potion::jumpStrong;
std::shared_ptr<Potion> Potion::fireResistance;
std::shared_ptr<Potion> Potion::fireResistanceLong;
std::shared_ptr<Potion> Potion::moveSpeed;
std::shared_ptr<Potion> Potion::moveSpeedLong;
std::shared_ptr<Potion> Potion::moveSpeedStrong;
std::shared_ptr<Potion> Potion::moveSlowdown;
std::shared_ptr<Potion> Potion::moveSlowdownLong;
std::shared_ptr<Potion> Potion::waterBreathing;
std::shared_ptr<Potion> Potion::waterBreathingLong;
std::shared_ptr<Potion> Potion::heal;
std::shared_ptr<Potion> Potion::healStrong;
std::shared_ptr<Potion> Potion::harm;
std::shared_ptr<Potion> Potion::harmStrong;
std::shared_ptr<Potion> Potion::poison;
std::shared_ptr<Potion> Potion::poisonLong;
std::shared_ptr<Potion> Potion::poisonStrong;
std::shared_ptr<Potion> Potion::regeneration;
std::shared_ptr<Potion> Potion::regenerationLong;
std::shared_ptr<Potion> Potion::regenerationStrong;
std::shared_ptr<Potion> Potion::damageBoost;
std::shared_ptr<Potion> Potion::damageBoostLong;
std::shared_ptr<Potion> Potion::damageBoostStrong;
std::shared_ptr<Potion> Potion::weakness;
std::shared_ptr<Potion> Potion::weaknessLong;

namespace {

// Counts up and is not reset, so the order of addPotion calls alone decides the ids.
int32_t nextId = 0;

std::shared_ptr<Potion> _effect(const char* name, int32_t effectId, int32_t duration, int32_t amplifier) {
    return Potion::addPotion(Potion(name, ActiveMobEffect(effectId, duration, amplifier)));
}

} // namespace

void Potion::initPotions() {
    // water is the first one assigned, so a non-null water means the table has been filled.
    // Running the rest twice would hand out new ids for the same potions.
    if (water != nullptr) {
        return;
    }
    // Order matters from here on: water gets 0, awkward 4, nightVision 5. A potion inserted in the
    // middle shifts the later ids, and stacks already saved with those aux values would turn into
    // other potions.
    water = addPotion(Potion());
    mundane = addPotion(base("mundane"));
    mundane2 = addPotion(base("mundane"));
    thick = addPotion(base("thick"));
    awkward = addPotion(base("awkward"));
    // Durations are in ticks, 20 to a second: 3600 is 3:00, 9600 is 8:00 and 1800 is 1:30.
    // Amplifiers start at 0, so 1 is the second level.
    nightVision = _effect("nightVision", MobEffect::kNightVision, 3600, 0);
    nightVisionLong = _effect("nightVision", MobEffect::kNightVision, 9600, 0);
    invisibility = _effect("invisibility", MobEffect::kInvisibility, 3600, 0);
    invisibilityLong = _effect("invisibility", MobEffect::kInvisibility, 9600, 0);
    jump = _effect("jump", MobEffect::kJumpBoost, 3600, 0);
    jumpLong = _effect("jump", MobEffect::kJumpBoost, 9600, 0);
    jumpStrong = _effect("jump", MobEffect::kJumpBoost, 1800, 1);
    fireResistance = _effect("fireResistance", MobEffect::kFireResistance, 3600, 0);
    fireResistanceLong = _effect("fireResistance", MobEffect::kFireResistance, 9600, 0);
    moveSpeed = _effect("moveSpeed", MobEffect::kSpeed, 3600, 0);
    moveSpeedLong = _effect("moveSpeed", MobEffect::kSpeed, 9600, 0);
    moveSpeedStrong = _effect("moveSpeed", MobEffect::kSpeed, 1800, 1);
    moveSlowdown = _effect("moveSlowdown", MobEffect::kSlowness, 1800, 0);
    moveSlowdownLong = _effect("moveSlowdown", MobEffect::kSlowness, 4800, 0);
    waterBreathing = _effect("waterBreathing", MobEffect::kWaterBreathing, 3600, 0);
    waterBreathingLong = _effect("waterBreathing", MobEffect::kWaterBreathing, 9600, 0);
    // A duration of 1 marks an instant effect; getEffectDescription shows no time for it.
    heal = _effect("heal", MobEffect::kInstantHeal, 1, 0);
    healStrong = _effect("heal", MobEffect::kInstantHeal, 1, 1);
    harm = _effect("harm", MobEffect::kInstantDamage, 1, 0);
    harmStrong = _effect("harm", MobEffect::kInstantDamage, 1, 1);
    poison = _effect("poison", MobEffect::kPoison, 900, 0);
    poisonLong = _effect("poison", MobEffect::kPoison, 2400, 0);
    poisonStrong = _effect("poison", MobEffect::kPoison, 450, 1);
    regeneration = _effect("regeneration", MobEffect::kRegeneration, 900, 0);
    regenerationLong = _effect("regeneration", MobEffect::kRegeneration, 2400, 0);
    regenerationStrong = _effect("regeneration", MobEffect::kRegeneration, 450, 1);
    damageBoost = _effect("damageBoost", MobEffect::kStrength, 3600, 0);
    damageBoostLong = _effect("damageBoost", MobEffect::kStrength, 9600, 0);
    damageBoostStrong = _effect("damageBoost", MobEffect::kStrength, 1800, 1);
    weakness = _effect("weakness", MobEffect::kWeakness, 1800, 0);
    weaknessLong = _effect("weakness", MobEffect::kWeakness, 4800, 0);
}

std::shared_ptr<Potion> Potion::addPotion(const Potion& prototype) {
    auto made = std::make_shared<Potion>(prototype);
    made->id = nextId++;
    // A potion beyond the table is still returned with its id, but cannot be looked up: with 64
    // slots, id 64 is not stored and getPotion(64) gives water.
    if (made->id >= 0 && made->id < kTableSize) {
        potions[static_cast<size_t>(made->id)] = made;
    }
    return made;
}

const Potion* Potion::getPotion(int32_t aux) {
    if (aux >= 0 && aux < kTableSize && potions[static_cast<size_t>(aux)] != nullptr) {
        return potions[static_cast<size_t>(aux)].get();
    }
    // Covers both an aux outside the table and an unfilled slot within it.
    return water.get();
}

Potion Potion::base(const std::string& baseName) {
    Potion made;
    made.prefixDescriptionId = "potion.prefix." + baseName;
    return made;
}

Potion::Potion(std::string effectName, const ActiveMobEffect& effect)
    : effectName(std::move(effectName)), effect(effect) {}

std::string Potion::getName() const {
    std::string name;
    // An effect potion is named by its postfix text, a base potion by its prefix and the common
    // potion name, and water, having neither, by the empty-potion text.
    if (!effectName.empty()) {
        const std::string postfix = I18n::get("potion." + effectName + ".postfix");
        name = prefixDescriptionId.empty() ? postfix : I18n::get(prefixDescriptionId) + " " + postfix;
    } else if (!prefixDescriptionId.empty()) {
        name = I18n::get(prefixDescriptionId) + " " + I18n::get("item.potion.name");
    } else {
        name = I18n::get("item.emptyPotion.name");
    }
    // The closing reset code keeps the white from running into text appended after the name.
    return "\u00a7f" + name + "\u00a7r";
}

std::string Potion::getPotencyDescription() const {
    if (effect.amplifier <= 0) {
        return std::string();
    }
    return I18n::get("potion.potency." + std::to_string(effect.amplifier));
}

std::string Potion::getDurationString(bool splash) const {
    // The cast drops fractions of a tick: 450 ticks become 337 for a splash, which shows as
    // (0:16).
    const int32_t ticks = splash ? static_cast<int32_t>(effect.duration * 0.75) : effect.duration;
    const int32_t minutes = ticks / 20 / 60;
    // Whole seconds left after the minutes, padded to two digits: 2700 ticks are 135 seconds, so 2
    // minutes and 15 seconds, shown as (2:15).
    const int32_t seconds = ticks / 20 - minutes * 60;
    return "(" + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds) + ")";
}

std::string Potion::getEffectDescription(bool splash) const {
    std::string text = I18n::get("potion." + effectName) + " ";
    // Instant effects show potency only, first-level ones time only, and the rest both. healStrong
    // therefore gets its potency without a time, nightVision gets (3:00), and jumpStrong gets its
    // potency followed by (1:30).
    if (effect.duration <= 1) {
        text += getPotencyDescription();
    } else if (effect.amplifier == 0) {
        text += getDurationString(splash);
    } else {
        text += getPotencyDescription() + " " + getDurationString(splash);
    }
    return text;
}

void Potion::appendFormattedDescription(std::string& text, bool splash) const {
    if (effectName.empty()) {
        return;
    }
    // An id with no registered effect gives null here; its line is still written, in the grey of
    // harmless effects, and the method then returns before reading any modifiers.
    const MobEffect* mobEffect = MobEffect::getById(effect.id);
    const bool harmful = mobEffect != nullptr && mobEffect->isHarmful();
    text += "\n";
    // Red for harmful effects, grey for the others.
    text += harmful ? "\u00a7c" : "\u00a77";
    text += getEffectDescription(splash) + "\u00a7r";
    if (effect.id <= 0 || mobEffect == nullptr || mobEffect->modifiers.empty()) {
        return;
    }
    // Reached only when the effect changes attributes; a blank line and a purple heading set that
    // list apart.
    text += "\n\n\u00a75" + I18n::get("potion.effects.whenDrank") + "\u00a7r";
    for (const auto& [attribute, modifier] : mobEffect->modifiers) {
        // The value depends on the potion's amplifier, so strong variants can list other numbers
        // than the plain ones.
        float value = mobEffect->getAttributeModifierValue(effect.amplifier, *modifier);
        // Operations 1 and 2 scale the attribute by a fraction, so 0.2 is shown as 20; operation 0
        // adds a flat amount and keeps its value.
        if (modifier->operation == 1 || modifier->operation == 2) {
            value *= 100.0f;
        }
        std::ostringstream number;
        // The sign is left out because the plus or take key chosen below expresses it. Default
        // stream formatting rounds to six significant digits and drops trailing zeros, so 20
        // prints without decimals.
        number << std::fabs(value);
        const std::string shown = number.str();
        // A value of -15 with operation 2 gives "attribute.modifier.take.2"; zero also falls on
        // the take side.
        const std::string key =
            std::string(value > 0.0f ? "attribute.modifier.plus." : "attribute.modifier.take.") +
            std::to_string(modifier->operation);
        std::string line = I18n::get(key, {shown, I18n::get("attribute.name." + attribute->getName())});
        const size_t at = line.find(shown);
        if (at != std::string::npos) {
            line.insert(at + shown.size(), "%");
        }
        text += "\n";
        text += harmful ? "\u00a7c" : "\u00a79";
        text += line + "\u00a7r";
    }
}
