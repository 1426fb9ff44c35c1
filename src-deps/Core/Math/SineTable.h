#pragma once

#include "Core/Math/Mth.h"

#include <cstdint>

// The shared table of 65536 float32 sines: entry i = sinf(i * 9.58738e-05f).
// Filled once, on first use, and read-only afterwards; any thread may read it.
class SineTable {
public:
    static constexpr int32_t kSize = 65536;
    static constexpr float kStep = 9.58738e-05f; // 2 pi / 65536 as float32
    static constexpr float kScale = 10430.378f;  // table units per radian

    static const SineTable& instance();

    float operator[](int32_t index) const { return values[index & 0xFFFF]; }
    // The entry of an angle already in table units, truncated toward zero.
    float at(float units) const { return values[Mth::truncToInt(units) & 0xFFFF]; }

    float sin(float radians) const { return values[Mth::truncToInt(radians * kScale) & 0xFFFF]; }
    float cos(float radians) const { return values[Mth::truncToInt(radians * kScale + 16384.0f) & 0xFFFF]; }

    float values[kSize];

private:
    SineTable();
};
