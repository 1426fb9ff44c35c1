/*
 * Stores a skull's kind and turn and sends them to clients in the same form as the save. A change
 * flagged on the object reaches onChanged through the base tick.
 */
#include "world/level/tile/entity/SkullTileEntity.h"

#include "nbt/CompoundTag.h"
#include "world/level/TileSource.h"
#include "world/level/net/TilePackets.h"

SkullTileEntity::SkullTileEntity(const TilePos& pos) : TileEntity(kType, pos) {
    rendererId = 4;
}

void SkullTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    // Missing keys give 0 rather than keeping the old value, which matters because update packets
    // load into a live object.
    skullType = tag.contains("SkullType", Tag::Byte) ? tag.getByte("SkullType") : 0;
    rotation = tag.contains("Rot", Tag::Byte) ? tag.getByte("Rot") : 0;
}

bool SkullTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    // Both ints are narrowed to a signed byte, so only -128 to 127 survive a save.
    tag.putByte("SkullType", static_cast<int8_t>(skullType));
    tag.putByte("Rot", static_cast<int8_t>(rotation));
    return true;
}

void SkullTileEntity::onChanged(TileSource& region) {
    FullTile here = region.getTileAndData(pos);
    region.setTileAndData(pos, here, kUpdateAll | kUpdatePassThrough | kUpdateForce);
}

std::unique_ptr<Packet> SkullTileEntity::getUpdatePacket(TileSource&) {
    CompoundTag data;
    if (!save(data)) {
        return nullptr;
    }
    return std::make_unique<TileEntityDataPacket>(pos, std::move(data));
}

void SkullTileEntity::onUpdatePacket(const CompoundTag& data) {
    load(data);
}
