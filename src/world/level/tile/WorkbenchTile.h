#pragma once

#include "world/level/tile/Tile.h"

// The crafting table (id 58).
class WorkbenchTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture1;
    TextureUVSet sideTexture2;

    WorkbenchTile();
};
