#pragma once

#include "world/level/tile/Tile.h"

// The base of the tiles that fall when nothing holds them up (sand, gravel,
// the anvil, the snow layer).
class HeavyTile : public Tile {
public:
    HeavyTile(int id, const std::string& textureName, const Material& material);
};
