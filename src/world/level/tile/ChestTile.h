#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The chest (id 54); the data is the facing 2-5 of its front.
class ChestTile : public EntityTile {
public:
    // Scatters the contents of a broken chest.
    Random random;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet frontTexture;

    ChestTile();

    // Stores the tile; its translucency is 0.5.
    Tile& init() override;
};
