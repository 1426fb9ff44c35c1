#pragma once

#include "world/level/tile/Tile.h"

// A see-through tile drawn in the blended layer.
class HalfTransparentTile : public Tile {
public:
    HalfTransparentTile(int id, const std::string& textureName, const Material& material);
};
