// The overworld's noise stack for one chunk: the depth plane (5 x 5), the main
// and the two limit noises over the density grid (5 x 17 x 5) and the surface
// noise (16 x 16), built from one seed in the generator's order. Time per
// iteration is the time per chunk; a 16 x 16 set of chunks is cycled.
//
//   build/bench/bench/bench_world --benchmark_filter=Noise

#include "util/Random.h"
#include "world/level/levelgen/synth/OctaveImprovedNoise.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// The seven noises, each drawing from one generator in turn; the 10- and the
// last 8-octave noise take their draws but are never sampled.
struct OverworldNoises {
    explicit OverworldNoises(uint32_t seed)
        : random(seed), limitA(random, 16), limitB(random, 16), main(random, 8), surface(random, 4),
          unused10(random, 10), depth(random, 16), unused8(random, 8) {}

    Random random;
    OctaveImprovedNoise limitA;
    OctaveImprovedNoise limitB;
    OctaveImprovedNoise main;
    OctaveSimplexNoise surface;
    OctaveImprovedNoise unused10;
    OctaveImprovedNoise depth;
    OctaveImprovedNoise unused8;
};

struct ChunkBuffers {
    std::array<float, 25> depth;
    std::array<float, 425> main;
    std::array<float, 425> limitA;
    std::array<float, 425> limitB;
    std::array<float, 256> surface;
};

void sampleChunk(const OverworldNoises& n, ChunkBuffers& out, int cx, int cz) {
    const auto x = static_cast<float>(cx * 4);
    const auto z = static_cast<float>(cz * 4);
    n.depth.getRegion(out.depth.data(), x, 10.0f, z, 5, 1, 5, 200.0f, 1.0f, 200.0f);
    n.main.getRegion(out.main.data(), x, 0.0f, z, 5, 17, 5, 8.55515f, 4.277575f, 8.55515f);
    n.limitA.getRegion(out.limitA.data(), x, 0.0f, z, 5, 17, 5, 684.412f, 855.515f, 684.412f);
    n.limitB.getRegion(out.limitB.data(), x, 0.0f, z, 5, 17, 5, 684.412f, 684.412f, 684.412f);
    n.surface.getRegion(out.surface.data(), static_cast<float>(cx * 16), static_cast<float>(cz * 16));
}

void BM_OverworldNoisePerChunk(benchmark::State& state) {
    const OverworldNoises noises(0x5EED1234u);
    ChunkBuffers buffers{};
    int chunk = 0;
    for (auto _ : state) {
        sampleChunk(noises, buffers, (chunk & 15) - 8, ((chunk >> 4) & 15) - 8);
        benchmark::DoNotOptimize(buffers);
        benchmark::ClobberMemory();
        ++chunk;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("time per chunk");
}
BENCHMARK(BM_OverworldNoisePerChunk)->Unit(benchmark::kMicrosecond);

// The improved-noise regions alone, in samples per second.
void BM_OctaveImprovedNoiseDensityGrid(benchmark::State& state) {
    Random random(42);
    const OctaveImprovedNoise noise(random, 16);
    std::array<float, 425> buffer{};
    int chunk = 0;
    for (auto _ : state) {
        noise.getRegion(buffer.data(), static_cast<float>((chunk & 15) * 4), 0.0f,
                        static_cast<float>((chunk >> 4 & 15) * 4), 5, 17, 5, 684.412f, 855.515f, 684.412f);
        benchmark::DoNotOptimize(buffer);
        ++chunk;
    }
    state.SetItemsProcessed(state.iterations() * 425);
}
BENCHMARK(BM_OctaveImprovedNoiseDensityGrid)->Unit(benchmark::kMicrosecond);

} // namespace
