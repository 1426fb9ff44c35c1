#include "world/level/Level.h"

#include "world/entity/player/Player.h"
#include "world/level/LevelListener.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"

void Level::onChunkLoaded(Player& player, LevelChunk& chunk) {
    for (LevelListener* listener : listeners) {
        listener->onChunkLoaded(player, chunk);
    }
}

void Level::onChunkReady(LevelChunk& chunk) {
    readyChunks[chunk.position] = &chunk;
    for (const std::unique_ptr<Player>& player : players) {
        if (player->region != nullptr && player->region->getChunk(chunk.position) != nullptr) {
            onChunkLoaded(*player, chunk);
        }
    }
}

void Level::onChunkDiscarded(LevelChunk& chunk) {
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
