#pragma once

#include "world/level/tile/Tile.h"

// The base of the pillars (logs, the hay bale). Data bits 2-3 are the axis:
// 0 y, 4 x, 8 z, 12 none.
class RotatedPillarTile : public Tile {
public:
    RotatedPillarTile(int id, const Material& material);
    RotatedPillarTile(int id, const TextureUVSet& texture);
};
