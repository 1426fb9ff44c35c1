/*
 * Gives grass its colour by blending four fixed corner colours by temperature and downfall.
 */
#include "world/level/GrassColor.h"

#include "world/level/ClimateColorMap.h"

namespace {

constexpr ClimateColorMap kGrass{{71, 208, 51}, {108, 180, 147}, {191, 182, 85}, {128, 180, 151}};

} // namespace

int32_t GrassColor::get(float temperature, float downfall) {
    return kGrass.get(temperature, downfall);
}
