#pragma once

#include "world/level/biome/Biome.h"

// The oceans: squid instead of land animals.
class OceanBiome : public Biome {
public:
    explicit OceanBiome(int32_t id);

    float getCreatureProbability() const override { return 0.1f; }
    // 0: the oceans form a temperature class of their own.
    int32_t getTemperatureCategory() const override { return 0; }
};
