#include "world/level/tile/entity/ChestTileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/ItemInstance.h"

ChestTileEntity::ChestTileEntity(const TilePos& pos)
    : TileEntity(kType, pos), FillingContainer(nullptr, kSlots, 0) {
    rendererId = 1;
}

void ChestTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    const ListTag& list = tag.getList("Items");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        const int32_t slot = entry.contains("Slot", Tag::Byte)
                                 ? static_cast<int32_t>(static_cast<uint8_t>(entry.getByte("Slot")))
                                 : 0;
        if (slot >= kSlots) {
            continue;
        }
        items[static_cast<size_t>(slot)] = ItemInstance::fromTag(entry);
    }
}

bool ChestTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    auto list = std::make_unique<ListTag>();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const ItemInstance* item = items[static_cast<size_t>(slot)].get();
        if (item == nullptr) {
            continue;
        }
        std::unique_ptr<CompoundTag> entry = item->save();
        entry->putByte("Slot", static_cast<int8_t>(slot));
        list->add(std::move(entry));
    }
    tag.put("Items", std::move(list));
    return true;
}
