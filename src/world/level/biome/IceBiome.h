#pragma once

#include "world/level/biome/Biome.h"

// The ice plains and mountains; with spikes a snow-block surface with ice
// spikes and packed-ice patches.
class IceBiome : public Biome {
public:
    IceBiome(int32_t id, bool spikes);

    // The spruce, no draw.
    const Feature* getTreeFeature(Random& random) const override;
    // With spikes: 3 ice spikes, then 2 ice patches, each at a z and then an
    // x offset on the column's height; then the decorator's decoration.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    // An IceBiome with spikes named " Spikes".
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;

    bool spikes;
};
