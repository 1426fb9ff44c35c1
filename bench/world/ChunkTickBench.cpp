// The chunk work of one host level tick over about 300 loaded chunks around
// one player, split into its parts: the random ticks (weather columns and 20
// tile ticks a chunk), the scheduled ticks (10 queued a chunk each tick) and
// the entity passes (4 entities a chunk). The counters give each part's time
// per level tick; the iteration time is the three together.
//   build/bench/bench/bench_world --benchmark_filter=ChunkTick

#include "HostedBenchLevel.h"

#include "Core/Threading/WorkerPool.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Sets up one hosted level, picks out its fully prepared chunks, gives them entities, then runs
// three timed loops over that same list in each iteration. Each part's seconds are summed over the
// whole run and turned into averages only at the end. The level lives in an inner block so that it
// is destroyed while the worker pool still exists.
constexpr int32_t kEntitiesPerChunk = 4;
constexpr int32_t kScheduledPerChunk = 10;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

void BM_ChunkTick(benchmark::State& state) {
    ChunkNeighborhood::registerAll();
    // Must come before the hosted level, whose constructor loops on the pool's main thread work
    // until the player's view is loaded.
    WorkerPool::init(1);
    {
        HostedBenchLevel hosted;
        ServerLevel& level = hosted.level;
        Player& player = *hosted.player;
        // Past their first ticks.
        for (int i = 0; i < 3; ++i) {
            level.tick();
            WorkerPool::instance()->processMainThread();
        }

        TileSource& region = *player.region;
        std::vector<LevelChunk*> ready;
        for (LevelChunk* chunk : player.viewArea->grid.cells) {
            // Grid cells may be null, and the outer ring of the view stays undecorated, so chunks
            // that are loaded but not PostProcessed are left out of all three parts.
            if (chunk != nullptr && chunk->getState() == ChunkState::PostProcessed) {
                ready.push_back(chunk);
            }
        }
        for (LevelChunk* chunk : ready) {
            for (int32_t i = 0; i < kEntitiesPerChunk; ++i) {
                // The four entities stand at x offsets 0, 4, 8 and 12 and z offset 8, inside their
                // chunk's 16 by 16 columns.
                auto entity = TestEntity::at(region, 0x10D,
                                             Vec3(static_cast<float>(chunk->min.x + 4 * i), 70.0f,
                                                  static_cast<float>(chunk->min.z + 8)));
                chunk->addEntity(std::move(entity));
            }
        }

        // A local clock that starts from the level's tick and goes up by one an iteration, because
        // level.tick() is not called in the measured loop.
        uint64_t tick = static_cast<uint64_t>(level.getLevelData().currentTick);
        double randomSeconds = 0.0;
        double scheduledSeconds = 0.0;
        double entitySeconds = 0.0;
        for (auto _ : state) {
            ++tick;
            // Filling the queues is preparation, so it is kept out of the iteration time as well
            // as the three sums.
            state.PauseTiming();
            for (LevelChunk* chunk : ready) {
                for (int32_t i = 0; i < kScheduledPerChunk; ++i) {
                    // Ten different positions on a diagonal: i = 0 gives offsets (0, 15) at height
                    // 60, i = 9 gives (9, 6) at height 69.
                    const TilePos pos(chunk->min.x + i, 60 + i, chunk->min.z + 15 - i);
                    chunk->tickQueue.add(region, pos, region.getTile(pos), 0);
                }
            }
            state.ResumeTiming();

            Clock::time_point start = Clock::now();
            for (LevelChunk* chunk : ready) {
                chunk->randomTick(player);
            }
            randomSeconds += secondsSince(start);
            start = Clock::now();
            for (LevelChunk* chunk : ready) {
                chunk->tickScheduled(region, tick);
            }
            scheduledSeconds += secondsSince(start);
            start = Clock::now();
            for (LevelChunk* chunk : ready) {
                chunk->tickEntityPass(region);
            }
            entitySeconds += secondsSince(start);
        }
        // Divides a sum by the iteration count: 0.5 s over 1000 iterations is reported as 0.0005
        // s.
        const auto perTick = benchmark::Counter::kAvgIterations;
        state.counters["random_s"] = benchmark::Counter(randomSeconds, perTick);
        state.counters["scheduled_s"] = benchmark::Counter(scheduledSeconds, perTick);
        state.counters["entities_s"] = benchmark::Counter(entitySeconds, perTick);
        state.counters["ready_chunks"] = static_cast<double>(ready.size());
        for (LevelChunk* chunk : ready) {
            chunk->entities.clear();
        }
    }
    WorkerPool::shutdown();
}
BENCHMARK(BM_ChunkTick)->Unit(benchmark::kMicrosecond);
