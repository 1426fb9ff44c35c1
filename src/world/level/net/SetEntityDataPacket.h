#pragma once

#include "world/entity/EntityDataTable.h"
#include "world/entity/EntityTypes.h"
#include "world/level/net/Packet.h"

#include <cstdint>

// The changed synchronised data of one entity. Taking the changes clears
// them in the table.
struct SetEntityDataPacket : Packet {
    SetEntityDataPacket(EntityUniqueID id, EntityDataTable& data)
        : id(id), minId(data.minDirtyId), maxId(data.maxDirtyId) {
        data.clearDirty();
    }
    EntityUniqueID id;
    // The range of ids that changed.
    int32_t minId;
    int32_t maxId;
};
