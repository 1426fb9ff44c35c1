#pragma once

#include "world/level/tile/CropTile.h"

// The carrots crop (id 141).
class CarrotTile : public CropTile {
public:
    // Its own stage textures.
    TextureAtlasTextureItem cropTextures;

    CarrotTile();
};
