#pragma once

#include "world/level/tile/EntityTile.h"

// The monster spawner (id 52).
class MobSpawnerTile : public EntityTile {
public:
    MobSpawnerTile();
};
