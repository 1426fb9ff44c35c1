#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/GeneratorType.h"

#include <climits>
#include <cstdint>

// What the game object gives to a new level: the settings a new world's
// level data is built from.
struct LevelSettings {
    // A position that is not set: the smallest 32-bit value in each
    // coordinate.
    static constexpr TilePos UNSET_POS{INT32_MIN, INT32_MIN, INT32_MIN};

    int32_t seed = 0;
    int32_t gameType = 0; // 0 survival, 1 creative
    GeneratorType generator = GeneratorType::Infinite;
    TilePos spawnPos = UNSET_POS; // UNSET_POS lets the biome source find one
    bool hasBeenLoadedInCreative = false;
};
