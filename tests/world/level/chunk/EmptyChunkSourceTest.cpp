/*
 * Checks the source at the end of a chain, which has no stored or generated terrain to offer: a
 * request makes a bare chunk or nothing, and a separate load turns a claimed chunk into finished
 * air.
 */
#include "world/level/chunk/EmptyChunkSource.h"

#include "support/ChunkChainTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using EmptyChunkSourceTest = ChunkChainTest;

TEST_F(EmptyChunkSourceTest, MakesUnloadedChunksOnlyWhenAskedToLoad) {
    EmptyChunkSource source(&level, &dimension);
    EXPECT_EQ(source.requestChunk({0, 0}, LoadMode::None), nullptr);
    // The caller owns the returned chunk, as this source keeps no store to free it from.
    std::unique_ptr<LevelChunk> chunk(source.requestChunk({4, -2}, LoadMode::Deferred));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->position, ChunkPos(4, -2));
    EXPECT_EQ(chunk->getState(), ChunkState::Unloaded);
    EXPECT_EQ(chunk->level, &level);
}

TEST_F(EmptyChunkSourceTest, LoadingGivesAFinishedCleanChunkOfAir) {
    EmptyChunkSource source(&level, &dimension);
    LevelChunk chunk(level, dimension, {0, 0});
    // Stale tiles and ages go in first, so the load has to overwrite them to pass.
    chunk.tiles.fill(1);
    chunk.terrainAge = 5;
    chunk.entitiesAge = 0;
    // The chunk is claimed before loading, and loadChunk then takes it from Loading to
    // PostProcessed.
    ASSERT_TRUE(chunk.tryChangeState(ChunkState::Unloaded, ChunkState::Loading));

    source.loadChunk(chunk);

    EXPECT_TRUE(std::all_of(chunk.tiles.begin(), chunk.tiles.end(), [](TileID id) { return id == 0; }));
    EXPECT_EQ(chunk.firstTickPhase, 2);
    for (int32_t age : {chunk.biomeStatesAge, chunk.terrainAge, chunk.tileEntitiesAge, chunk.extraDataAge,
                        chunk.entitiesAge, chunk.tickQueueAge}) {
        EXPECT_EQ(age, LevelChunk::kAgeClean);
    }
    EXPECT_EQ(chunk.getState(), ChunkState::PostProcessed);
    EXPECT_EQ(chunk.generatorSource, nullptr); // nothing left to decorate
}
