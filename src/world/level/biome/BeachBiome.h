#pragma once

#include "world/level/biome/Biome.h"

// The beaches: sand, no trees, dead bushes, reeds or cacti, no land animals.
class BeachBiome : public Biome {
public:
    explicit BeachBiome(int32_t id);
};
