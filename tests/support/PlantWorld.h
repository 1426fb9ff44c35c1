#pragma once

#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/TestPlayer.h"
#include "world/item/Item.h"
#include "world/level/TileID.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class ItemInstance;

// The plant and ground tiles at work: a 3 by 3 neighbourhood of
// post-processed chunks (x and z -16..31) in full daylight, the items the
// tiles drop registered, a survival player reading through the region, and a
// count of the items lying in the world.
class PlantWorld {
public:
    explicit PlantWorld(ChunkNeighborhood::Options options = {});
    ~PlantWorld();

    // Straight into the chunks (no behaviour), then the heights and the sky
    // light above them again.
    void fill(const TilePos& min, const TilePos& max, FullTile tile);
    void set(const TilePos& pos, FullTile tile) { fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return region.getTileAndData(pos); }
    // Through the region, with the tiles' behaviour.
    bool write(const TilePos& pos, FullTile tile, int flags = 3);
    // A random tick of the tile at pos, with the level's random.
    void tick(const TilePos& pos);
    void setBlockLight(const TilePos& pos, int light);
    // The player's carried stack.
    void hold(int itemId, int count = 1, int aux = 0);

    // The items lying in the world, counted by (id, aux).
    std::map<std::pair<int, int>, int> drops();
    // Of one item id, any aux.
    int dropped(int itemId);
    // Removes the items lying in the world.
    void clearDrops();

    ChunkNeighborhood world;
    TileSource& region;
    Level& level;
    TestPlayer player;

private:
    std::vector<std::unique_ptr<ScopedItem<Item>>> items;
};
