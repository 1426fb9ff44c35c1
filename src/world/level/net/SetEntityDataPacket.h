#pragma once

#include "world/entity/EntityDataTable.h"
#include "world/entity/EntityTypes.h"
#include "world/level/net/Packet.h"

#include <utility>

// The changed synchronised data of one entity, as EntityDataTable::packDirty
// gave it; written as a value list.
struct SetEntityDataPacket : Packet {
    static constexpr int32_t kId = 31;
    SetEntityDataPacket() = default;
    SetEntityDataPacket(EntityUniqueID id, DataItemList items) : id(id), items(std::move(items)) {}
    // Copies hold copies of the items.
    SetEntityDataPacket(const SetEntityDataPacket& other) : Packet(other), id(other.id) {
        for (const std::unique_ptr<DataItem>& item : other.items) {
            items.push_back(item->clone());
        }
    }
    SetEntityDataPacket& operator=(const SetEntityDataPacket&) = delete;
    int32_t getId() const override { return kId; }

    EntityUniqueID id = -1;
    DataItemList items;
};
