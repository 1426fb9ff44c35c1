/*
 * Sets the nether's flags, light ramp and fog colour, and holds its time at midnight.
 */
#include "world/level/dimension/HellDimension.h"

void HellDimension::init() {
    Dimension::init();
    evaporatesWater = true;
    noSky = true;
}

void HellDimension::updateLightRamp() {
    for (int32_t i = 0; i < 16; ++i) {
        const float a = 1.0f - static_cast<float>(i) / 15.0f;
        // Level 0 gives 0.1, level 5 gives 0.2 and level 15 gives 1.
        const float v = (1.0f - a) / (a * 3.0f + 1.0f);
        brightnessRamp[static_cast<size_t>(i)] = v * 0.9f + 0.1f;
    }
}

Color HellDimension::getFogColor(float) const {
    return {0.2f, 0.03f, 0.03f, 1.0f};
}

float HellDimension::getTimeOfDay(int32_t, float) const {
    return 0.5f;
}
