// Terrain generation through the chunk pipeline: a square of chunks around
// the origin is generated and decorated (lakes, structures, dungeons, ice,
// the biomes' decoration and light included) by the streaming workers, on
// one worker (the main thread, as with "cores 1") and on eight threads. The
// ring around the square is generated too, so that every chunk of the square
// is decorated; only the square's chunks are counted.
//
//   build/bench/bench/bench_terrain --benchmark_repetitions=5
//
// Counters: chunks_per_second and tiles_per_second (32768 tiles a chunk) of
// the square; how the workers spent their time (busy_share over all of them,
// busy_share_min of the least busy) and how the chunk jobs were scheduled
// (stolen_share: jobs run by a worker other than the one first given them;
// waited_per_decoration: decorations set aside while their neighbourhood was
// claimed; refused_per_decoration: decorations started and refused anyway). BM_TerrainPhase gives the time of
// each step of loading one chunk on one thread: 0 biomes, 1 noise (the density grid), 2 density (noise and
// trilinear fill), 3 surfaces, 4 caves, 5 heights and sky light, 6 a whole load; BM_PostProcessPhase the same
// for its post-process.

#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "support/ChunkNeighborhood.h"
#include "support/GeneratedWorld.h"
#include "support/TestLevel.h"
#include "util/StringByteInput.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkJobQueue.h"
#include "world/level/chunk/ChunkViewGrid.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/levelgen/HellRandomLevelSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/tile/entity/TileEntity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kSeed = 1234567;
// The square: 16 x 16 chunks around the origin.
constexpr int32_t kHalf = 8;
constexpr int32_t kSquareChunks = kHalf * 2 * kHalf * 2;

LevelSettings _settings() {
    LevelSettings settings;
    settings.seed = kSeed;
    return settings;
}

class BenchLevel : public Level {
public:
    BenchLevel() : Level(RecordingSoundPlayer::shared(), nullptr, "bench", _settings(), false) {}
};

bool _inSquare(const ChunkPos& pos) {
    return pos.x >= -kHalf && pos.x < kHalf && pos.z >= -kHalf && pos.z < kHalf;
}

// What the workers did in the square's runs: time inside loads and
// post-processes (their sum over all workers, and per thread), and
// post-processes refused because a neighbourhood was claimed. Each finished
// job wakes the benchmark's thread.
struct JobTally {
    static constexpr size_t kThreads = 64;
    std::atomic<int64_t> loadNanos{0};
    std::atomic<int64_t> postProcessNanos{0};
    std::atomic<int64_t> postProcesses{0};
    std::atomic<int64_t> refused{0};
    std::atomic<int32_t> squareDecorated{0};
    std::array<std::atomic<int64_t>, kThreads> threadNanos{};
    std::atomic<uint32_t> threads{0};
    std::mutex mutex;
    std::condition_variable finished;
    uint64_t jobsFinished = 0; // guarded by mutex

    void reset() {
        loadNanos = 0;
        postProcessNanos = 0;
        postProcesses = 0;
        refused = 0;
        squareDecorated = 0;
        for (auto& nanos : threadNanos) {
            nanos = 0;
        }
    }
    // The calling thread's slot in threadNanos.
    std::atomic<int64_t>& ownNanos() {
        thread_local const uint32_t slot = threads.fetch_add(1) % kThreads;
        return threadNanos[slot];
    }
    void jobFinished() {
        {
            std::lock_guard lock(mutex);
            ++jobsFinished;
        }
        finished.notify_one();
    }
    // Waits for the next job to finish, or at most `timeout`.
    void waitForJob(uint64_t& seen, std::chrono::microseconds timeout) {
        std::unique_lock lock(mutex);
        finished.wait_for(lock, timeout, [&] { return jobsFinished != seen; });
        seen = jobsFinished;
    }
};

JobTally& _tally() {
    static JobTally tally;
    return tally;
}

int64_t _nanosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// A generator whose loads and post-processes are tallied.
template <typename Base>
class Tallied : public Base {
public:
    using Base::Base;

    void loadChunk(LevelChunk& chunk) override {
        const auto start = std::chrono::steady_clock::now();
        Base::loadChunk(chunk);
        const int64_t nanos = _nanosSince(start);
        _tally().loadNanos += nanos;
        _tally().ownNanos() += nanos;
        _tally().jobFinished();
    }

    bool postProcess(ChunkViewSource& neighbourhood) override {
        const auto start = std::chrono::steady_clock::now();
        const bool done = Base::postProcess(neighbourhood);
        const int64_t nanos = _nanosSince(start);
        _tally().postProcessNanos += nanos;
        _tally().ownNanos() += nanos;
        ++_tally().postProcesses;
        if (!done) {
            ++_tally().refused;
        } else if (_inSquare(
                       ChunkPos(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1))) {
            ++_tally().squareDecorated;
        }
        _tally().jobFinished();
        return done;
    }
};

// Every chunk of the square is decorated.
bool _squareDone(ChunkSource& cache) {
    int32_t done = 0;
    for (const auto& [pos, held] : cache.getStoredChunks()) {
        if (_inSquare(pos) && held.chunk->getState() == ChunkState::PostProcessed) {
            ++done;
        }
    }
    return done == kSquareChunks;
}

template <typename Generator>
void _runSquare(benchmark::State& state) {
    const int32_t workers = static_cast<int32_t>(state.range(0));
    ChunkNeighborhood::registerAll();
    WorkerPool::init(workers == 1 ? 1 : workers + 1);
    BenchLevel level;
    TestDimension dimension(level, Generator::kBenchDimension);
    int64_t chunks = 0;
    double seconds = 0.0;
    JobTally& tally = _tally();
    tally.reset();
    ChunkJobQueue::instance().resetCounters();
    for (auto _ : state) {
        MainChunkSource cache(
            std::make_unique<Tallied<Generator>>(level, dimension, static_cast<uint32_t>(kSeed)));
        const double start = Timing::getTimeS();
        {
            // One ring more than the square, so that all of the square is
            // decorated.
            const TilePos min((-kHalf - 1) * 16, 0, (-kHalf - 1) * 16);
            const TilePos max(kHalf * 16 + 15, 0, kHalf * 16 + 15);
            ChunkViewGrid grid = cache.createViewArea(min, max, LoadMode::Deferred, false);
            uint64_t seen = 0;
            for (;;) {
                WorkerPool::instance()->processMainThread();
                if (tally.squareDecorated.load() >= kSquareChunks && _squareDone(cache)) {
                    break;
                }
                // With threads, wait for one to finish a job instead of
                // spinning; a completion handed over just after the wake-up
                // is run at the next one.
                if (workers > 1) {
                    tally.waitForJob(seen, std::chrono::microseconds(200));
                }
            }
            const double elapsed = Timing::getTimeS() - start;
            state.SetIterationTime(elapsed);
            seconds += elapsed;
            chunks += kSquareChunks;
            tally.squareDecorated = 0;
        }
        while (!cache.getStoredChunks().empty()) {
            WorkerPool::instance()->processMainThread();
        }
    }
    // Over the measured time only, not the set-up and release between runs.
    state.counters["chunks_per_second"] = static_cast<double>(chunks) / seconds;
    state.counters["tiles_per_second"] = static_cast<double>(chunks) * kChunkTileCount / seconds;
    // The share of the workers' time spent generating and decorating (the
    // rest: waiting for work, for a neighbourhood, or for the processor),
    // and the time of each step per chunk of the square.
    const double busy = static_cast<double>(tally.loadNanos + tally.postProcessNanos) * 1e-9;
    state.counters["busy_share"] = busy / (seconds * workers);
    state.counters["load_ms_per_chunk"] =
        static_cast<double>(tally.loadNanos) * 1e-6 / static_cast<double>(std::max<int64_t>(chunks, 1));
    state.counters["post_ms_per_chunk"] = static_cast<double>(tally.postProcessNanos) * 1e-6 /
                                          static_cast<double>(std::max<int64_t>(chunks, 1));
    const int64_t decorations = tally.postProcesses - tally.refused;
    state.counters["refused_per_decoration"] =
        decorations > 0 ? static_cast<double>(tally.refused) / static_cast<double>(decorations) : 0.0;
    // The least busy worker: a thread that never ran a job counts as idle.
    std::vector<int64_t> perThread;
    for (const auto& nanos : tally.threadNanos) {
        if (nanos.load() > 0) {
            perThread.push_back(nanos.load());
        }
    }
    const int64_t leastBusy = static_cast<int32_t>(perThread.size()) < workers
                                  ? 0
                                  : *std::min_element(perThread.begin(), perThread.end());
    state.counters["busy_share_min"] = static_cast<double>(leastBusy) * 1e-9 / seconds;
    const ChunkJobQueue::Counters scheduled = ChunkJobQueue::instance().counters();
    state.counters["stolen_share"] =
        scheduled.run > 0 ? static_cast<double>(scheduled.stolen) / static_cast<double>(scheduled.run) : 0.0;
    state.counters["waited_per_decoration"] =
        decorations > 0 ? static_cast<double>(scheduled.waited) / static_cast<double>(decorations) : 0.0;
    WorkerPool::shutdown();
}

// The generators as the benchmark makes them.
class Overworld : public RandomLevelSource {
public:
    static constexpr DimensionId kBenchDimension = 0;
    Overworld(Level& level, Dimension& dimension, uint32_t seed)
        : RandomLevelSource(level, dimension, seed, false) {}
};

class Nether : public HellRandomLevelSource {
public:
    static constexpr DimensionId kBenchDimension = 1;
    using HellRandomLevelSource::HellRandomLevelSource;
};

void BM_TerrainSquare(benchmark::State& state) {
    _runSquare<Overworld>(state);
}

void BM_NetherSquare(benchmark::State& state) {
    _runSquare<Nether>(state);
}

} // namespace

BENCHMARK(BM_TerrainSquare)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetherSquare)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The steps of one overworld chunk on one thread, chunk by chunk over a
// 16 x 16 area: what loadChunk and postProcess spend their time on.
namespace {

enum class Phase {
    Biomes,
    Noise,
    Density,
    Surfaces,
    Caves,
    Heights,
    Load
};

void BM_TerrainPhase(benchmark::State& state) {
    const auto phase = static_cast<Phase>(state.range(0));
    ChunkNeighborhood::registerAll();
    WorkerPool::init(1);
    {
        GeneratedWorld world(static_cast<uint32_t>(kSeed), GeneratorType::Infinite);
        auto& generator = static_cast<RandomLevelSource&>(*world.cache->parent);
        RandomLevelSource::ThreadData& td = generator.threadData();
        int32_t next = 0;
        for (auto _ : state) {
            const ChunkPos pos(next % 16 - 8, next / 16 % 16 - 8);
            ++next;
            state.PauseTiming();
            auto chunk = std::make_unique<LevelChunk>(world.level, world.dimension, pos);
            chunk->tryChangeState(ChunkState::Unloaded, ChunkState::Loading);
            td.random.setSeed(static_cast<uint32_t>(pos.x) * 341872712u +
                              static_cast<uint32_t>(pos.z) * 132899541u);
            const bool prepare = phase != Phase::Biomes && phase != Phase::Load;
            if (prepare) {
                td.biomeSource.fillChunkBiomes(*chunk, chunk->min.x, chunk->min.z);
                td.biomeSource.fillRawBiomes(td.biomes, pos.x * 4 - 2, pos.z * 4 - 2);
            }
            if (phase == Phase::Surfaces || phase == Phase::Caves || phase == Phase::Heights) {
                generator.prepareHeights(td, *chunk);
            }
            if (phase == Phase::Caves || phase == Phase::Heights) {
                generator.buildSurfaces(td, *chunk);
            }
            if (phase == Phase::Heights) {
                td.caves.apply(generator, *chunk, td.biomeSource, td.random);
            }
            state.ResumeTiming();
            switch (phase) {
            case Phase::Biomes:
                td.biomeSource.fillChunkBiomes(*chunk, chunk->min.x, chunk->min.z);
                td.biomeSource.fillRawBiomes(td.biomes, pos.x * 4 - 2, pos.z * 4 - 2);
                break;
            case Phase::Noise: generator.getHeights(td, pos.x, pos.z); break;
            case Phase::Density: generator.prepareHeights(td, *chunk); break;
            case Phase::Surfaces: generator.buildSurfaces(td, *chunk); break;
            case Phase::Caves: td.caves.apply(generator, *chunk, td.biomeSource, td.random); break;
            case Phase::Heights: chunk->recalcHeightmap(); break;
            case Phase::Load: generator.loadChunk(*chunk); break;
            }
            state.PauseTiming();
            chunk.reset();
            state.ResumeTiming();
        }
    }
    WorkerPool::shutdown();
}

} // namespace

BENCHMARK(BM_TerrainPhase)->ArgName("phase")->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The post-process of one overworld chunk on one thread, its 3 x 3 terrain
// restored before each run from a copy of a 4 x 4 set of neighbourhoods: 0
// the whole post-process, 1 the biome's decoration alone, 2 the relighting
// at its end.
namespace {

struct Snapshot {
    std::string terrain;
    std::vector<TilePos> pendingLight;
};

void BM_PostProcessPhase(benchmark::State& state) {
    const int32_t part = static_cast<int32_t>(state.range(0));
    ChunkNeighborhood::registerAll();
    WorkerPool::init(1);
    {
        GeneratedWorld world(static_cast<uint32_t>(kSeed), GeneratorType::Infinite);
        std::map<std::pair<int32_t, int32_t>, Snapshot> snapshots;
        for (int32_t x = -1; x <= 8; ++x) {
            for (int32_t z = -1; z <= 8; ++z) {
                LevelChunk& chunk = world.load(ChunkPos(x, z));
                snapshots[{x, z}] = {GeneratedWorld::terrain(chunk), chunk.pendingLight};
            }
        }
        const auto restore = [&](const ChunkPos& centre) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                for (int32_t dz = -1; dz <= 1; ++dz) {
                    LevelChunk& chunk = world.load(ChunkPos(centre.x + dx, centre.z + dz));
                    const Snapshot& copy = snapshots.at({centre.x + dx, centre.z + dz});
                    StringByteInput in(copy.terrain);
                    chunk.loadTerrain(in);
                    chunk.recalcHeightmap();
                    chunk.pendingLight = copy.pendingLight;
                    chunk.tileEntities.clear();
                    chunk.state.store(ChunkState::Generated);
                }
            }
        };
        int32_t next = 0;
        for (auto _ : state) {
            const ChunkPos pos(next % 8, next / 8 % 8);
            ++next;
            state.PauseTiming();
            restore(pos);
            LevelChunk& centre = world.load(pos);
            auto source =
                std::make_unique<TileSource>(world.level, world.dimension, *world.cache, false, true);
            if (part == 2) {
                Random random(static_cast<uint32_t>(next));
                centre.getBiome(15, 15).decorate(*source, random, centre.min, false, 3.4028235e38f);
            }
            state.ResumeTiming();
            if (part == 0) {
                world.decorate(pos);
            } else if (part == 1) {
                Random random(static_cast<uint32_t>(next));
                centre.getBiome(15, 15).decorate(*source, random, centre.min, false, 3.4028235e38f);
            } else {
                centre.updateLighting(*source);
            }
            state.PauseTiming();
            source.reset();
            state.ResumeTiming();
        }
    }
    WorkerPool::shutdown();
}

} // namespace

BENCHMARK(BM_PostProcessPhase)->ArgName("part")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
