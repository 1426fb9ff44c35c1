#pragma once

#include <cstdint>

// How large a buff is at an effect level (a value amplifier) and on which
// ticks a temporal buff acts (a duration amplifier). Held by shared pointer
// and never changed after construction; the base is neutral.
//
// Shifts use the amplification's low five bits.
class Amplifier {
public:
    virtual ~Amplifier() = default;

    virtual float getAmount(int32_t amplification, float scale) const;
    // Whether a temporal buff acts with `remainingTicks` left.
    virtual bool shouldBuff(int32_t remainingTicks, int32_t amplification) const;
    virtual int32_t getTickInterval(int32_t amplification) const;
};

// floor((base << amplification) * scale + 0.5) * factor: 4, 8, 16 ... for
// base 4.
class ShiftedValueAmplifier : public Amplifier {
public:
    ShiftedValueAmplifier(int32_t base, float factor) : base(base), factor(factor) {}

    float getAmount(int32_t amplification, float scale) const override;

    int32_t base;
    float factor;
};

// Acts every max(1, base >> amplification) remaining ticks.
class ShiftedDurationAmplifier : public Amplifier {
public:
    explicit ShiftedDurationAmplifier(int32_t base) : base(base) {}

    bool shouldBuff(int32_t remainingTicks, int32_t amplification) const override;
    int32_t getTickInterval(int32_t amplification) const override;

    int32_t base;
};

// (amplification + 1) * factor; the scale plays no part.
class MultiplyValueAmplifier : public Amplifier {
public:
    explicit MultiplyValueAmplifier(float factor) : factor(factor) {}

    float getAmount(int32_t amplification, float scale) const override;

    float factor;
};
