#pragma once

#include "world/level/tile/Tile.h"

// Redstone ore, unlit (id 73) and lit (id 74).
class RedStoneOreTile : public Tile {
public:
    bool lit = false;

    RedStoneOreTile(int id, const std::string& textureName, bool lit);
};
