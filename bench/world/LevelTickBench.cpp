// One host level tick with one player and about 300 chunks loaded around it:
// the tick itself (clock, dimensions, snow coverage, the player's chunks,
// posting the jobs), the light job and the main thread's share of the
// workers that the frame runs after it.
//   build/bench/bench/bench_world --benchmark_filter=LevelTick

#include "Core/Threading/WorkerPool.h"
#include "support/ChunkNeighborhood.h"
#include "support/MemoryLevelStorage.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A view of radius 124 + 32 tiles holds about 300 chunks.
constexpr int32_t kViewRadius = 124;

} // namespace

void BM_LevelTick(benchmark::State& state) {
    ChunkNeighborhood::registerAll();
    WorkerPool::init(1);
    MemoryWorld world;
    {
        ServerLevel level(RecordingSoundPlayer::shared(), std::make_unique<MemoryLevelStorage>(world),
                          "Bench", LevelSettings());
        auto joining = TestPlayer::make(level, "bench", 1);
        joining->viewRadius = kViewRadius;
        joining->setPos(Vec3(8.5f, 64.0f, 8.5f));
        Player& player = level.addPlayer(std::move(joining));
        ChunkSource& chain = level.createDimension(0)->getChunkSource();
        player.prepareRegion(chain);
        // Every chunk of the view loaded (the outer ring stays undecorated).
        for (bool loaded = false; !loaded;) {
            WorkerPool::instance()->processMainThread();
            loaded = true;
            for (const LevelChunk* chunk : player.chunkSource->grid.cells) {
                loaded = loaded && (chunk == nullptr || chunk->getState() >= ChunkState::Generated);
            }
        }
        WorkerPool::instance()->processMainThread();

        for (auto _ : state) {
            level.tick();
            level.updateLights();
            WorkerPool::instance()->processMainThread();
        }
        state.counters["loaded_chunks"] = static_cast<double>(chain.getStoredChunks().size());
        state.counters["ready_chunks"] = static_cast<double>(level.readyChunks.size());
    }
    WorkerPool::shutdown();
}
BENCHMARK(BM_LevelTick)->Unit(benchmark::kMicrosecond);
