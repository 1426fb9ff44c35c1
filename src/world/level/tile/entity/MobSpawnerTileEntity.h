#pragma once

#include "world/level/BaseMobSpawner.h"
#include "world/level/tile/entity/TileEntity.h"

#include <memory>

class MobSpawnerTileEntity;

// The spawner of a spawner tile: it spawns around its tile entity's position.
class DefaultMobSpawner : public BaseMobSpawner {
public:
    explicit DefaultMobSpawner(const MobSpawnerTileEntity& owner) : owner(&owner) {}

    TilePos getPos() const override;

private:
    const MobSpawnerTileEntity* owner; // owns this
};

// The tile entity of a mob spawner (type 5, "MobSpawner"): it owns the
// spawner, ticks it after the base tick and stores it with its own keys in
// the same compound.
class MobSpawnerTileEntity : public TileEntity {
public:
    static constexpr int32_t kType = 5;

    explicit MobSpawnerTileEntity(const TilePos& pos);

    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    void tick(TileSource& region) override;

    const std::unique_ptr<DefaultMobSpawner> spawner;
};
