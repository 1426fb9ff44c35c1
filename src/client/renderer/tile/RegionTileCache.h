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

    // Nothing read, no source: every read gives the neutral answer.
    RegionTileCache();

    // Reads the source from now on, the box starting two tiles below
    // `chunkOrigin` on every axis; every entry is unread again.
    void reset(TileSource& source, const TilePos& chunkOrigin);

    // Null for air, for ids without a tile and above y 127.
    const Tile* getTile(const TilePos& pos) {
        const int32_t index = _index(pos);
        if (index >= 0 && pos.y < 128) [[likely]] {
            const Tile* entry = tiles[static_cast<size_t>(index)];
            if (entry != kUnread) [[likely]] {
                return entry;
            }
        }
        return _getTileSlow(pos, index);
    }
    // 0 above y 127.
    int getData(const TilePos& pos) {
        const int32_t index = _index(pos);
        if (index >= 0 && pos.y < 128) [[likely]] {
            const uint8_t entry = data[static_cast<size_t>(index)];
            if (entry != kUnreadData) [[likely]] {
                return entry;
            }
        }
        return _getDataSlow(pos, index);
    }
    // The packed light (block x 16 low, sky x 16 high); a half slab in the
    // dark takes the light of the tile below it.
    uint32_t getLightColor(const TilePos& pos) {
        const int32_t index = _index(pos);
        if (index >= 0 && pos.y <= 127) [[likely]] {
            const uint32_t entry = lights[static_cast<size_t>(index)];
            if (entry != kUnreadLight) [[likely]] {
                return entry;
            }
        }
        return _getLightColorSlow(pos, index);
    }

    // Entry steps along x, y and z.
    static constexpr int32_t kStepX = kSide * kSide;
    static constexpr int32_t kStepY = kSide;
    static constexpr int32_t kStepZ = 1;
    // The entry of pos when every position within `reach` tiles of it (on
    // each axis, reach 0 to 2) lies in the box and below y 128, else -1. Entries of those
    // positions are that entry plus their steps, for tileAt and lightAt.
    int32_t innerIndex(const TilePos& pos, int32_t reach) const {
        const uint32_t span = static_cast<uint32_t>(kSide - 2 * reach);
        const uint32_t dx =
            static_cast<uint32_t>(pos.x) - static_cast<uint32_t>(origin.x) - static_cast<uint32_t>(reach);
        const uint32_t dy =
            static_cast<uint32_t>(pos.y) - static_cast<uint32_t>(origin.y) - static_cast<uint32_t>(reach);
        const uint32_t dz =
            static_cast<uint32_t>(pos.z) - static_cast<uint32_t>(origin.z) - static_cast<uint32_t>(reach);
        if (dx >= span || dy >= span || dz >= span || pos.y > 127 - reach) {
            return -1;
        }
        const auto r = static_cast<uint32_t>(reach);
        return static_cast<int32_t>((dx + r) * kStepX + (dy + r) * kStepY + dz + r);
    }
    // getTile and getLightColor of the position whose entry is `index` (from
    // innerIndex).
    const Tile* tileAt(int32_t index, const TilePos& pos) {
        const Tile* entry = tiles[static_cast<size_t>(index)];
        if (entry == kUnread) [[unlikely]] {
            entry = _readTile(pos);
            tiles[static_cast<size_t>(index)] = entry;
        }
        return entry;
    }
    uint32_t lightAt(int32_t index, const TilePos& pos) {
        uint32_t& entry = lights[static_cast<size_t>(index)];
        if (entry == kUnreadLight) [[unlikely]] {
            entry = _readLight(pos);
        }
        return entry;
    }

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
    static constexpr uint32_t kUnreadLight = 0xFFFFFFFFu;
    static constexpr uint8_t kUnreadData = 255;

    // The reads that miss: outside the box or above the world, or not read
    // yet (`index` is _index(pos)).
    const Tile* _getTileSlow(const TilePos& pos, int32_t index);
    int _getDataSlow(const TilePos& pos, int32_t index);
    uint32_t _getLightColorSlow(const TilePos& pos, int32_t index);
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
