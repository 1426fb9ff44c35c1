/*
 * Works out what a buff adds and on which ticks, and turns temporal buffs into tags and back. A
 * temporal buff starts with an equal share per tick and switches to its full amount when it is
 * given a duration amplifier. Whoever holds the buff raises lifeTime before asking shouldBuff.
 */
#include "world/entity/ai/attributes/AttributeBuff.h"

#include "nbt/CompoundTag.h"

#include <utility>

void AttributeBuff::setDurationAmplifier(std::shared_ptr<const Amplifier> amplifier) {
    durationAmplifier = std::move(amplifier);
}

float AttributeBuff::getValue() const {
    return valueAmplifier != nullptr ? valueAmplifier->getAmount(amplification, scale) : amount;
}

TemporalAttributeBuff::TemporalAttributeBuff(float amount, int32_t duration, int32_t type, bool serializable,
                                             const std::string& name)
    // A buff of no duration never acts; its share stays 0 rather than a
    // division by zero.
    : AttributeBuff(duration != 0 ? amount / static_cast<float>(duration) : 0.0f, type), duration(duration),
      baseAmount(amount), serializable(serializable) {
    id = hashName(name);
}

void TemporalAttributeBuff::setDurationAmplifier(std::shared_ptr<const Amplifier> amplifier) {
    if (amplifier != nullptr) {
        // Undoes the constructor's division: 10 over 5 ticks is 2 per tick, but 10 on each tick
        // the amplifier picks.
        amount = baseAmount;
    }
    AttributeBuff::setDurationAmplifier(std::move(amplifier));
}

bool TemporalAttributeBuff::shouldBuff() const {
    if (isComplete()) {
        return false;
    }
    // With duration 100 and an interval of 20 this acts at lifeTime 0, 20, 40, 60 and 80; at 100
    // the buff is already complete.
    return durationAmplifier == nullptr || durationAmplifier->shouldBuff(duration - lifeTime, amplification);
}

std::unique_ptr<CompoundTag> TemporalAttributeBuff::save() const {
    auto tag = std::make_unique<CompoundTag>();
    // The base amount and not the share, since load passes it through the constructor, which
    // divides by the duration again.
    tag->putFloat("Amount", baseAmount);
    tag->putInt("Duration", duration);
    tag->putInt("LifeTime", lifeTime);
    tag->putInt("Type", type);
    return tag;
}

TemporalAttributeBuff TemporalAttributeBuff::load(const CompoundTag& tag) {
    TemporalAttributeBuff buff(tag.getFloat("Amount"), tag.getInt("Duration"), tag.getInt("Type"), true,
                               std::string());
    buff.lifeTime = tag.getInt("LifeTime");
    return buff;
}

uint64_t TemporalAttributeBuff::hashName(const std::string& name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : name) {
        // Through uint8_t, so that a byte above 127 is not sign-extended where char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}
