#pragma once

#include "world/level/tile/Tile.h"

#include <array>

// The stonecutter (id 245); using it opens its screen.
class StonecutterTile : public Tile {
public:
    std::array<TextureUVSet, 4> textures;

    StonecutterTile();

    // Top t2, bottom t3, faces 2 and 3 t0, faces 4 and 5 t1.
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
    bool use(Player& player, int x, int y, int z) const override;
};
