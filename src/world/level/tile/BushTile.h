#pragma once

#include "world/level/tile/Tile.h"

// The base of the small plants that stand on one tile: no collision box, the
// crossed-quads shape, random ticks.
class BushTile : public Tile {
public:
    BushTile(int id, const std::string& textureName, const Material& material);
};
