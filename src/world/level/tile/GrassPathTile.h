#pragma once

#include "world/level/tile/Tile.h"

// The grass path (id 198): a dirt tile drawn 15/16 high that turns into dirt
// when a solid tile is put on it.
class GrassPathTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;

    GrassPathTile();

    // The whole cell.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // Dirt's.
    int getResource(Random& random, int data, int bonus) const override;
};
