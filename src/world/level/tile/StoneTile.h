#pragma once

#include "world/level/tile/Tile.h"

// Stone (id 1) with its variants by data: 0 stone, 1 granite, 2 smooth
// granite, 3 diorite, 4 smooth diorite, 5 andesite, 6 smooth andesite.
class StoneTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    StoneTile();

    // The variant's texture; plain stone beyond the atlas entry.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // Plain stone breaks into cobblestone; the variants drop themselves.
    int getResource(Random& random, int data, int bonus) const override;
    int getSpawnResourcesAuxValue(int data) const override;
    // "tile.stone.<variant>.name"; an aux outside the table names "stone".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
