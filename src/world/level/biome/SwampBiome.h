#pragma once

#include "world/level/biome/Biome.h"

// The swamps: swamp trees over shallow water with lilies, their own colours
// and red flowers.
class SwampBiome : public Biome {
public:
    explicit SwampBiome(int32_t id);

    // nextInt(20) != 0: the swamp tree, else the huge mushroom.
    const Feature* getTreeFeature(Random& random) const override;
    int32_t getFoliageColor(const TilePos& pos) const override;
    // The red flower with data 1, no draw.
    void getFlowerTypeAndData(FullTile& out, Random& random, const TilePos& pos) const override;
    // Where noise A is above 0 a first tile from the top at y 62 becomes
    // still water (with a lily at y 63 below 0.12); then the default builder.
    void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const override;
    // Two greens by noise A.
    int32_t getGrassColor(const TilePos& pos) const override;
    bool grassColorVaries() const override { return true; }
};
