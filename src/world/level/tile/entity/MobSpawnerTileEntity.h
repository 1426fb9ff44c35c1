#pragma once

#include "world/level/BaseMobSpawner.h"
#include "world/level/tile/entity/TileEntity.h"

// The tile entity of a mob spawner (type 5, "MobSpawner"): it owns the
// spawner and stores it with its own keys.
class MobSpawnerTileEntity : public TileEntity {
public:
    static constexpr int32_t kType = 5;

    explicit MobSpawnerTileEntity(const TilePos& pos);

    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;

    BaseMobSpawner spawner;
};
