#pragma once

#include "world/level/tile/Tile.h"

// Stained hardened clay (id 159), one texture per colour; data d is dye
// colour 15 - d, as for wool.
class ColoredTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    ColoredTile();

    // The colour's texture; the first beyond the atlas entry.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    int getSpawnResourcesAuxValue(int data) const override;
    // "tile.clayHardenedStained.<colour>.name"; an aux outside 0..15 names
    // "white".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
