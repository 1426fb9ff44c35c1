#pragma once

#include "world/level/tile/BushTile.h"

// Wheat (id 59), and the base of the other crops. The data is the growth
// stage 0-7.
class CropTile : public BushTile {
public:
    // The stage textures.
    TextureAtlasTextureItem wheatTextures;

    CropTile(int id, const std::string& textureName);
};
