#pragma once

#include "Core/Math/TilePos.h"

#include <cstdint>

// Answers where which biome lies; here only the spawn search of a new world.
//
// Stand-in until terrain generation exists: it has no layer stack, and the
// spawn search accepts its first candidate column, (0, 128, 0).
//
// One thread at a time.
class BiomeSource {
public:
    BiomeSource(uint32_t seed, int32_t generatorType) : seed(seed), generatorType(generatorType) {}
    virtual ~BiomeSource() = default;

    // A spawn position for a new world: candidate columns along z = 0 at
    // x = 0, 40, 80 ..., the first acceptable one at height 128.
    virtual TilePos findSpawnPosition();

    const uint32_t seed;
    const int32_t generatorType;
};
