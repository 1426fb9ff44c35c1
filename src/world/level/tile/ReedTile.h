#pragma once

#include "world/level/tile/Tile.h"

// Reeds (id 83); the data is the growth age of the top reed.
class ReedTile : public Tile {
public:
    explicit ReedTile(const std::string& textureName);
};
