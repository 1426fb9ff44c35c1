#pragma once

#include "world/entity/ai/attributes/Amplifier.h"

#include <cstdint>
#include <memory>
#include <string>

class CompoundTag;

// What kind of change a buff is, for the attribute's delegate; saved as
// "Type". 2 and 5 are made by nothing.
enum AttributeBuffType : int32_t {
    kBuffStarvation = 0,
    kBuffSaturation = 1,
    kBuffHeal = 3,
    kBuffHarm = 4,
    kBuffWither = 6,
    kBuffPoison = 7,
    // A direct change the delegate answers (bookkeeping, values received).
    kBuffChange = 8,
    // A direct change no delegate reacts to.
    kBuffSilent = 9,
};

// One change of an attribute value: applied at once or spread over ticks.
// A value: copies share the amplifiers.
class AttributeBuff {
public:
    AttributeBuff(float amount, int32_t type) : amount(amount), type(type) {}
    virtual ~AttributeBuff() = default;
    AttributeBuff(const AttributeBuff&) = default;
    AttributeBuff& operator=(const AttributeBuff&) = default;

    virtual bool isInstantaneous() const = 0;
    virtual bool isSerializable() const = 0;
    virtual void setDurationAmplifier(std::shared_ptr<const Amplifier> amplifier);

    // What it adds: the value amplifier's amount for its amplification and
    // scale when it has one, else amount.
    float getValue() const;

    // A temporal buff without a duration amplifier: the change per tick;
    // otherwise the change per application.
    float amount;
    int32_t type;
    std::shared_ptr<const Amplifier> valueAmplifier;
    std::shared_ptr<const Amplifier> durationAmplifier;
    // Handed to the value amplifier (a splash potion's distance factor).
    float scale = 1.0f;
    // The effect level; 0 is level I.
    int32_t amplification = 0;
    // Matched with type and operand to remove a queued buff: a temporal
    // buff's is the FNV-1a hash of its name.
    uint64_t id = 0;
    // AttributeOperand: which current number it adds to.
    int32_t operand = 2;
};

class InstantaneousAttributeBuff : public AttributeBuff {
public:
    InstantaneousAttributeBuff(float amount, int32_t type) : AttributeBuff(amount, type) {}

    bool isInstantaneous() const override { return true; }
    bool isSerializable() const override { return false; }
};

// A change spread over `duration` ticks. It acts on the ticks where its
// lifeTime (-1 before the first) runs 0 to duration - 1, amount / duration
// each time; with a duration amplifier only on the ticks that amplifier
// picks, with its full value.
class TemporalAttributeBuff : public AttributeBuff {
public:
    TemporalAttributeBuff(float amount, int32_t duration, int32_t type, bool serializable,
                          const std::string& name);

    bool isInstantaneous() const override { return false; }
    bool isSerializable() const override { return serializable; }
    // With an amplifier, each acting tick applies the base amount.
    void setDurationAmplifier(std::shared_ptr<const Amplifier> amplifier) override;
    // Asked once per tick after lifeTime rose.
    virtual bool shouldBuff() const;
    virtual bool isComplete() const { return lifeTime >= duration; }

    // "Amount" (the base amount), "Duration", "LifeTime", "Type".
    std::unique_ptr<CompoundTag> save() const;
    // Serializable, unnamed, operand 2, no amplifiers; missing keys read 0.
    static TemporalAttributeBuff load(const CompoundTag& tag);

    // The standard 64-bit FNV-1a hash of the bytes.
    static uint64_t hashName(const std::string& name);

    int32_t duration;
    int32_t lifeTime = -1;
    // The amount given at construction: the total over the duration.
    float baseAmount;
    bool serializable;
};
