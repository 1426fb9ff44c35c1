#pragma once

#include "world/level/biome/Biome.h"

// The mushroom islands: mycelium, mushrooms instead of trees and flowers,
// mooshrooms the only spawns.
class MushroomIslandBiome : public Biome {
public:
    explicit MushroomIslandBiome(int32_t id);
};
