#pragma once

#include "world/level/tile/BushTile.h"

// Tall grass (id 31): data 1 grass, 2 and 3 fern.
class TallGrass : public BushTile {
public:
    TextureUVSet grassTexture;
    TextureUVSet fernTexture;
    TextureUVSet carriedGrassTexture;
    TextureUVSet carriedFernTexture;
    // For data 3.
    TextureUVSet secondFernTexture;
    TextureUVSet secondCarriedFernTexture;

    explicit TallGrass(const std::string& textureName);
};
