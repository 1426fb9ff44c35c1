#pragma once

#include "world/level/biome/Biome.h"

// The variant of a biome (id = base id + 128) that copies its base's
// settings, stands a little higher and rougher (depth + 0.1, scale + 0.2) and
// forwards most of its behaviour to the base. It owns a default decorator of
// its own, but decorates through the base's, asking itself for the trees,
// grasses and flowers.
//
// Threads: as Biome; the base outlives it (the registry keeps both).
class MutatedBiome : public Biome {
public:
    MutatedBiome(int32_t id, Biome& base);

    const Feature* getTreeFeature(Random& random) const override;
    float getCreatureProbability() const override;
    int32_t getFoliageColor(const TilePos& pos) const override;
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const override;
    int32_t getGrassColor(const TilePos& pos) const override;
    bool grassColorVaries() const override { return base->grassColorVaries(); }
    int32_t getTemperatureCategory() const override;
    bool isSame(const Biome* other) const override;

    // Not owned.
    Biome* base;
};
