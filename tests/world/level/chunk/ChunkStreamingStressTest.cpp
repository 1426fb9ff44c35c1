#include "world/level/chunk/PlayerChunkSource.h"

#include "support/ChunkChainTest.h"
#include "support/SyntheticLevelSource.h"
#include "support/TestPlayer.h"
#include "world/entity/player/Player.h"
#include "world/level/chunk/MainChunkSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Eight streaming threads, a player walking 40 chunks with its disc of
// chunks, the synthetic generator and decorator beneath the cache.
class ChunkStreamingStressTest : public ChunkChainTest {
protected:
    ChunkStreamingStressTest() : ChunkChainTest(9) {}

    // The cells of the disc whose whole 3 x 3 neighbourhood lies in the disc:
    // they can be decorated, so they must end PostProcessed, decorated once.
    void expectInteriorDecoratedOnce(const PlayerChunkSource& source) {
        const ChunkViewGrid& grid = source.grid;
        int32_t interior = 0;
        for (int32_t z = grid.bounds.min.z + 1; z < grid.bounds.max.z; ++z) {
            for (int32_t x = grid.bounds.min.x + 1; x < grid.bounds.max.x; ++x) {
                bool complete = true;
                for (int32_t dz = -1; dz <= 1; ++dz) {
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        complete = complete && grid.getCell(x + dx, z + dz) != nullptr;
                    }
                }
                if (!complete) {
                    continue;
                }
                ++interior;
                const LevelChunk* chunk = grid.getCell(x, z);
                EXPECT_EQ(chunk->getState(), ChunkState::PostProcessed) << x << ',' << z;
                EXPECT_EQ(generator->decorationsAt({x, z}), 1) << x << ',' << z;
                const TilePos marker = SyntheticLevelSource::markerPos({x, z});
                EXPECT_EQ(chunk->getTile(ChunkTilePos(marker)), SyntheticLevelSource::kMarkerTile);
            }
        }
        EXPECT_GT(interior, 0);
    }

    bool interiorReady(const PlayerChunkSource& source) {
        const ChunkViewGrid& grid = source.grid;
        for (int32_t z = grid.bounds.min.z + 1; z < grid.bounds.max.z; ++z) {
            for (int32_t x = grid.bounds.min.x + 1; x < grid.bounds.max.x; ++x) {
                bool complete = true;
                for (int32_t dz = -1; dz <= 1; ++dz) {
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        complete = complete && grid.getCell(x + dx, z + dz) != nullptr;
                    }
                }
                if (complete && grid.getCell(x, z)->getState() != ChunkState::PostProcessed) {
                    return false;
                }
            }
        }
        return true;
    }

    SyntheticLevelSource* generator = nullptr;
};

} // namespace

TEST_F(ChunkStreamingStressTest, AMovingViewDecoratesEveryChunkOnceAndLeaksNothing) {
    const int32_t before = chunksInUse();
    {
        auto synthetic = std::make_unique<SyntheticLevelSource>(level, dimension);
        generator = synthetic.get();
        MainChunkSource cache(std::move(synthetic));
        level.players.push_back(TestPlayer::make(level, "p", 1));
        Player& player = *level.players.back();

        PlayerChunkSource source(player, cache, 48);
        for (int32_t step = 0; step <= 40; ++step) {
            player.pos = Vec3(8.0f + 16.0f * static_cast<float>(step), 64.0f, 8.0f);
            source.centerAt(player.pos, 16.0f);
            // Moving on while jobs are in flight discards chunks that are
            // still loading or waiting for decoration.
            for (int32_t sweep = 0; sweep < 3; ++sweep) {
                WorkerPool::instance()->processMainThread();
            }
            if (step % 10 == 0) {
                pumpUntil([&] { return interiorReady(source); });
                expectInteriorDecoratedOnce(source);
            }
        }

        for (const auto& [pos, count] : generator->decorations()) {
            EXPECT_EQ(count, 1) << pos.x << ',' << pos.z;
        }
        EXPECT_GE(generator->decorations().size(), 40u);

        source.stop();
        // Every job holds a reference until its completion: an empty cache
        // means nothing is left in flight.
        pumpUntil([&] { return cache.getStoredChunks().empty(); });
        level.players.clear();
    }
    EXPECT_EQ(chunksInUse(), before);
}

TEST_F(ChunkStreamingStressTest, JumpingAwayWhileChunksLoadDiscardsThemInFlightAndLeaksNothing) {
    const int32_t before = chunksInUse();
    {
        auto synthetic = std::make_unique<SyntheticLevelSource>(level, dimension);
        generator = synthetic.get();
        MainChunkSource cache(std::move(synthetic));
        level.players.push_back(TestPlayer::make(level, "p", 1));
        Player& player = *level.players.back();

        PlayerChunkSource source(player, cache, 48);
        // Each jump lands in fresh ground, so the view gives back everything
        // it just asked for, most of it still loading or being decorated.
        for (int32_t jump = 0; jump < 12; ++jump) {
            player.pos = Vec3(8.0f, 64.0f, 8.0f + 4096.0f * static_cast<float>(jump));
            source.centerAt(player.pos, 16.0f);
            WorkerPool::instance()->processMainThread();
        }
        pumpUntil([&] { return interiorReady(source); });
        expectInteriorDecoratedOnce(source);
        for (const auto& [pos, count] : generator->decorations()) {
            EXPECT_EQ(count, 1) << pos.x << ',' << pos.z;
        }

        source.stop();
        pumpUntil([&] { return cache.getStoredChunks().empty(); });
        level.players.clear();
    }
    EXPECT_EQ(chunksInUse(), before);
}
