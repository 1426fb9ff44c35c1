#pragma once

#include <cstdint>

// A rectangle of whole units: its top-left corner and its size.
struct IntRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator==(const IntRect&) const = default;
};
