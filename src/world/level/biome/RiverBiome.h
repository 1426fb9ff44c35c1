#pragma once

#include "world/level/biome/Biome.h"

// The rivers: no land animals.
class RiverBiome : public Biome {
public:
    explicit RiverBiome(int32_t id);
};
