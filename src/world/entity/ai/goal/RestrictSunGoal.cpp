/*
 * Holds the navigation's avoidSun flag on from start until stop, and admits the goal only by day.
 */
#include "world/entity/ai/goal/RestrictSunGoal.h"

#include "world/entity/Mob.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <cstdint>

namespace {

// Sky darkening from here on is night.
constexpr uint8_t kNightDarkening = 4;

} // namespace

bool RestrictSunGoal::canUse() {
    // The null test guards the dimension lookup; without a region the goal does not start.
    return mob.region != nullptr && mob.region->dimension->skyDarken < kNightDarkening;
}

void RestrictSunGoal::start() {
    mob.getNavigation().avoidSun = true;
}

void RestrictSunGoal::stop() {
    mob.getNavigation().avoidSun = false;
}
