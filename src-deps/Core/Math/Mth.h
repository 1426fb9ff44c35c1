#pragma once

#include <cmath>
#include <cstdint>

// Float-to-integer conversions with the x86 result for values that do not
// fit (NaN and out-of-range give INT32_MIN), so that no conversion is
// undefined behaviour.
namespace Mth {

constexpr int32_t truncToInt(float v) {
    return (v >= -2147483648.0f && v < 2147483648.0f) ? static_cast<int32_t>(v) : INT32_MIN;
}

constexpr int32_t truncToInt(double v) {
    return (v > -2147483649.0 && v < 2147483648.0) ? static_cast<int32_t>(v) : INT32_MIN;
}

inline int32_t floorToInt(float v) {
    return truncToInt(std::floor(v));
}

inline int32_t floorToInt(double v) {
    return truncToInt(std::floor(v));
}

template <typename T>
constexpr T clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// The angle in degrees brought into [-180, 180); NaN and infinities give
// NaN.
inline float wrapDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a >= 180.0f) {
        a -= 360.0f;
    }
    if (a < -180.0f) {
        a += 360.0f;
    }
    return a;
}

} // namespace Mth
