#pragma once

#include "world/level/tile/CropTile.h"

// The potatoes crop (id 142).
class PotatoTile : public CropTile {
public:
    // Its own stage textures.
    TextureAtlasTextureItem cropTextures;

    PotatoTile();
};
