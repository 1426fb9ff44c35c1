/*
 * Moves a view over a caching chunk source and watches the cache's reference counts from outside.
 * The view asks its parent for the cells its grid covers, answers for those alone, and gives them
 * back when it moves away or is destroyed.
 */
#include "world/level/chunk/ChunkViewSource.h"

#include "support/ChunkChainTest.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/MainChunkSource.h"

#include <gtest/gtest.h>

#include <memory>

using ChunkViewSourceTest = ChunkChainTest;

TEST_F(ChunkViewSourceTest, AnswersOnlyFromItsGridAndGivesEveryCellBack) {
    MainChunkSource cache(std::make_unique<EmptyChunkSource>(&level, &dimension));
    LevelChunk* outside = cache.requestChunk({5, 0}, LoadMode::Deferred);
    {
        ChunkViewSource view(cache, LoadMode::Deferred);
        EXPECT_EQ(view.getExistingChunk({5, 0}), nullptr); // nothing covered yet
        // Tiles 0 to 31 span chunks 0 and 1 on both axes, which makes four cells. With the outside
        // chunk the cache holds five.
        view.move({0, 0, 0}, {31, 100, 31});
        EXPECT_EQ(view.grid.cells.size(), 4u);
        EXPECT_EQ(view.getExistingChunk({1, 1}), cache.getExistingChunk({1, 1}));
        EXPECT_NE(view.getExistingChunk({1, 1}), nullptr);
        EXPECT_EQ(view.getExistingChunk({5, 0}), nullptr); // the parent has it, the view does not
        EXPECT_EQ(cache.getStoredChunks().size(), 5u);
        // A running load holds its own reference, which would keep the chunk cached after the move
        // below.
        pumpUntil([&] { return cache.getStoredChunks().at({0, 0}).refCount == 1; }); // its load is done

        LevelChunk* kept = view.getExistingChunk({1, 1});
        view.move({16, 0, 0}, {47, 0, 31}); // keeps column 1, gives back column 0
        EXPECT_EQ(cache.getExistingChunk({0, 0}), nullptr);
        EXPECT_EQ(view.getExistingChunk({1, 1}), kept);
        EXPECT_NE(view.getExistingChunk({2, 1}), nullptr);
        pumpUntil([&] { return cache.getStoredChunks().at({2, 1}).refCount == 1; });
    }
    EXPECT_EQ(cache.getStoredChunks().size(), 1u);
    EXPECT_EQ(cache.getExistingChunk({5, 0}), outside);
    cache.releaseChunk(*outside);
}
