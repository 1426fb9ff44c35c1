#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The furnace, unlit (id 61) and lit (id 62); the data is the facing 2-5
// of its front.
class FurnaceTile : public EntityTile {
public:
    // Scatters the contents of a broken furnace.
    Random random;
    bool lit = false;
    TextureUVSet frontTexture;
    TextureUVSet litFrontTexture;
    TextureUVSet sideTexture;
    TextureUVSet topTexture;

    FurnaceTile(int id, bool lit);
};
