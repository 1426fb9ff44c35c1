#pragma once

#include "world/level/tile/Tile.h"

// The ladder (id 65); the data is the side 2-5 of its cell that it covers.
class LadderTile : public Tile {
public:
    LadderTile(const std::string& textureName);
};
