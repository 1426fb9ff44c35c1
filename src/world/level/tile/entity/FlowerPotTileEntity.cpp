/*
 * Keeps a pot's plant as a tile pointer in memory and as a numeric id in the compound, which
 * serves both for saving and for the update packet. load turns the id back into a pointer through
 * the tile table.
 */
#include "world/level/tile/entity/FlowerPotTileEntity.h"

#include "nbt/CompoundTag.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"

FlowerPotTileEntity::FlowerPotTileEntity(const TilePos& pos) : TileEntity(kType, pos) {}

void FlowerPotTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    if (!tag.contains("item")) {
        return;
    }
    const int32_t id = tag.contains("item", Tag::Short) ? tag.getShort("item") : 0;
    const int32_t data = tag.contains("data", Tag::Int) ? tag.getInt("data") : 0;
    // The range is tested before the table is indexed; id 0 or one past the table gives no plant.
    plant = id > 0 && id < Tile::kTileCount ? Tile::tiles[static_cast<size_t>(id)] : nullptr;
    plantData = data;
}

bool FlowerPotTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    if (plant != nullptr) {
        tag.putShort("item", static_cast<int16_t>(plant->id));
        tag.putInt("data", plantData);
    }
    return true;
}

std::unique_ptr<Packet> FlowerPotTileEntity::getUpdatePacket(TileSource&) {
    CompoundTag data;
    if (!save(data)) {
        return nullptr;
    }
    return std::make_unique<TileEntityDataPacket>(pos, std::move(data));
}

void FlowerPotTileEntity::onUpdatePacket(const CompoundTag& data) {
    load(data);
}

void FlowerPotTileEntity::setPlant(const Tile* tile, int32_t data) {
    plant = tile;
    // An empty pot has data 0, so no value is left from the former plant.
    plantData = tile != nullptr ? data : 0;
    changed = true;
}
