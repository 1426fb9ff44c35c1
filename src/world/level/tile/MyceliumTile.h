#pragma once

#include "world/level/tile/Tile.h"

// Mycelium (id 110), textured as grass is. It spreads over dirt in light 9
// or more and turns back into dirt in the dark unless a liquid covers it.
class MyceliumTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet sideSnowTexture;

    MyceliumTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // The sides show snow when the tile above is snow.
    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // The motes above it.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Dirt.
    int getResource(Random& random, int data, int bonus) const override;
};
