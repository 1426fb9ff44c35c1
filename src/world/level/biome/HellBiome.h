#pragma once

#include "world/level/biome/Biome.h"

// The nether's one biome: its own monsters only.
class HellBiome : public Biome {
public:
    explicit HellBiome(int32_t id);
};
