// A power-4 explosion inside stone and in open air: the 1352 rays with the
// entity pass, and in stone also the whole explosion with its tile changes
// and drops.
//
//   build/bench/bench/bench_world --benchmark_filter='Explosion'

#include "support/ChunkNeighborhood.h"
#include "world/level/Explosion.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times explosions at (8.5, 64.5, 8.5) in a test world that is either filled with stone between
// these two corners or left as built. The rays benchmark calls only explode() and keeps one world
// throughout, while the other also applies the tile changes and so needs a new world for every
// iteration.
const TilePos kLow(-8, 50, -8);
const TilePos kHigh(24, 80, 24);

std::unique_ptr<ChunkNeighborhood> makeWorld(bool stone) {
    auto world = std::make_unique<ChunkNeighborhood>();
    if (stone) {
        // Both corners are included, so the stone reaches 16.5 tiles from the centre along x and
        // z, 14.5 below it and 16.5 above.
        world->fill(kLow, kHigh, FullTile(Tile::stone->id, 0));
    }
    return world;
}

void BM_ExplosionRays(benchmark::State& state) {
    const bool stone = state.range(0) != 0;
    std::unique_ptr<ChunkNeighborhood> world = makeWorld(stone);
    size_t tiles = 0;
    for (auto _ : state) {
        Explosion explosion(*world->region, nullptr, 8.5f, 64.5f, 8.5f, 4.0f);
        explosion.explode();
        // Overwritten each time, so the counter shows the last explosion's tiles, not a sum.
        tiles = explosion.toBlow.size();
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.SetLabel(stone ? "in stone" : "in open air");
}
BENCHMARK(BM_ExplosionRays)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ExplosionInStoneWithFinalize(benchmark::State& state) {
    std::unique_ptr<ChunkNeighborhood> world = makeWorld(true);
    for (auto _ : state) {
        Explosion explosion(*world->region, nullptr, 8.5f, 64.5f, 8.5f, 4.0f);
        explosion.explode();
        explosion.finalizeExplosion();
        state.PauseTiming();
        // The crater would leave the next explosion less stone to break. Building the new world
        // and destroying the old one both happen while timing is paused.
        world = makeWorld(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExplosionInStoneWithFinalize)->Unit(benchmark::kMicrosecond);

} // namespace
