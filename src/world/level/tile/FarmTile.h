#pragma once

#include "world/level/tile/Tile.h"

// Farmland (id 60); the data is the moisture 0-7.
class FarmTile : public Tile {
public:
    TextureUVSet dirtTexture;
    TextureUVSet dryTexture;
    TextureUVSet wetTexture;

    FarmTile();
};
