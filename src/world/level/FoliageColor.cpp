/*
 * Gives foliage its colour by blending four fixed corner colours according to temperature and
 * downfall.
 */
#include "world/level/FoliageColor.h"

#include "world/level/ClimateColorMap.h"

namespace {

constexpr ClimateColorMap kFoliage{{26, 191, 0}, {75, 168, 117}, {174, 164, 42}, {96, 161, 123}};

} // namespace

int32_t FoliageColor::get(float temperature, float downfall) {
    return kFoliage.get(temperature, downfall);
}
