#pragma once

#include "world/level/tile/Tile.h"

// Glass (id 20): see-through, drawn in the glass layer.
class GlassTile : public Tile {
public:
    GlassTile(int id, const std::string& textureName, const Material& material);
};
