#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"

#include <cstdint>
#include <string>

class ItemInstance;
class Level;
class Player;
class Tile;
class TileSource;

// The TilePlacementContext of a player placing tiles from its hand: its
// region (TileSource) for the reads, writes and placement rules, with itself
// as the placer; its level for the sounds; itself for consuming the stack.
// The player must have a region and a level while the context is used.
class PlayerPlacementContext {
public:
    explicit PlayerPlacementContext(Player& player);

    TileID getTile(const TilePos& pos);
    int getData(const TilePos& pos);
    bool setTileAndData(const TilePos& pos, FullTile& tile, int flags);
    bool mayPlace(TileID id, const TilePos& pos, int8_t face, bool ignoreEntities);
    bool isUnobstructedByEntities(const AABB& box);
    bool setExtraData(const TilePos& pos, uint16_t value);
    int getPlacementDataValue(const Tile& tile, const TilePos& pos, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData);
    void playSound(const std::string& name, float x, float y, float z, float volume, float pitch);
    void consumeItem(ItemInstance& stack);

    Player& player;
    TileSource& region;
    Level& level;
};
