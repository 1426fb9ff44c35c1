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
