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

    // By kind (data & 7); kind 7 shows the stone top on every face.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
    // Planks slabs (kind 2) drop the oak wood half slab, the others the
    // stone half slab of their kind.
    int getResource(Random& random, int data, int bonus) const override;
    int getSpawnResourcesAuxValue(int data) const override;
    // "tile.stoneSlab.<kind>.name"; a kind outside the table names "stone".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
