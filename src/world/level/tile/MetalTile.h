#pragma once

#include "world/level/tile/Tile.h"

// The blocks of metal, gems and coal.
class MetalTile : public Tile {
public:
    MetalTile(int id, const std::string& textureName);
};
