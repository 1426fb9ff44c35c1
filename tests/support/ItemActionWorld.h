#pragma once

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/TestPlayer.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <memory>
#include <vector>

// A survival player standing at (0.5, 64, 0.5) in a ChunkNeighborhood's
// region (3 by 3 post-processed chunks of air around the origin; a host
// level unless asked for a client one) over a floor of stone at y 63, and a
// listener that keeps the level's sounds and particles. For the items that
// act on tiles and make entities.
class ItemActionWorld {
public:
    explicit ItemActionWorld(bool client = false)
        : world({.clientLevel = client}), player(world.level, "user", 3) {
        player.region = world.region.get();
        player.setPos(Vec3(0.5f, 64.0f, 0.5f));
        world.level.addListener(effects);
        world.fill({-16, 63, -16}, {31, 63, 31}, {1, 0});
    }

    void set(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return world.region->getTileAndData(pos); }
    // The entities of the level's chunks around the origin.
    std::vector<Entity*> entities() {
        return world.region->getEntities(nullptr, AABB(-16.0f, 0.0f, -16.0f, 32.0f, 128.0f, 32.0f));
    }
    // Puts one `filler` in every inventory slot.
    void fillInventory(const Item& filler) {
        for (int32_t slot = Inventory::kLinkCount; slot < player.inventory.getContainerSize(); ++slot) {
            ItemInstance stick(filler, 1, 0);
            player.inventory.setItem(slot, &stick);
        }
    }

    // Outlives the level it listens to.
    EffectsListener effects;
    ChunkNeighborhood world;
    TestPlayer player;
};
