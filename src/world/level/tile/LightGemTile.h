#pragma once

#include "world/level/tile/Tile.h"

// Glowstone (id 89).
class LightGemTile : public Tile {
public:
    LightGemTile(int id, const std::string& textureName, const Material& material);
};
