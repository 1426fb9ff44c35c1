/*
 * Ties a spawner's loading, saving and ticking to a tile entity, with both sharing one compound.
 */
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

TilePos DefaultMobSpawner::getPos() const {
    return owner->pos;
}

MobSpawnerTileEntity::MobSpawnerTileEntity(const TilePos& pos)
    : TileEntity(kType, pos), spawner(std::make_unique<DefaultMobSpawner>(*this)) {
    rendererId = 3;
}

void MobSpawnerTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    spawner->load(tag);
}

bool MobSpawnerTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    spawner->save(tag);
    return true;
}

void MobSpawnerTileEntity::tick(TileSource& region) {
    TileEntity::tick(region);
    spawner->tick(region);
}
