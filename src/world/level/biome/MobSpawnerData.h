#pragma once

#include "world/entity/EntityTypes.h"

#include <cstdint>

// One entry of a spawn list: how often, which kind and how many at once.
struct MobSpawnerData {
    int32_t weight = 0;
    EntityType type = 0;
    int32_t minCount = 0;
    int32_t maxCount = 0;
};
