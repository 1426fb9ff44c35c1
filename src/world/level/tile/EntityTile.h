#pragma once

#include "world/level/tile/Tile.h"

// The base of the tiles whose positions carry a tile entity; the subclass's
// constructor names its type in `tileEntityType`.
class EntityTile : public Tile {
public:
    EntityTile(int id, const Material& material);
    EntityTile(int id, const std::string& textureName, const Material& material);
};
