#pragma once

#include "world/level/tile/BushTile.h"

// The pumpkin and melon stems (ids 104 and 105); the data is the growth
// stage 0-7. A ripe stem sets its fruit on the first free cell beside it
// (-x, +x, -z, +z) that stands on farmland, dirt or grass, unless a fruit
// already lies beside it.
class StemTile : public BushTile {
public:
    // Not owned; registered before the stem.
    const Tile* fruit = nullptr;
    TextureUVSet connectedTexture;
    TextureUVSet straightTexture;

    StemTile(int id, const Tile& fruit);

    // Two to four stages more, at most 7; true also when ripe.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    // (2 x stage + 2) sixteenths high.
    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Greener when young, redder when ripe.
    int getColor(int data) const override;
    int getColor(TileSource& region, int x, int y, int z) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // Three rolls, each giving a seed when next % 15 is at most the stage.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;

    // Where a ripe stem bends: 0 -x, 1 +x, 2 -z, 3 +z towards its fruit; -1
    // when not ripe or without a fruit beside it.
    int getFruitDirection(TileSource& region, int x, int y, int z) const;
};
