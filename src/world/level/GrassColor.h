#pragma once

#include <cstdint>

// The colour of grass by climate. Any thread.
class GrassColor {
public:
    // 0xRRGGBB for a temperature and downfall of 0..1 each.
    static int32_t get(float temperature, float downfall);
};
