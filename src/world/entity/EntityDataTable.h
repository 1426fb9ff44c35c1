#pragma once

#include <algorithm>
#include <cstdint>

// The synchronised data of an entity, as far as the level sees it: which ids
// changed since the last SetEntityDataPacket.
//
// Stand-in until the entity kinds keep their values here: it tracks only the
// changed range.
//
// Used by the thread that ticks the entity's level.
class EntityDataTable {
public:
    void markDirty(int32_t id) {
        minDirtyId = std::min(minDirtyId, id);
        maxDirtyId = std::max(maxDirtyId, id);
    }
    // Some id changed: the lowest changed id is not above the highest.
    bool hasChanges() const { return minDirtyId <= maxDirtyId; }
    void clearDirty() {
        minDirtyId = INT32_MAX;
        maxDirtyId = INT32_MIN;
    }

    int32_t minDirtyId = INT32_MAX;
    int32_t maxDirtyId = INT32_MIN;
};
