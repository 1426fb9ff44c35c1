#pragma once

#include "world/level/tile/EntityTile.h"

// The monster spawner (id 52): no item when broken, 15 to 42 experience.
class MobSpawnerTile : public EntityTile {
public:
    MobSpawnerTile();

    int getResourceCount(Random& random, int data, int bonus) const override;
    int getExperienceDrop(Random& random) const override;
};
