#pragma once

#include "world/level/tile/BaseRailTile.h"

// The golden rail (id 27): straight or sloped, never curved; a changed
// neighbour only checks its support.
class PoweredRailTile : public BaseRailTile {
public:
    TextureUVSet poweredTexture;

    PoweredRailTile();

    // The powered texture in the world and as an item.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
};
