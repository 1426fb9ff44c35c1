#pragma once

#include <cstdint>

// One wooden door of a village, or one newly found. Records are shared:
// goals keep a door between ticks, and a door its village dropped stays
// valid with `detached` set.
struct DoorInfo {
    DoorInfo(int32_t x, int32_t y, int32_t z, int32_t insideX, int32_t insideZ, int32_t timestamp)
        : x(x), y(y), z(z), insideX(insideX), insideZ(insideZ), timestamp(timestamp) {}

    // Squared distance from the door to a tile position.
    int64_t distanceToSqr(int32_t px, int32_t py, int32_t pz) const {
        const int64_t dx = static_cast<int64_t>(px) - x;
        const int64_t dy = static_cast<int64_t>(py) - y;
        const int64_t dz = static_cast<int64_t>(pz) - z;
        return dx * dx + dy * dy + dz * dz;
    }
    // Squared distance from the door's inside cell to a tile position.
    int64_t distanceToInsideSqr(int32_t px, int32_t py, int32_t pz) const {
        const int64_t dx = static_cast<int64_t>(px) - x - insideX;
        const int64_t dy = static_cast<int64_t>(py) - y;
        const int64_t dz = static_cast<int64_t>(pz) - z - insideZ;
        return dx * dx + dy * dy + dz * dz;
    }
    bool samePosition(const DoorInfo& other) const { return x == other.x && y == other.y && z == other.z; }

    // Villagers using the door now.
    int32_t bookings = 0;
    int32_t x;
    int32_t y;
    int32_t z;
    // Toward the inside of the house: one is 0, the other +2 or -2.
    int32_t insideX;
    int32_t insideZ;
    // The villages' tick at which a scan last saw the door.
    int32_t timestamp;
    // Dropped by its village.
    bool detached = false;
};
