#pragma once

#include "world/level/biome/Biome.h"

// The jungles: dense jungle trees, bushes and giant trees (fewer at the
// edge), melons and vines, ocelots away from the edge.
class JungleBiome : public Biome {
public:
    JungleBiome(int32_t id, bool edge);

    const Feature* getTreeFeature(Random& random) const override;
    // nextInt(4) != 0: grass, else fern.
    const Feature& getGrassFeature(Random& random) const override;
    // The decorator's decoration, then one melon patch and 50 vine attempts.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;

    bool edge;
};
