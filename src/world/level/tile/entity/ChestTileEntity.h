#pragma once

#include "world/item/container/FillingContainer.h"
#include "world/level/tile/entity/TileEntity.h"

// The 27 stacks of a placed chest (type 2, "Chest").
//
// Stand-in until the chest's behaviour exists: its slots, saved as "Items"
// (each stack's saved form with its byte "Slot"); no pairing, opening or lid.
class ChestTileEntity : public TileEntity, public FillingContainer {
public:
    static constexpr int32_t kType = 2;
    static constexpr int32_t kSlots = 27;

    explicit ChestTileEntity(const TilePos& pos);

    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
};
