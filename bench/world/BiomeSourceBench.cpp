// The biome queries of chunk generation: the 16 x 16 column biomes and the
// 10 x 10 quarter-resolution grid that a new chunk asks for, together and
// apart, a single column, and building a source with its spawn search.
//
//   build/bench/bench/bench_world --benchmark_filter='Biome'

#include "support/ChunkNeighborhood.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

constexpr uint32_t kSeed = 1234567;

// Walks the chunks of a 64 x 64 square, so that no two queries in a row ask
// for the same place.
struct ChunkWalk {
    int32_t next() {
        const int32_t at = step++ & 4095;
        x = (at & 63) - 32;
        z = (at >> 6) - 32;
        return at;
    }
    int32_t step = 0;
    int32_t x = 0;
    int32_t z = 0;
};

void BM_BiomesOfOneChunk(benchmark::State& state) {
    ChunkNeighborhood world;
    LevelChunk& chunk = world.chunk(0, 0);
    BiomeSource source(kSeed, 1);
    std::array<Biome*, 100> raw{};
    ChunkWalk walk;
    for (auto _ : state) {
        walk.next();
        source.fillChunkBiomes(chunk, walk.x * 16, walk.z * 16);
        source.fillRawBiomes(raw, walk.x * 4, walk.z * 4);
        benchmark::DoNotOptimize(raw.data());
    }
    state.SetLabel("column biomes and the quarter grid");
}
BENCHMARK(BM_BiomesOfOneChunk)->Unit(benchmark::kMicrosecond);

void BM_ChunkColumnBiomes(benchmark::State& state) {
    ChunkNeighborhood world;
    LevelChunk& chunk = world.chunk(0, 0);
    BiomeSource source(kSeed, 1);
    ChunkWalk walk;
    for (auto _ : state) {
        walk.next();
        source.fillChunkBiomes(chunk, walk.x * 16, walk.z * 16);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChunkColumnBiomes)->Unit(benchmark::kMicrosecond);

void BM_QuarterResolutionGrid(benchmark::State& state) {
    Biome::initBiomes();
    BiomeSource source(kSeed, 1);
    std::array<Biome*, 100> raw{};
    ChunkWalk walk;
    for (auto _ : state) {
        walk.next();
        source.fillRawBiomes(raw, walk.x * 4, walk.z * 4);
        benchmark::DoNotOptimize(raw.data());
    }
}
BENCHMARK(BM_QuarterResolutionGrid)->Unit(benchmark::kMicrosecond);

void BM_OneColumnBiome(benchmark::State& state) {
    Biome::initBiomes();
    BiomeSource source(kSeed, 1);
    ChunkWalk walk;
    for (auto _ : state) {
        walk.next();
        benchmark::DoNotOptimize(source.getBiome(walk.x * 16 + 5, walk.z * 16 + 9));
    }
}
BENCHMARK(BM_OneColumnBiome)->Unit(benchmark::kMicrosecond);

void BM_NewSourceAndSpawnSearch(benchmark::State& state) {
    uint32_t seed = kSeed;
    for (auto _ : state) {
        BiomeSource source(seed++, 1);
        benchmark::DoNotOptimize(source.findSpawnPosition());
    }
    state.SetLabel("a new world's temporary source");
}
BENCHMARK(BM_NewSourceAndSpawnSearch)->Unit(benchmark::kMicrosecond);

} // namespace
