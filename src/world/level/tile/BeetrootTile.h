#pragma once

#include "world/level/tile/CropTile.h"

// The beetroot crop (id 244).
class BeetrootTile : public CropTile {
public:
    // Its own stage textures.
    TextureAtlasTextureItem cropTextures;

    BeetrootTile();
};
