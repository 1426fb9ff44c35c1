/*
 * Computes a buff's strength from its effect level and decides on which remaining ticks a temporal
 * buff acts.
 */
#include "world/entity/ai/attributes/Amplifier.h"

#include <algorithm>
#include <cmath>

float Amplifier::getAmount(int32_t, float) const {
    return 0.0f;
}

bool Amplifier::shouldBuff(int32_t, int32_t) const {
    return true;
}

int32_t Amplifier::getTickInterval(int32_t) const {
    return 1;
}

float ShiftedValueAmplifier::getAmount(int32_t amplification, float scale) const {
    // Wraps as a 32-bit shift does; the unsigned form keeps it defined.
    const auto shifted =
        static_cast<int32_t>(static_cast<uint32_t>(base) << (static_cast<uint32_t>(amplification) & 31u));
    // Adding 0.5 before the floor rounds to the nearest whole number, and factor applies after
    // that: base 4, amplification 1, scale 0.25 and factor 1 give floor(2.5) = 2.
    return std::floor(static_cast<float>(shifted) * scale + 0.5f) * factor;
}

bool ShiftedDurationAmplifier::shouldBuff(int32_t remainingTicks, int32_t amplification) const {
    return remainingTicks % getTickInterval(amplification) == 0;
}

int32_t ShiftedDurationAmplifier::getTickInterval(int32_t amplification) const {
    // At least 1, because shouldBuff divides by it: base 25 at amplification 5 shifts down to 0.
    return std::max(1, base >> (static_cast<uint32_t>(amplification) & 31u));
}

float MultiplyValueAmplifier::getAmount(int32_t amplification, float) const {
    return static_cast<float>(static_cast<int64_t>(amplification) + 1) * factor;
}
