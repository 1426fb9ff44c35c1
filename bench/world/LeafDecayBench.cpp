// Felling a giant jungle tree: every log of its 2 by 2 trunk is taken out
// (each marks the leaves within 4 tiles for a decay check), then the leaves'
// checks run, pass after pass over the crown as random ticks would reach
// them, until no leaf is left with a check pending. Leaves that decay mark
// their neighbours again, so the crown falls away from the trunk outwards.
// The iteration time is the felling and the decay together; the counters
// give the crown's size, the checks run and the checks per second.
//   build/bench/bench/bench_world --benchmark_filter=LeafDecay

#include "support/ChunkNeighborhood.h"
#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"
#include "world/level/tile/LeafTile.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kGround = 63;
const TilePos kTrunk(8, kGround + 1, 8);
constexpr int kReach = 20;

bool isLog(TileID id) {
    return id == 17 || id == 162;
}

bool isLeaf(TileID id) {
    return id == 18 || id == 161;
}

// Clears the air over the ground and grows the same tree again.
void growTree(ChunkNeighborhood& world, TileSource& region) {
    world.fill({kTrunk.x - kReach, kGround + 1, kTrunk.z - kReach},
               {kTrunk.x + kReach, 127, kTrunk.z + kReach}, FullTile::AIR);
    world.recalcHeightmaps();
    Random random(42);
    const MegaJungleTreeFeature tree(false, 10, 20, 3, 3);
    tree.place(region, kTrunk.x, kTrunk.y, kTrunk.z, random);
}

} // namespace

void BM_LeafDecayOfAFelledGiantTree(benchmark::State& state) {
    ChunkNeighborhood::registerAll();
    ChunkNeighborhood world({.radius = 2});
    TileSource& region = *world.region;
    world.fill({-32, 0, -32}, {47, kGround - 1, 47}, FullTile(3, 0));
    world.fill({-32, kGround, -32}, {47, kGround, 47}, FullTile(2, 0));

    Random random(7);
    int64_t checks = 0;
    int64_t leaves = 0;
    int64_t logs = 0;
    int64_t decayed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        growTree(world, region);
        std::vector<TilePos> logPositions;
        std::vector<TilePos> leafPositions;
        for (int x = kTrunk.x - kReach; x <= kTrunk.x + kReach; ++x) {
            for (int z = kTrunk.z - kReach; z <= kTrunk.z + kReach; ++z) {
                for (int y = kGround + 1; y < 128; ++y) {
                    const TileID id = region.getTile(x, y, z);
                    if (isLog(id)) {
                        logPositions.emplace_back(x, y, z);
                    } else if (isLeaf(id)) {
                        leafPositions.emplace_back(x, y, z);
                    }
                }
            }
        }
        logs += static_cast<int64_t>(logPositions.size());
        leaves += static_cast<int64_t>(leafPositions.size());
        state.ResumeTiming();

        for (const TilePos& pos : logPositions) {
            FullTile air = FullTile::AIR;
            region.setTileAndData(pos, air, 3);
        }
        for (bool pending = true; pending;) {
            pending = false;
            for (const TilePos& pos : leafPositions) {
                const FullTile there = region.getTileAndData(pos);
                if (!isLeaf(there.id) ||
                    (there.data & (LeafTile::kCheckBit | LeafTile::kPersistentBit)) != LeafTile::kCheckBit) {
                    continue;
                }
                Tile::tiles[there.id]->tick(region, pos.x, pos.y, pos.z, random);
                ++checks;
                pending = true;
            }
        }

        state.PauseTiming();
        for (const TilePos& pos : leafPositions) {
            decayed += isLeaf(region.getTile(pos)) ? 0 : 1;
        }
        // The saplings and apples the crown dropped.
        world.dimension.entitiesById.clear();
        for (auto& [pos, chunk] : world.chunks.chunks) {
            chunk->entities.clear();
        }
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["logs"] = static_cast<double>(logs) / iterations;
    state.counters["leaves"] = static_cast<double>(leaves) / iterations;
    state.counters["decayed"] = static_cast<double>(decayed) / iterations;
    state.counters["checks"] = static_cast<double>(checks) / iterations;
    state.counters["checks_per_s"] =
        benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LeafDecayOfAFelledGiantTree)->Unit(benchmark::kMillisecond);
