#pragma once

#include "support/ChunkNeighborhood.h"
#include "support/RecordingSoundListener.h"
#include "support/TestPlayer.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <memory>

// A survival player whose region is a ChunkNeighborhood's (3 by 3
// post-processed chunks around the origin, all air), for the item operations
// that act through a player, and a listener that records the level's sounds.
class ItemUseWorld {
public:
    ItemUseWorld() : player(world.level, "placer", 1) {
        player.region = world.region.get();
        world.level.addListener(listener);
    }

    void set(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return world.region->getTileAndData(pos); }
    // Stores the entity in the chunk under its feet.
    Entity& addEntity(std::unique_ptr<Entity> entity) {
        Entity& added = *entity;
        const ChunkPos chunk(TilePos(entity->getPos()));
        world.chunk(chunk.x, chunk.z).addEntity(std::move(entity));
        return added;
    }
    std::vector<RecordingSoundListener::Sound>& sounds() { return listener.sounds; }

    // Outlives the level it listens to.
    RecordingSoundListener listener;
    ChunkNeighborhood world;
    TestPlayer player;
};
