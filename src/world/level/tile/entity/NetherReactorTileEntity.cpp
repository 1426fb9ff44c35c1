/*
 * Keeps a reactor's three values in step with their compound keys. Loading checks each key's tag
 * type before reading it, and saving writes all three whatever the state.
 */
#include "world/level/tile/entity/NetherReactorTileEntity.h"

#include "nbt/CompoundTag.h"

NetherReactorTileEntity::NetherReactorTileEntity(const TilePos& pos) : TileEntity(kType, pos) {}

void NetherReactorTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    isInitialized = tag.contains("IsInitialized", Tag::Byte) && tag.getByte("IsInitialized") != 0;
    // An uninitialised tag leaves progress and hasFinished at the values they already had.
    if (isInitialized) {
        progress = tag.contains("Progress", Tag::Short) ? tag.getShort("Progress") : 0;
        hasFinished = tag.contains("HasFinished", Tag::Byte) && tag.getByte("HasFinished") != 0;
    }
}

bool NetherReactorTileEntity::save(CompoundTag& tag) const {
    TileEntity::save(tag);
    tag.putByte("IsInitialized", isInitialized ? 1 : 0);
    tag.putShort("Progress", progress);
    tag.putByte("HasFinished", hasFinished ? 1 : 0);
    return true;
}
