#pragma once

#include "world/level/tile/Tile.h"

// The melon (id 103): breaks into 3 to 7 slices.
class MelonTile : public Tile {
public:
    TextureUVSet sideTexture;
    TextureUVSet topTexture;

    MelonTile();

    const TextureUVSet& getTexture(int8_t face) const override;
    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    // Melon slices.
    int getResource(Random& random, int data, int bonus) const override;
    // 3 + next % (bonus + 5), at most 9.
    int getResourceCount(Random& random, int data, int bonus) const override;
};
