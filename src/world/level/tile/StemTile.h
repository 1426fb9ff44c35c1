#pragma once

#include "world/level/tile/BushTile.h"

// The pumpkin and melon stems (ids 104 and 105); the data is the growth
// stage 0-7.
class StemTile : public BushTile {
public:
    // Not owned; registered before the stem.
    const Tile* fruit = nullptr;
    TextureUVSet connectedTexture;
    TextureUVSet straightTexture;

    StemTile(int id, const Tile& fruit);
};
