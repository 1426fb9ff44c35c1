// One host level tick with one player and about 300 chunks loaded around it:
// the tick itself (clock, dimensions, snow coverage, the player's chunks,
// posting the jobs), the light job and the main thread's share of the
// workers that the frame runs after it.
//   build/bench/bench/bench_world --benchmark_filter=LevelTick

#include "HostedBenchLevel.h"

#include "Core/Threading/WorkerPool.h"
#include "support/ChunkNeighborhood.h"

#include <benchmark/benchmark.h>

void BM_LevelTick(benchmark::State& state) {
    ChunkNeighborhood::registerAll();
    WorkerPool::init(1);
    {
        HostedBenchLevel hosted;
        ServerLevel& level = hosted.level;
        for (auto _ : state) {
            level.tick();
            level.updateLights();
            WorkerPool::instance()->processMainThread();
        }
        state.counters["loaded_chunks"] = static_cast<double>(hosted.chain->getStoredChunks().size());
        state.counters["ready_chunks"] = static_cast<double>(level.readyChunks.size());
    }
    WorkerPool::shutdown();
}
BENCHMARK(BM_LevelTick)->Unit(benchmark::kMicrosecond);
