/*
 * Masks a tile's world coordinates down to three chunk-local bytes and hashes them.
 */
#pragma once

#include "Core/Math/TilePos.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// A tile's position inside its chunk: x and z 0 to 15, y 0 to 127.
struct ChunkTilePos {
    uint8_t x = 0;
    uint8_t z = 0;
    uint8_t y = 0;

    constexpr ChunkTilePos() = default;
    constexpr ChunkTilePos(uint8_t x, uint8_t y, uint8_t z) : x(x), z(z), y(y) {}
    // The mask also suits negative coordinates: x = -1 gives 15.
    explicit constexpr ChunkTilePos(const TilePos& t)
        : x(static_cast<uint8_t>(t.x & 15)), z(static_cast<uint8_t>(t.z & 15)), y(static_cast<uint8_t>(t.y)) {
    }

    constexpr bool operator==(const ChunkTilePos&) const = default;
};

template <>
struct std::hash<ChunkTilePos> {
    size_t operator()(const ChunkTilePos& p) const noexcept {
        // Distinct for in-range positions: x = 1, z = 2, y = 3 gives 2048 + 256 + 3 = 2307.
        return static_cast<size_t>(p.x) << 11 | static_cast<size_t>(p.z) << 7 | p.y;
    }
};
