#pragma once

#include "world/level/tile/Tile.h"

// The huge mushroom blocks: brown (id 99, type 0) and red (id 100, type 1).
// The data says which faces show cap, pores or stem.
class HugeMushroomTile : public Tile {
public:
    int32_t type = 0;
    TextureUVSet brownCapTexture;
    TextureUVSet redCapTexture;
    TextureUVSet poresTexture;
    TextureUVSet stemTexture;

    HugeMushroomTile(int id, int type);
};
