/*
 * Keeps tiles in a sparse map where a missing entry means air, so reads, writes and placement
 * tests need no chunks. Writes go through set(), and reads go through at(), which also bounds the
 * height. Sounds are only recorded, for tests to inspect.
 */
#include "support/TestTileWorld.h"

#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"

void TestTileWorld::set(const TilePos& pos, FullTile tile) {
    // Air is erased rather than stored, so `placed` holds only non-air tiles. Height is not
    // checked here: a tile set at y 128 is stored, yet at() still reads air there.
    if (tile.id == 0) {
        placed.erase(pos);
    } else {
        placed[pos] = tile;
    }
}

FullTile TestTileWorld::at(const TilePos& pos) const {
    if (pos.y < 0 || pos.y > 127) {
        return FullTile::AIR;
    }
    const auto found = placed.find(pos);
    return found != placed.end() ? found->second : FullTile::AIR;
}

bool TestTileWorld::setTileAndData(const TilePos& pos, FullTile& tile, int) {
    if (pos.y < 0 || pos.y > 127) {
        return false;
    }
    // Read before set() overwrites it; writing an equal id and data gives false.
    const FullTile old = at(pos);
    set(pos, tile);
    return !(old == tile);
}

bool TestTileWorld::mayPlace(TileID id, const TilePos& pos, int8_t, bool ignoreEntities) {
    if (pos.y < 0 || pos.y > 127 || id == 0 || Tile::tiles[id] == nullptr) {
        return false;
    }
    // The tile's shape is moved to `pos` because entity boxes are in world coordinates.
    if (!ignoreEntities) {
        AABB buffer;
        const AABB box = Tile::tiles[id]->getVisualShape(0, buffer, false).move(pos.toVec3());
        if (!isUnobstructedByEntities(box)) {
            return false;
        }
    }
    const TileID there = getTile(pos);
    const bool free = there == 0 || Tile::tiles[there] == nullptr || Tile::tiles[there]->canBeBuiltOver;
    // The snow layer passes even where another tile stands, but the height and entity tests above
    // still apply to it.
    return free || id == TopSnowTile::kId;
}

bool TestTileWorld::isUnobstructedByEntities(const AABB& box) const {
    for (const AABB& entity : entityBoxes) {
        if (entity.intersects(box)) {
            return false;
        }
    }
    return true;
}

bool TestTileWorld::setExtraData(const TilePos& pos, uint16_t value) {
    if (value == 0) {
        extraData.erase(pos);
    } else {
        extraData[pos] = value;
    }
    return true;
}

int TestTileWorld::getPlacementDataValue(const Tile& tile, const TilePos& pos, int8_t, float, float, float,
                                         int itemData) {
    if (tile.id == TopSnowTile::kId) {
        return TopSnowTile::buildData(*this, pos, 1, true);
    }
    return itemData;
}

void TestTileWorld::playSound(const std::string& name, float x, float y, float z, float volume, float pitch) {
    sounds.push_back({name, x, y, z, volume, pitch});
}

void TestTileWorld::consumeItem(ItemInstance& stack) {
    if (instabuild) {
        return;
    }
    stack.count = static_cast<uint8_t>(stack.count - 1);
    // A stack of 1 reaches 0 and becomes a default ItemInstance, so the caller's reference no
    // longer holds the old item.
    if (stack.count == 0) {
        stack = ItemInstance();
    }
}
