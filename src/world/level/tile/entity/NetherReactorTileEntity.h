#pragma once

#include "world/level/tile/entity/TileEntity.h"

// The saved state of a nether reactor core (type 3, "NetherReactor"): the
// bytes "IsInitialized" and "HasFinished" and the short "Progress". Nothing
// else reads or changes it.
class NetherReactorTileEntity : public TileEntity {
public:
    static constexpr int32_t kType = 3;

    explicit NetherReactorTileEntity(const TilePos& pos);

    // Progress and finish are read only for an initialised reactor.
    void load(const CompoundTag& tag) override;
    // Its keys even when the base keys fail; always true.
    bool save(CompoundTag& tag) const override;

    bool isInitialized = false;
    bool hasFinished = false;
    int16_t progress = 0;
};
