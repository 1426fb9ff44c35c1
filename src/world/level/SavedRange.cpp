/*
 * Both overloads bound a saved number and write a log line only when the result differs from the
 * input.
 */
#include "world/level/SavedRange.h"

#include "Core/Debug/Log.h"

#include <cmath>
#include <string>

namespace {

void _note(std::string_view key, const std::string& from, const std::string& to) {
    Log::write("saved \"" + std::string(key) + "\" " + from + " is out of range, read as " + to,
               "SavedRange");
}

} // namespace

int32_t SavedRange::clamp(int32_t value, int32_t lo, int32_t hi, std::string_view key) {
    const int32_t kept = value < lo ? lo : value > hi ? hi : value;
    if (kept != value) {
        _note(key, std::to_string(value), std::to_string(kept));
    }
    return kept;
}

float SavedRange::clamp(float value, float lo, float hi, float ifNaN, std::string_view key) {
    // The NaN test must come first: both comparisons are false for a NaN, which would otherwise
    // pass through unclamped.
    const float kept = std::isnan(value) ? ifNaN : value < lo ? lo : value > hi ? hi : value;
    if (!(kept == value)) {
        _note(key, std::to_string(value), std::to_string(kept));
    }
    return kept;
}
