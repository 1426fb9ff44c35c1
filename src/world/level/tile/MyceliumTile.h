#pragma once

#include "world/level/tile/Tile.h"

// Mycelium (id 110), textured as grass is.
class MyceliumTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet sideSnowTexture;

    MyceliumTile();
};
