#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ItemInstance;
class Tile;

// A small world for the tile and item algorithms, standing in for a player
// with its TileSource and Level. Unset positions hold air; y outside 0..127
// reads air and refuses writes, as TileSource does.
class TestTileWorld {
public:
    struct Sound {
        std::string name;
        float x, y, z, volume, pitch;
    };

    std::unordered_map<TilePos, FullTile> placed;
    std::unordered_map<TilePos, uint16_t> extraData;
    // Boxes of entities that block building.
    std::vector<AABB> entityBoxes;
    std::vector<Sound> sounds;
    // The placer's instant-build ability: placing costs nothing.
    bool instabuild = false;

    void set(const TilePos& pos, FullTile tile);
    FullTile at(const TilePos& pos) const;

    TileID getTile(const TilePos& pos) const { return at(pos).id; }
    int getData(const TilePos& pos) const { return at(pos).data; }
    // True when the position changed.
    bool setTileAndData(const TilePos& pos, FullTile& tile, int flags);
    // TileSource's rules without the tile's own test: inside the world, not
    // obstructed (unless ignored), and the position free (air or a tile that
    // may be built over) unless the new tile is the snow layer.
    bool mayPlace(TileID id, const TilePos& pos, int8_t face, bool ignoreEntities);
    bool isUnobstructedByEntities(const AABB& box) const;
    bool setExtraData(const TilePos& pos, uint16_t value);
    // The base answer (the item's value); the snow layer builds its data at
    // the position, as its own answer does.
    int getPlacementDataValue(const Tile& tile, const TilePos& pos, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData);
    void playSound(const std::string& name, float x, float y, float z, float volume, float pitch);
    void consumeItem(ItemInstance& stack);
};
