#pragma once

#include "world/level/tile/BushTile.h"

// The small mushrooms (ids 39 and 40).
class Mushroom : public BushTile {
public:
    Mushroom(int id, const std::string& textureName);
};
