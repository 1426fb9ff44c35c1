/*
 * Measures the cost of a draw from Random next to std::mt19937, and of reseeding one generator or
 * eight together. The single-draw cases seed before the timed loop, so only draws are timed, while
 * the reseed cases seed inside it. DoNotOptimize keeps the compiler from dropping draws whose
 * results nobody uses.
 */
#include "util/Random.h"

#include <benchmark/benchmark.h>

#include <random>

// Target: Random draws cost at most 1.2 times std::mt19937's.
static void BM_RandomGenRandInt32(benchmark::State& state) {
    Random random(5489u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random._genRandInt32());
    }
}
BENCHMARK(BM_RandomGenRandInt32);

static void BM_StdMt19937(benchmark::State& state) {
    // Same seed and loop shape as the Random case, so the two times can be divided directly.
    std::mt19937 random(5489u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random());
    }
}
BENCHMARK(BM_StdMt19937);

static void BM_RandomNextFloat(benchmark::State& state) {
    Random random(5489u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.nextFloat());
    }
}
BENCHMARK(BM_RandomNextFloat);

static void BM_RandomNextGaussian(benchmark::State& state) {
    Random random(5489u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.nextGaussian());
    }
}
BENCHMARK(BM_RandomNextGaussian);

// A reseed followed by a few draws, as the terrain's chunk visits make it.
static void BM_RandomReseedAndFourDraws(benchmark::State& state) {
    Random random;
    uint32_t seed = 1;
    for (auto _ : state) {
        // The seed changes on each pass, so neighbouring passes do not repeat the same work.
        random.setSeed(seed++);
        for (int i = 0; i < 4; ++i) {
            benchmark::DoNotOptimize(random._genRandInt32());
        }
    }
}
BENCHMARK(BM_RandomReseedAndFourDraws);

// The same for eight generators seeded side by side; per generator.
static void BM_RandomReseedEightAndFourDraws(benchmark::State& state) {
    Random randoms[8];
    Random* targets[8];
    for (int i = 0; i < 8; ++i) {
        targets[i] = &randoms[i];
    }
    uint32_t seeds[8] = {};
    for (auto _ : state) {
        for (uint32_t& seed : seeds) {
            seed += 8;
        }
        Random::setSeeds(targets, seeds, 8);
        for (Random& random : randoms) {
            for (int i = 0; i < 4; ++i) {
                benchmark::DoNotOptimize(random._genRandInt32());
            }
        }
    }
    // One iteration makes eight reseeds and 32 draws, and its time covers them all; the items rate
    // counts single generators.
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_RandomReseedEightAndFourDraws);
