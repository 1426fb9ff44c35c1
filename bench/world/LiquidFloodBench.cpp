// One water source floods a walled 64 by 64 basin whose floor steps down one
// tile every 6 tiles (counted along x plus z) from the centre outwards, so
// that the water keeps pouring over the steps and spreading again until it
// covers the basin. The
// run ends when every liquid has settled (no tick left queued). Counters:
// tile_updates_per_s, the scheduled tile ticks run per second (each one a
// liquid's flow step); changes_per_s, the tile changes the listeners were
// told of per second; ticks, the game ticks the flood took; covered, the
// basin cells holding water at the end.
//   build/bench/bench/bench_world --benchmark_filter=LiquidFlood

#include "support/ChunkNeighborhood.h"
#include "world/level/LevelListener.h"
#include "world/level/TileSource.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kBasin = 64;    // interior cells x and z 0 to 63
constexpr int kTop = 80;      // the floor's top at the centre
constexpr int kStepWidth = 6; // one tile lower every 6 tiles outwards
constexpr int kMaxTicks = 20000;

using Clock = std::chrono::steady_clock;

// Counts the tile changes the level's sources announce.
class ChangeCounter : public LevelListener {
public:
    void onTileChanged(TileSource&, const TilePos&, FullTile, FullTile, int) override { ++changes; }
    int64_t changes = 0;
};

// Terraces in diamond rings round the centre, as far apart as water runs on
// a level floor.
int floorTop(int x, int z) {
    const int d = std::abs(x - kBasin / 2) + std::abs(z - kBasin / 2);
    return kTop - d / kStepWidth;
}

void buildBasin(ChunkNeighborhood& world) {
    world.fill({-2, 60, -2}, {kBasin + 1, 90, kBasin + 1}, FullTile::AIR);
    world.fill({-1, 60, -1}, {kBasin, kTop + 2, kBasin}, FullTile(Tile::stone->id, 0));
    for (int x = 0; x < kBasin; ++x) {
        for (int z = 0; z < kBasin; ++z) {
            world.fill({x, floorTop(x, z) + 1, z}, {x, kTop + 2, z}, FullTile::AIR);
        }
    }
    for (auto& [pos, chunk] : world.chunks.chunks) {
        chunk->tickQueue = TileTickingQueue();
    }
    world.recalcHeightmaps();
}

int coveredCells(ChunkNeighborhood& world) {
    int covered = 0;
    for (int x = 0; x < kBasin; ++x) {
        for (int z = 0; z < kBasin; ++z) {
            const TilePos above(x, floorTop(x, z) + 1, z);
            covered += &world.region->getMaterial(above) == Material::water ? 1 : 0;
        }
    }
    return covered;
}

} // namespace

void BM_LiquidFlood(benchmark::State& state) {
    ChunkNeighborhood world({.radius = 4});
    ChangeCounter counter;
    world.level.addListener(counter);
    int64_t tileTicks = 0;
    int64_t changes = 0;
    double seconds = 0.0;
    int ticksTaken = 0;
    int covered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        buildBasin(world);
        world.settleLight();
        counter.changes = 0;
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        const int centre = kBasin / 2;
        FullTile source(Tile::flowingWater->id, 0);
        world.region->setTileAndData({centre, floorTop(centre, centre) + 1, centre}, source, kUpdateAll);
        uint64_t now = 0;
        bool queued = true;
        while (queued && now < kMaxTicks) {
            ++now;
            queued = false;
            for (auto& [pos, chunk] : world.chunks.chunks) {
                TileTickingQueue& queue = chunk->tickQueue;
                for (const TileTickingQueue::TickRecord& record : queue.getRecords()) {
                    tileTicks += record.dueTick <= now ? 1 : 0;
                }
                queue.tickPendingTicks(*world.region, now, INT32_MAX, false);
            }
            // The light job between ticks.
            world.settleLight();
            for (auto& [pos, chunk] : world.chunks.chunks) {
                queued = queued || !chunk->tickQueue.isEmpty();
            }
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        changes += counter.changes;
        ticksTaken = static_cast<int>(now);

        state.PauseTiming();
        covered = coveredCells(world);
        state.ResumeTiming();
    }
    world.level.removeListener(counter);
    state.counters["tile_updates_per_s"] = static_cast<double>(tileTicks) / seconds;
    state.counters["changes_per_s"] = static_cast<double>(changes) / seconds;
    state.counters["ticks"] = ticksTaken;
    state.counters["covered"] = covered;
}
BENCHMARK(BM_LiquidFlood)->Unit(benchmark::kMillisecond);
