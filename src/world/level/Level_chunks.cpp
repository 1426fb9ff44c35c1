#include "world/level/Level.h"

#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/level/LevelListener.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <type_traits>

void Level::onChunkLoaded(Player& player, LevelChunk& chunk) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onChunkLoaded(player, chunk);
    }
}

void Level::onChunkReady(LevelChunk& chunk) {
    // Several decoration jobs may be queued for one chunk; each completion
    // tells of it, and each announcement would send it to the players
    // again.
    if (chunk.toldReady) {
        return;
    }
    chunk.toldReady = true;
    readyChunks[chunk.position] = &chunk;
    snowCoverageSettled = false;
    if (chunk.needsBiomeStateUpdate() && chunk.dimension->tileSource != nullptr) {
        chunk.updateBiomeStates(*chunk.dimension->tileSource);
    }
    for (size_t i = 0; i < players.size(); ++i) {
        Player& player = *players[i];
        if (player.region != nullptr && player.region->getChunk(chunk.position) != nullptr) {
            onChunkLoaded(player, chunk);
        }
    }
}

bool Level::isChunkReadyForPlayers(const LevelChunk& chunk) const {
    if (chunk.getState() != ChunkState::PostProcessed) {
        return false;
    }
    return isClientSide() || chunk.toldReady;
}

void Level::onChunkDiscarded(LevelChunk& chunk) {
    // The chunk's entities leave the level and no longer follow their
    // position into other chunks. Riders thrown off as their vehicle leaves
    // may still move into this chunk from elsewhere: by index, so that the
    // list may grow, they leave too.
    for (const std::unique_ptr<Entity>& entity : chunk.entities) {
        entity->added = false;
    }
    for (size_t i = 0; i < chunk.entities.size(); ++i) {
        Entity& entity = *chunk.entities[i];
        entity.added = false;
        entityRemoved(entity);
    }
    // No tile source may keep the chunk in its cache past this point.
    for (TileSource* source : sources) {
        source->clearCachedChunk(chunk);
    }
    for (const std::unique_ptr<Player>& player : players) {
        if (player->region != nullptr) {
            player->region->clearCachedChunk(chunk);
        }
    }
    if (const auto it = readyChunks.find(chunk.position); it != readyChunks.end() && it->second == &chunk) {
        readyChunks.erase(it);
    }
}

static_assert(std::is_same_v<Biome::SnowLevels, decltype(Level::settledSnowLevels)>);

void Level::_updateSnowCoverage() {
    if (players.empty()) {
        return;
    }
    // Once no ready chunk was behind, none can be until a chunk becomes
    // ready or a biome's snow level moves: the walk over every chunk is
    // skipped meanwhile.
    const Biome::SnowLevels levels = Biome::snowLevels();
    if (snowCoverageSettled && levels == settledSnowLevels) {
        return;
    }
    LevelChunk* nearest = nullptr;
    int64_t best = 100000000;
    bool skippedAny = false;
    for (const auto& [pos, chunk] : readyChunks) {
        if (chunk->dimension->id != 0 || !chunk->needsBiomeStateUpdate()) {
            continue;
        }
        if (chunk->dimension->tileSource == nullptr) {
            skippedAny = true;
            continue;
        }
        const TilePos centre(chunk->min.x + (chunk->max.x - chunk->min.x) / 2,
                             chunk->min.y + (chunk->max.y - chunk->min.y) / 2,
                             chunk->min.z + (chunk->max.z - chunk->min.z) / 2);
        for (const std::unique_ptr<Player>& player : players) {
            const TilePos at(player->getPos());
            const int64_t dx = static_cast<int64_t>(at.x) - centre.x;
            const int64_t dy = static_cast<int64_t>(at.y) - centre.y;
            const int64_t dz = static_cast<int64_t>(at.z) - centre.z;
            const int64_t d = dx * dx + dy * dy + dz * dz;
            if (d < best) {
                best = d;
                nearest = chunk;
            }
        }
    }
    if (nearest != nullptr) {
        nearest->updateBiomeStates(*nearest->dimension->tileSource);
    } else if (!skippedAny) {
        snowCoverageSettled = true;
        settledSnowLevels = levels;
    }
}
