#pragma once

#include <cstdint>
#include <string_view>

// Saved numbers that drive loops, allocation or casts are read through
// these: a value outside the range a world can give is clamped into it (a
// NaN takes the fallback) and the change is noted in the log under the key.
namespace SavedRange {

int32_t clamp(int32_t value, int32_t lo, int32_t hi, std::string_view key);
float clamp(float value, float lo, float hi, float ifNaN, std::string_view key);

} // namespace SavedRange
