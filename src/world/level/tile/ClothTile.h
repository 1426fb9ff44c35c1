#pragma once

#include "world/level/tile/Tile.h"

// Wool (id 35): one texture per colour; data d is dye colour 15 - d.
class ClothTile : public Tile {
public:
    // The atlas item "wool", one texture per colour.
    TextureAtlasTextureItem colorTextures;

    ClothTile();

    // The colour's texture for data 0 to count - 1, else the first; any face.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
};
