#pragma once

#include "world/level/tile/Tile.h"

// The monster egg (id 97); the data is the stone it imitates.
class MonsterEggTile : public Tile {
public:
    MonsterEggTile();
};
