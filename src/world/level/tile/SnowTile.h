#pragma once

#include "world/level/tile/Tile.h"

// The snow block (id 80).
class SnowTile : public Tile {
public:
    SnowTile(int id, const std::string& textureName, const Material& material);
};
