#pragma once

#include "world/level/tile/Tile.h"

// The ores that drop themselves or their gem.
class OreTile : public Tile {
public:
    OreTile(int id, const std::string& textureName);
};
