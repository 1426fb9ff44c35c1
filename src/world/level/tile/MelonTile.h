#pragma once

#include "world/level/tile/Tile.h"

// The melon (id 103).
class MelonTile : public Tile {
public:
    TextureUVSet sideTexture;
    TextureUVSet topTexture;

    MelonTile();
};
