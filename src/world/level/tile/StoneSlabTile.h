#pragma once

#include "world/level/tile/SlabTile.h"

// The stone slabs: double (id 43) and half (id 44). Kinds 0 stone, 1
// sandstone, 2 planks, 3 cobblestone, 4 brick, 5 stone brick, 6 quartz.
class StoneSlabTile : public SlabTile {
public:
    TextureUVSet stoneTopTexture;
    TextureUVSet stoneSideTexture;
    TextureUVSet sandstoneTopTexture;
    TextureUVSet sandstoneBottomTexture;
    TextureUVSet sandstoneSideTexture;
    TextureUVSet planksTexture;
    TextureUVSet cobblestoneTexture;
    TextureUVSet brickTexture;
    TextureUVSet stoneBrickTexture;
    TextureUVSet quartzTexture;

    StoneSlabTile(int id, bool fullSize);

    // "tile.stoneSlab.<kind>.name"; a kind outside the table names "stone".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
