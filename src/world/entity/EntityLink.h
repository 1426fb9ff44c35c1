#pragma once

#include "world/entity/EntityTypes.h"

#include <cstdint>

// A riding relation: the entity `to` rides the entity `from`. Links travel
// to clients and are saved with the vehicle ("LinksTag").
struct EntityLink {
    static constexpr uint8_t kRemoved = 0;
    static constexpr uint8_t kFirstRider = 1;
    static constexpr uint8_t kFurtherRider = 2;

    uint8_t type = kFirstRider;
    // The vehicle.
    EntityUniqueID from = -1;
    // The rider.
    EntityUniqueID to = -1;

    constexpr bool operator==(const EntityLink&) const = default;
};
