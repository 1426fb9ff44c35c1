/*
 * Four threads work on shared chunks at once, then the totals are compared after all have joined.
 * Lost light positions, a chunk claimed twice or a repeated run id would each change a total.
 */
#include "world/level/chunk/LevelChunk.h"

#include "support/TestLevel.h"
#include "world/level/Level.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

// Generation workers queue light positions, claim chunks and make tile
// entities at the same time.
TEST(LevelChunkStressTest, WorkersShareAChunkSafely) {
    TestLevel level;
    TestDimension dimension(level, 0);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::unique_ptr<LevelChunk>> chunks;
    for (int i = 0; i < 8; ++i) {
        chunks.push_back(std::make_unique<LevelChunk>(level, dimension, ChunkPos(i, 0)));
    }
    std::atomic<int> claims{0};
    std::vector<std::vector<int32_t>> runIds(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // All threads append to the same chunk, so the list is contended on each pass.
                chunks[0]->queueLightUpdate(TilePos(t, i % 128, i));
                // Each thread writes only to its own inner vector, and the outer one is sized
                // beforehand, so runIds needs no lock.
                runIds[t].push_back(TileEntity::create(1 + i % 9, TilePos(t, 0, i))->runId);
            }
            for (const auto& chunk : chunks) {
                // The change succeeds only from Unloaded, so one thread wins each chunk and the
                // others get false.
                if (chunk->tryChangeState(ChunkState::Unloaded, ChunkState::Loading)) {
                    claims.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(chunks[0]->pendingLight.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(claims.load(), 8) << "each chunk is claimed once";
    std::set<int32_t> unique;
    for (const auto& ids : runIds) {
        unique.insert(ids.begin(), ids.end());
    }
    // The set drops duplicates, so it reaches 8000 only when all ids differ.
    EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kPerThread));
}
