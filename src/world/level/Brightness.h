#pragma once

#include <cstdint>

// A light level, 0 to 15.
using Brightness = uint8_t;

constexpr Brightness kBrightnessMin = 0;
constexpr Brightness kBrightnessMax = 15;
