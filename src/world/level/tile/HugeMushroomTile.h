#pragma once

#include "world/level/tile/Tile.h"

#include <cstdint>

// The huge mushroom blocks: brown (id 99, type 0) and red (id 100, type 1).
// The data says which faces show cap, pores or stem: 1-9 the pieces of a 3
// by 3 cap seen from above (1 at -x -z, 9 at +x +z), 10 the stem, 14 cap all
// round, 15 stem all round, anything else pores.
class HugeMushroomTile : public Tile {
public:
    int32_t type = 0;
    TextureUVSet brownCapTexture;
    TextureUVSet redCapTexture;
    TextureUVSet poresTexture;
    TextureUVSet stemTexture;

    HugeMushroomTile(int id, int type);

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // The small mushroom of its type.
    int getResource(Random& random, int data, int bonus) const override;
    // 0 with chance 8/10, 1 and 2 with 1/10 each.
    int getResourceCount(Random& random, int data, int bonus) const override;
};
