/*
 * Checks a chunk source that confines a world to 16 by 16 chunks around an origin and answers with
 * one shared border chunk outside them. It sits on top of a chunk cache, through which it takes a
 * reference to the chunks inside the limit when it is made and gives them back when it is
 * destroyed. The tests cover the edges of the area, the border chunk's exemption from reference
 * counting, and the balance of chunks before and after.
 */
#include "world/level/chunk/WorldLimitChunkSource.h"

#include "support/ChunkChainTest.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/MainChunkSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class WorldLimitChunkSourceTest : public ChunkChainTest {
protected:
    std::unique_ptr<WorldLimitChunkSource> makeLimit(const TilePos& origin) {
        auto cache =
            std::make_unique<MainChunkSource>(std::make_unique<EmptyChunkSource>(&level, &dimension));
        return std::make_unique<WorldLimitChunkSource>(std::move(cache), origin);
    }
};

} // namespace

TEST_F(WorldLimitChunkSourceTest, SixteenChunksAroundTheOriginAreRealAndTheRestIsBorder) {
    struct Case {
        TilePos origin;
        int32_t first;
        int32_t last;
    };
    // The area runs from the origin's chunk - 8 to + 7: x = 128 is chunk 8 and gives 0 to 15.
    const Case cases[] = {
        {{0, 64, 0}, -8, 7},
        {{15, 0, 15}, -8, 7},
        {{-1, 0, -1}, -9, 6}, // the origin chunk is -1: arithmetic shift
        {{128, 0, -200}, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << ',' << c.origin.z);
        std::unique_ptr<WorldLimitChunkSource> limit = makeLimit(c.origin);
        const int32_t cz = c.origin.z >> 4;
        LevelChunk* border = limit->borderChunk.get();
        ASSERT_NE(border, nullptr);
        for (int32_t x : {c.first, c.last}) {
            // The request adds a reference to the one the limit holds, and the release below takes
            // just that one back.
            LevelChunk* inside = limit->requestChunk({x, cz}, LoadMode::None);
            ASSERT_NE(inside, nullptr);
            EXPECT_NE(inside, border);
            EXPECT_EQ(inside->position, ChunkPos(x, cz));
            EXPECT_FALSE(limit->releaseChunk(*inside)); // the limit's own reference remains
        }
        // The first chunk past each edge, so a limit off by one shows up here.
        for (int32_t x : {c.first - 1, c.last + 1}) {
            EXPECT_EQ(limit->requestChunk({x, cz}, LoadMode::Deferred), border) << x;
            EXPECT_EQ(limit->getExistingChunk({x, cz}), border) << x;
        }
        // x is inside the limit and z is 20 chunks off, so z alone has to lead to the border.
        EXPECT_EQ(limit->getExistingChunk({c.first + 3, cz + 20}), border);
    }
}

TEST_F(WorldLimitChunkSourceTest, TheBorderChunkIsInvisibleWallsReadyAtOnceAndCountsNoReferences) {
    std::unique_ptr<WorldLimitChunkSource> limit = makeLimit({0, 0, 0});
    LevelChunk& border = *limit->borderChunk;
    EXPECT_EQ(border.position, ChunkPos::INVALID);
    EXPECT_EQ(border.getState(), ChunkState::PostProcessed);
    EXPECT_TRUE(std::all_of(border.tiles.begin(), border.tiles.end(), [](TileID id) { return id == 95; }));
    const size_t cached = limit->getStoredChunks().size();
    // Two releases without a request: a counted chunk would run below zero or be dropped, while
    // the border chunk stays as it was.
    EXPECT_FALSE(limit->releaseChunk(border));
    EXPECT_FALSE(limit->releaseChunk(border));
    EXPECT_EQ(limit->getStoredChunks().size(), cached);
    EXPECT_EQ(border.getState(), ChunkState::PostProcessed);
}

TEST_F(WorldLimitChunkSourceTest, HoldsEveryChunkOfTheLimitUnloadedUntilDestroyed) {
    const int32_t before = chunksInUse();
    std::unique_ptr<WorldLimitChunkSource> limit = makeLimit({0, 0, 0});
    ChunkRefCountMap& stored = limit->getStoredChunks();
    ASSERT_EQ(stored.size(), 256u);
    EXPECT_EQ(limit->keptChunks.size(), 256u);
    for (const auto& [pos, entry] : stored) {
        EXPECT_EQ(entry.refCount, 1);
        EXPECT_EQ(entry.chunk->getState(), ChunkState::Unloaded);
        // The chunks never became ready, so they are entered by hand; their removal then shows
        // that the level heard of each one's release.
        level.readyChunks[pos] = entry.chunk.get();
    }
    EXPECT_EQ(chunksInUse(), before + 257); // and the border chunk
    // The map behind stored goes away with the limit, so stored must not be used after this.
    limit.reset();
    EXPECT_EQ(chunksInUse(), before);
    EXPECT_TRUE(level.readyChunks.empty()); // each went through a release
}
