#include "world/level/tile/entity/MobSpawnerTileEntity.h"

MobSpawnerTileEntity::MobSpawnerTileEntity(const TilePos& pos) : TileEntity(kType, pos) {
    rendererId = 3;
}

void MobSpawnerTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    spawner.load(tag);
}

bool MobSpawnerTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    spawner.save(tag);
    return true;
}
