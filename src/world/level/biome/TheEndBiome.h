#pragma once

#include "world/level/biome/Biome.h"

// The end ("Sky"): dirt, no spawns, a fixed sky.
class TheEndBiome : public Biome {
public:
    explicit TheEndBiome(int32_t id);

    // 0x8080FF, opaque, whatever the temperature.
    Color getSkyColor(float temperature) const override;
};
