#pragma once

#include "world/entity/EntityTypes.h"

#include <cstdint>

// A riding link read from a saved entity: the entity `riderId` rides the
// entity `vehicleId` once both are in the level.
struct EntityLink {
    // 1 for a "linkID" of 0 or none, else 2.
    int32_t kind = 1;
    EntityUniqueID vehicleId = -1;
    EntityUniqueID riderId = 0;
};
