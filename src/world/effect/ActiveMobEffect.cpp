/*
 * Turns an effect record into display text, a saved tag and a share of the particle colour. The
 * record holds only an id, so names and colours are looked up through MobEffect::getById, and each
 * caller here handles an id that finds nothing.
 */
#include "world/effect/ActiveMobEffect.h"

#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "util/Util.h"
#include "world/effect/MobEffect.h"

#include <algorithm>

const std::string& ActiveMobEffect::getDescriptionId() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const MobEffect* effect = MobEffect::getById(id);
    return effect != nullptr ? effect->getDescriptionId() : none;
}

std::string ActiveMobEffect::getDescription() const {
    std::string text = I18n::get(getDescriptionId());
    if (amplifier >= 1 && amplifier <= 3) {
        text += " " + I18n::get("potion.potency." + Util::toString(amplifier));
    }
    return text;
}

std::string ActiveMobEffect::formatDuration() const {
    if (noCounter || duration >= kLongDuration) {
        return "**:**";
    }
    return Util::formatTickTime(duration);
}

std::unique_ptr<CompoundTag> ActiveMobEffect::save() const {
    auto tag = std::make_unique<CompoundTag>();
    tag->putByte("Id", static_cast<int8_t>(id));
    tag->putByte("Amplifier", static_cast<int8_t>(amplifier));
    tag->putInt("Duration", duration);
    tag->putByte("Ambient", ambient ? 1 : 0);
    tag->putByte("ShowParticles", showParticles ? 1 : 0);
    return tag;
}

ActiveMobEffect ActiveMobEffect::load(const CompoundTag& tag) {
    const int32_t id = tag.getByte("Id");
    if (MobEffect::getById(id) == nullptr) {
        return {};
    }
    // The byte is signed, so a stored amplifier of -1 is raised to 0. A tag without
    // "ShowParticles" loads as showing them.
    ActiveMobEffect effect(id, tag.getInt("Duration"),
                           std::clamp<int32_t>(tag.getByte("Amplifier"), 0, kMaxAmplifier),
                           tag.getBoolean("Ambient"),
                           tag.contains("ShowParticles", Tag::Byte) ? tag.getBoolean("ShowParticles") : true);
    return effect;
}

int32_t ActiveMobEffect::getColorValue(const std::vector<std::unique_ptr<ActiveMobEffect>>& effects) {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    int32_t count = 0;
    for (const std::unique_ptr<ActiveMobEffect>& effect : effects) {
        // A negative amplifier would add zero or less to the count that the sums are divided by.
        if (effect == nullptr || !effect->showParticles || effect->amplifier < 0) {
            continue;
        }
        const MobEffect* kind = MobEffect::getById(effect->id);
        if (kind == nullptr) {
            continue;
        }
        const int32_t color = kind->getColor();
        // Adding the colour once per level gives the weighting. With 0x7CAFC6 at amplifier 1 and
        // 0x5A6C81 at amplifier 0, red is (124 + 124 + 90) / 3, which truncates to 112.
        for (int32_t i = 0; i <= effect->amplifier; ++i) {
            r += static_cast<float>(color >> 16 & 0xFF) / 255.0f;
            g += static_cast<float>(color >> 8 & 0xFF) / 255.0f;
            b += static_cast<float>(color & 0xFF) / 255.0f;
        }
        count += effect->amplifier + 1;
    }
    if (count == 0) {
        return kNoEffectColor;
    }
    const auto channel = [count](float sum) {
        return static_cast<int32_t>(sum / static_cast<float>(count) * 255.0f);
    };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}
