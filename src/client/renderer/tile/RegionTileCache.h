#pragma once

#include "Core/Math/TilePos.h"

#include <array>
#include <cstdint>

class Tile;
class TileSource;

// The tiles, data values and packed lights of a 20 by 20 by 20 box around a
// render chunk (the chunk and two tiles on every side), read from the source
// on first use and kept in flat arrays. Positions outside the box are read
// through the source every time; above y 127 the answers are fixed. One
// cache belongs to one thread.
class RegionTileCache {
public:
    static constexpr int32_t kSide = 20;
    static constexpr int32_t kCount = kSide * kSide * kSide;
    // Sky light 15, block light 0: the light above the world.
    static constexpr uint32_t kLightAbove = 0xF00000;

    // Reads the source from now on, the box starting two tiles below
    // `chunkOrigin` on every axis; every entry is unread again.
    void reset(TileSource& source, const TilePos& chunkOrigin);

    // Null for air, for ids without a tile and above y 127.
    const Tile* getTile(const TilePos& pos);
    // 0 above y 127.
    int getData(const TilePos& pos);
    // The packed light (block x 16 low, sky x 16 high); a half slab in the
    // dark takes the light of the tile below it.
    uint32_t getLightColor(const TilePos& pos);

    TileSource* getSource() const { return source; }
    const TilePos& getOrigin() const { return origin; }

private:
    // The entry of pos, or -1 outside the box.
    int32_t _index(const TilePos& pos) const {
        const uint32_t dx = static_cast<uint32_t>(pos.x) - static_cast<uint32_t>(origin.x);
        const uint32_t dy = static_cast<uint32_t>(pos.y) - static_cast<uint32_t>(origin.y);
        const uint32_t dz = static_cast<uint32_t>(pos.z) - static_cast<uint32_t>(origin.z);
        if (dx >= kSide || dy >= kSide || dz >= kSide) {
            return -1;
        }
        return static_cast<int32_t>(dx * kSide * kSide + dy * kSide + dz);
    }
    const Tile* _readTile(const TilePos& pos) const;
    uint32_t _readLight(const TilePos& pos);

    TilePos origin{0, 0, 0};
    TileSource* source = nullptr;
    std::array<uint32_t, kCount> lights;
    std::array<const Tile*, kCount> tiles;
    std::array<uint8_t, kCount> data;
    // Entries of `tiles` not read yet point here.
    static const Tile* const kUnread;
};
