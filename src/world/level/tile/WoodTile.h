#pragma once

#include "world/level/tile/Tile.h"

// Planks (id 5); the data is the wood kind.
class WoodTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    WoodTile();

    // "tile.wood.<wood kind>.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
