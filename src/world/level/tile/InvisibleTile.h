#pragma once

#include "world/level/tile/Tile.h"

// The invisible bedrock (id 95): never drawn, never targeted.
class InvisibleTile : public Tile {
public:
    InvisibleTile(int id, const std::string& textureName, const Material& material);
};
