#pragma once

#include "world/level/biome/Biome.h"

// The plains and the sunflower plains: few trees, grass, flower meadows
// where noise A runs low.
class PlainsBiome : public Biome {
public:
    explicit PlainsBiome(int32_t id);

    // nextInt(3) != 0: the normal tree, else the fancy tree.
    const Feature* getTreeFeature(Random& random) const override;
    // Tulips (data 4 to 7) where noise A is below -0.8; elsewhere yellow
    // flowers, poppies, houstonias and oxeye daisies.
    void getFlowerTypeAndData(FullTile& out, Random& random, const TilePos& pos) const override;
    // Chooses the chunk's flower and grass counts by noise A (a meadow: 15
    // and 5; else 4 and 10 with tall-grass double plants first outside
    // limited worlds), adds the sunflowers, then the decorator's decoration
    // with those counts. The counts are the chunk's own: the shared
    // decorator is not written.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    // The sunflower plains.
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;

    bool sunflowers = false;
};
