#pragma once

#include "Core/Math/Mth.h"
#include "Core/Math/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The world position of one tile.
struct TilePos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr TilePos() = default;
    constexpr TilePos(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    // Floors each coordinate: (-0.5, 0, 15.99) is (-1, 0, 15).
    TilePos(float x, float y, float z)
        : x(Mth::floorToInt(x)), y(Mth::floorToInt(y)), z(Mth::floorToInt(z)) {}
    explicit TilePos(const Vec3& v) : TilePos(v.x, v.y, v.z) {}

    // Moved `steps` tiles towards a face: 0 -y, 1 +y, 2 -z, 3 +z, 4 -x, 5 +x;
    // any other facing leaves the position as it is.
    constexpr TilePos relative(int32_t facing, int32_t steps = 1) const {
        switch (facing) {
        case 0: return {x, y - steps, z};
        case 1: return {x, y + steps, z};
        case 2: return {x, y, z - steps};
        case 3: return {x, y, z + steps};
        case 4: return {x - steps, y, z};
        case 5: return {x + steps, y, z};
        default: return *this;
        }
    }

    constexpr TilePos above(int32_t steps = 1) const { return {x, y + steps, z}; }
    constexpr TilePos below(int32_t steps = 1) const { return {x, y - steps, z}; }
    constexpr TilePos neighbor(int32_t dx, int32_t dy, int32_t dz) const { return {x + dx, y + dy, z + dz}; }

    // The centre of the tile's floor cell as a vector (x, y, z unchanged).
    constexpr Vec3 toVec3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    constexpr Vec3 center() const { return {x + 0.5f, y + 0.5f, z + 0.5f}; }

    constexpr TilePos operator+(const TilePos& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr TilePos operator-(const TilePos& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const TilePos&) const = default;
};

template <>
struct std::hash<TilePos> {
    size_t operator()(const TilePos& p) const noexcept {
        // Mixes all three coordinates; the world's own keys never depend on it.
        uint64_t h = static_cast<uint32_t>(p.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.z);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};
