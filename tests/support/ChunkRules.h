#pragma once

#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

// What a loaded chunk holds however damaged its records were: heights within
// the chunk, known biomes, tile entities inside the chunk on tiles that have
// them, keyed by their own position, and extra data inside the chunk and not
// zero.
inline void expectChunkRules(const LevelChunk& chunk) {
    for (int i = 0; i < kChunkColumnCount; ++i) {
        EXPECT_LT(chunk.heightMap[i], kChunkHeight);
        EXPECT_NE(Biome::getBiome(chunk.columns[i].biome), nullptr);
    }
    for (const auto& [key, tileEntity] : chunk.tileEntities) {
        const TilePos& pos = tileEntity->pos;
        EXPECT_EQ(ChunkPos(pos.x >> 4, pos.z >> 4), chunk.position);
        EXPECT_TRUE(pos.y >= 0 && pos.y < kChunkHeight) << pos.y;
        EXPECT_EQ(key, ChunkTilePos(pos));
        const Tile* tile = Tile::tiles[chunk.getTile(key)];
        EXPECT_TRUE(tile != nullptr && tile->tileEntityType != 0);
    }
    for (const auto& [index, value] : chunk.extraData) {
        EXPECT_TRUE(index >= 0 && index < kChunkTileCount) << index;
        EXPECT_NE(value, 0);
    }
}
