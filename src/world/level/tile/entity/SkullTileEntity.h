#pragma once

#include "world/level/tile/entity/TileEntity.h"

#include <memory>

// The kind and turn of a skull (type 6, "Skull"), saved as the bytes
// "SkullType" and "Rot"; the skull item sets both when it places the skull.
class SkullTileEntity : public TileEntity {
public:
    static constexpr int32_t kType = 6;

    explicit SkullTileEntity(const TilePos& pos);

    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    // Re-sets its own tile (flags 27), so that the dimension sends the
    // update packet.
    void onChanged(TileSource& region) override;
    // The whole save form.
    std::unique_ptr<Packet> getUpdatePacket(TileSource& region) override;
    void onUpdatePacket(const CompoundTag& data) override;

    // The aux value of the skull item that placed it.
    int32_t skullType = 0;
    // Sixteenths of a turn, 0 on a wall.
    int32_t rotation = 0;
};
