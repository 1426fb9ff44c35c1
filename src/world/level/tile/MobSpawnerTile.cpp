/*
 * Sets up the spawner as a dimly glowing, non-solid tile with a tile entity, and rewards breaking
 * it with experience only.
 */
#include "world/level/tile/MobSpawnerTile.h"

#include "util/Random.h"

MobSpawnerTile::MobSpawnerTile() : EntityTile(52, "mob_spawner", *Material::stone) {
    tileEntityType = 5;
    renderLayer = 4;
    lightBlock[this->id] = kBrightnessMin;
    lightEmission[this->id] = 3;
    solid[this->id] = 0;
}

int MobSpawnerTile::getResourceCount(Random&, int, int) const {
    return 0;
}

int MobSpawnerTile::getExperienceDrop(Random& random) const {
    // The bound is exclusive, so the highest roll is 27 and the total 42.
    return 15 + static_cast<int>(random.nextInt(28));
}
