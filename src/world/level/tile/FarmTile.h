#pragma once

#include "world/level/tile/Tile.h"

// Farmland (id 60); the data is the moisture 0-7 (7 wet). It stays wet
// within 4 tiles of water or in rain, dries a step per random tick otherwise
// and then turns to dirt unless wheat stands on it; a fall of more than half
// a block may trample it, and a solid tile on top turns it to dirt.
class FarmTile : public Tile {
public:
    TextureUVSet dirtTexture;
    TextureUVSet wetTexture;
    TextureUVSet dryTexture;

    FarmTile();

    // The whole cell, though it is drawn 15/16 high.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Host: turns to dirt when a float of the level's random is below the
    // distance less 0.5.
    void fallOn(TileSource& region, int x, int y, int z, Entity& entity, float distance) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // Dirt's.
    int getResource(Random& random, int data, int bonus) const override;

    // Water in x-4..x+4, y..y+1, z-4..z+4.
    static bool isNearWater(TileSource& region, int x, int y, int z);
    // Wheat above; the other crops do not count.
    static bool isUnderCrops(TileSource& region, int x, int y, int z);

    // The box of a whole cell at the position.
    static const AABB& fullCellAt(int x, int y, int z, AABB& buffer);
    // Turns to dirt when the tile above has a solid material.
    static void becomeDirtUnderSolid(TileSource& region, int x, int y, int z);
};
