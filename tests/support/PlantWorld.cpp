/*
 * Builds a small chunk world around a player and lets a test change tiles, tick them and count
 * what they drop. fill() goes straight to the chunks, while write(), tick() and setBlockLight() go
 * through the region. Drops are not recorded as they happen: each count walks the entities of the
 * loaded chunks, so clearDrops() is what separates one step's drops from the next.
 */
#include "support/PlantWorld.h"

#include "world/entity/item/ItemEntity.h"
#include "world/item/ItemInstance.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

// What the plant and ground tiles drop or test for: apple, seeds, wheat,
// snowball, reeds, dye, shears, melon slice, pumpkin and melon seeds, nether
// wart, carrot, potato, poisonous potato, beetroot and its seeds.
constexpr int kItemIds[] = {260, 295, 296, 332, 338, 351, 359, 360, 361, 362, 372, 391, 392, 394, 457, 458};

} // namespace

// region and level are references into world, which the class declares first so that it exists
// when they are bound.
PlantWorld::PlantWorld(ChunkNeighborhood::Options options)
    : world(options), region(*world.region), level(world.level), player(world.level, "gardener", 7) {
    player.region = world.region.get();
    player.dimensionId = options.dimensionId;
    // The weather asks the dimension's own source.
    world.dimension.tileSource.reset(world.region.get());
    for (const int id : kItemIds) {
        if (Item::items[static_cast<size_t>(id)] == nullptr) {
            items.push_back(std::make_unique<ScopedItem<Item>>(id));
        }
    }
}

// The dimension's tileSource was given a pointer that world.region also holds, so it is released
// here rather than deleted; otherwise the region would be freed twice when the members go.
PlantWorld::~PlantWorld() {
    player.region = nullptr;
    (void)world.dimension.tileSource.release();
}

void PlantWorld::fill(const TilePos& min, const TilePos& max, FullTile tile) {
    world.fill(min, max, tile);
    // The columns' sky light from scratch: the chunks' pass only lights what
    // lies above the top, and would leave a new roof's shade lit.
    for (int x = min.x; x <= max.x; ++x) {
        // Whole columns are cleared, whatever the box's y range, because a tile changes the light
        // below it too. The shift rounds down for negatives: x = -1 falls in chunk -1, x = 17 in
        // chunk 1. Columns without a chunk are skipped.
        for (int z = min.z; z <= max.z; ++z) {
            LevelChunk* chunk = world.chunks.getExistingChunk(ChunkPos(x >> 4, z >> 4));
            for (int y = 0; chunk != nullptr && y < kChunkHeight; ++y) {
                chunk->setBrightness(LightLayer::Sky, ChunkTilePos(TilePos(x, y, z)), 0);
            }
        }
    }
    // Must follow the clearing, since this pass puts the daylight back above the new tops.
    world.recalcHeightmaps();
}

bool PlantWorld::write(const TilePos& pos, FullTile tile, int flags) {
    return region.setTileAndData(pos, tile, flags);
}

void PlantWorld::tick(const TilePos& pos) {
    // An id with no registered tile makes the tick do nothing.
    const Tile* tile = Tile::tiles[region.getTile(pos)];
    if (tile != nullptr) {
        tile->tick(region, pos.x, pos.y, pos.z, level.random);
    }
}

void PlantWorld::setBlockLight(const TilePos& pos, int light) {
    region.setBrightness(LightLayer::Block, pos, static_cast<Brightness>(light));
}

// The selected slot is emptied first, so hold(0) or a count below 1 just leaves it empty.
void PlantWorld::hold(int itemId, int count, int aux) {
    player.inventory.clearSlot(player.inventory.selectedSlot);
    if (itemId != 0 && count > 0) {
        ItemInstance stack(itemId, count, aux);
        player.inventory.add(stack);
    }
}

std::map<std::pair<int, int>, int> PlantWorld::drops() {
    std::map<std::pair<int, int>, int> found;
    for (auto& [pos, chunk] : world.chunks.chunks) {
        for (const std::unique_ptr<Entity>& entity : chunk->entities) {
            // Entities already marked removed may still sit in the chunk's list, so they are not
            // counted. Stacks of the same id and aux add up: 3 and 2 seeds lying apart give 5.
            if (const auto* item = dynamic_cast<const ItemEntity*>(entity.get());
                item != nullptr && !item->removed) {
                found[{item->item.getId(), item->item.getAuxValue()}] += item->item.count;
            }
        }
    }
    return found;
}

int PlantWorld::dropped(int itemId) {
    int count = 0;
    for (const auto& [key, n] : drops()) {
        count += key.first == itemId ? n : 0;
    }
    return count;
}

// Takes every item entity, those marked removed included. The ids leave the dimension's map first,
// while the entities are still there to read them from; erasing from the list then destroys them,
// and the map is left with no entry for a dead one.
void PlantWorld::clearDrops() {
    for (auto& [pos, chunk] : world.chunks.chunks) {
        std::vector<std::unique_ptr<Entity>>& list = chunk->entities;
        for (const std::unique_ptr<Entity>& entity : list) {
            if (dynamic_cast<const ItemEntity*>(entity.get()) != nullptr) {
                world.dimension.entitiesById.erase(entity->uniqueId);
            }
        }
        std::erase_if(list, [](const std::unique_ptr<Entity>& entity) {
            return dynamic_cast<const ItemEntity*>(entity.get()) != nullptr;
        });
    }
}
