#pragma once

#include "world/level/tile/entity/TileEntity.h"

#include <memory>

class Tile;

// The plant in a flower pot (type 7, "FlowerPot"): the short "item" (its
// tile id) and the int "data", both absent for an empty pot.
class FlowerPotTileEntity : public TileEntity {
public:
    static constexpr int32_t kType = 7;

    explicit FlowerPotTileEntity(const TilePos& pos);

    // Without "item" the pot stays as it was; an id without a tile empties
    // it.
    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    // The whole save form.
    std::unique_ptr<Packet> getUpdatePacket(TileSource& region) override;
    void onUpdatePacket(const CompoundTag& data) override;

    // The plant, null for none, and its data value.
    void setPlant(const Tile* tile, int32_t data);
    const Tile* getPlant() const { return plant; }
    int32_t getPlantData() const { return plantData; }

private:
    const Tile* plant = nullptr;
    int32_t plantData = 0;
};
