#pragma once

#include "world/level/biome/Biome.h"

// The deserts: sand, cacti, reeds, dead bushes, no land animals, and now and
// then a well.
class DesertBiome : public Biome {
public:
    explicit DesertBiome(int32_t id);

    // The decorator's decoration, then nextInt(500): on 0, a well at a z and
    // then an x offset, from y0 + 128 down.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
};
