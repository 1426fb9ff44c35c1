#pragma once

#include "world/level/tile/Tile.h"

// The cake (ids 92 and 126); the data is the number of slices eaten.
class CakeTile : public Tile {
public:
    TextureUVSet topTexture;
    TextureUVSet bottomTexture;
    TextureUVSet innerTexture;
    TextureUVSet sideTexture;

    explicit CakeTile(int id);
};
