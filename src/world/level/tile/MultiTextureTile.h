#pragma once

#include "world/level/tile/Tile.h"

// A tile with one texture per data value: the variants of its atlas item.
class MultiTextureTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    MultiTextureTile(int id, const std::string& textureName, const Material& material);
};
