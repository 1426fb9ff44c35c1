#pragma once

#include "world/level/tile/Tile.h"

// Clay (id 82).
class ClayTile : public Tile {
public:
    ClayTile(int id, const std::string& textureName, const Material& material);
};
