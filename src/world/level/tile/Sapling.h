#pragma once

#include "world/level/tile/BushTile.h"

#include <array>

// The sapling (id 6). Data bits 0-2 are the wood type, bit 3 marks the first
// growth stage passed.
class Sapling : public BushTile {
public:
    std::array<TextureUVSet, 6> textures;

    explicit Sapling(const std::string& textureName);

    // "tile.sapling.<wood type>.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
