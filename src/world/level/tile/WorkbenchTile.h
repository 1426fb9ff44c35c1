#pragma once

#include "world/level/tile/Tile.h"

// The crafting table (id 58); using it opens the 3 by 3 crafting screen.
class WorkbenchTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture1;
    TextureUVSet sideTexture2;

    WorkbenchTile();

    // Top, bottom (planks), faces 2 and 3 the second side, 4 and 5 the first.
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
    bool use(Player& player, int x, int y, int z) const override;
};
