#pragma once

#include "world/level/tile/Tile.h"

// Ice (id 79) and packed ice (id 174, which never melts by ticks).
class IceTile : public Tile {
public:
    IceTile(int id, const std::string& textureName, bool packed);
};
