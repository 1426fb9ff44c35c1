#include "world/level/tile/MobSpawnerTile.h"

MobSpawnerTile::MobSpawnerTile() : EntityTile(52, "mob_spawner", *Material::stone) {
    tileEntityType = 5;
    renderLayer = 4;
    lightBlock[this->id] = kBrightnessMin;
    lightEmission[this->id] = 3;
    solid[this->id] = 0;
}
