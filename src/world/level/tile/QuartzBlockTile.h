#pragma once

#include "world/level/tile/Tile.h"

#include <array>

// The quartz block (id 155).
class QuartzBlockTile : public Tile {
public:
    std::array<TextureUVSet, 7> textures;

    QuartzBlockTile();
};
