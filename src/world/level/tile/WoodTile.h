#pragma once

#include "world/level/tile/Tile.h"

// Planks (id 5); the data is the wood kind.
class WoodTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    WoodTile();

    // The wood kind's planks; oak beyond the atlas entry.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    int getSpawnResourcesAuxValue(int data) const override;
    // "tile.wood.<wood kind>.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
