#pragma once

#include "Core/Math/TilePos.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>

// A chunk column: the tile coordinates shifted right (arithmetically) by 4.
struct ChunkPos {
    // No chunk: both coordinates INT32_MIN. The handle of a failed lock and
    // the position of a limited world's border chunk.
    static const ChunkPos INVALID;

    int32_t x = 0;
    int32_t z = 0;

    constexpr ChunkPos() = default;
    constexpr ChunkPos(int32_t x, int32_t z) : x(x), z(z) {}
    explicit constexpr ChunkPos(const TilePos& t) : x(t.x >> 4), z(t.z >> 4) {}
    explicit ChunkPos(const Vec3& v) : ChunkPos(TilePos(v)) {}

    // The tile at (0, y, 0) of this chunk.
    constexpr TilePos tile(int32_t y = 0) const { return {x * 16, y, z * 16}; }

    constexpr ChunkPos operator+(const ChunkPos& o) const { return {x + o.x, z + o.z}; }
    constexpr ChunkPos operator-(const ChunkPos& o) const { return {x - o.x, z - o.z}; }
    constexpr bool operator==(const ChunkPos&) const = default;

    // x * 522133279 ^ z, as the chunk maps hash it.
    constexpr size_t hashCode() const {
        return static_cast<size_t>(static_cast<uint32_t>(x) * 522133279u ^ static_cast<uint32_t>(z));
    }
};

inline constexpr ChunkPos ChunkPos::INVALID{INT32_MIN, INT32_MIN};

constexpr ChunkPos toChunkPos(const TilePos& p) {
    return ChunkPos(p);
}

template <>
struct std::hash<ChunkPos> {
    size_t operator()(const ChunkPos& p) const noexcept { return p.hashCode(); }
};
