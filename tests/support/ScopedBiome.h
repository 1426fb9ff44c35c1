#pragma once

#include "world/level/biome/Biome.h"

#include <cstddef>
#include <cstdint>

// A biome installed under a free id for one test; the biome that held the id
// before comes back afterwards.
class ScopedBiome {
public:
    ScopedBiome(int32_t id, float temperature) : previous(Biome::biomes[static_cast<size_t>(id)]) {
        biome = new Biome(id, Biome::kKindPlains);
        biome->name = "Test";
        biome->temperature = temperature;
    }
    // With the snow limits too.
    ScopedBiome(int32_t id, float temperature, float lower, float upper) : ScopedBiome(id, temperature) {
        biome->lowerSnowLimit = lower;
        biome->upperSnowLimit = upper;
    }
    ~ScopedBiome() {
        Biome::biomes[static_cast<size_t>(biome->id)] = previous;
        delete biome;
    }
    ScopedBiome(const ScopedBiome&) = delete;
    ScopedBiome& operator=(const ScopedBiome&) = delete;

    Biome* operator->() { return biome; }
    Biome& operator*() { return *biome; }

    Biome* previous;
    Biome* biome;
};
