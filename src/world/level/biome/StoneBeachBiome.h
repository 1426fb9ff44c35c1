#pragma once

#include "world/level/biome/Biome.h"

// The stone shores: stone to the surface, no trees, dead bushes, reeds or
// cacti, no land animals.
class StoneBeachBiome : public Biome {
public:
    explicit StoneBeachBiome(int32_t id);
};
