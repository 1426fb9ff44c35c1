#pragma once

#include "world/level/tile/Tile.h"

// The fences (ids 85 and 113); a wooden fence's data is its wood kind.
class FenceTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    FenceTile(int id, const std::string& textureName, const Material& material);
};
