#pragma once

#include "world/level/tile/Tile.h"

// Soul sand (id 88).
class SoulSandBlock : public Tile {
public:
    explicit SoulSandBlock(const std::string& textureName);
};
