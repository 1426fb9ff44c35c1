#pragma once

#include <cstdint>

// A tile id; 0 is air.
using TileID = uint8_t;

// A tile id with its data value (only the low 4 bits are used).
struct FullTile {
    TileID id = 0;
    uint8_t data = 0;

    constexpr FullTile() = default;
    constexpr FullTile(TileID id, uint8_t data = 0) : id(id), data(data) {}
    constexpr bool operator==(const FullTile&) const = default;

    static const FullTile AIR;
};

inline constexpr FullTile FullTile::AIR{0, 0};
