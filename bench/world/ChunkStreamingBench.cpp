// The chunk pipeline's latency: from a player's first centerAt until every
// chunk of the radius-64 disc around it is post-processed, with the streaming
// work on one worker (the main thread, as with "cores 1") and on eight
// threads, and the speed-up of eight over one measured side by side. The
// chunks are real overworld terrain (the generator and decorator of a new
// world of a fixed seed, as bench_terrain times them over a square); the
// time the jobs spent in them per chunk is reported as counters (load_us,
// decorate_us), with the decoration jobs that had to run again because a
// neighbour's decoration held the lock.
//   build/bench/bench/bench_world --benchmark_filter=ChunkStreaming

#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/chunk/ChunkViewGrid.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/levelgen/RandomLevelSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr uint32_t kSeed = 1234567;
constexpr int32_t kDiscRadius = 64;
// A player's view holds 32 tiles more than it must have ready.
constexpr int32_t kViewRadius = kDiscRadius + 32;

std::vector<ChunkPos> discAround(const TilePos& centre, int32_t radius) {
    std::vector<ChunkPos> cells;
    const TilePos extent(radius, 0, radius);
    ChunkViewGrid probe(
        centre - extent, centre + extent,
        [&](const Pos& cell) -> LevelChunk* {
            cells.emplace_back(cell.x, cell.z);
            return nullptr;
        },
        {}, true);
    return cells;
}

int64_t nanosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// The overworld generator, timing its loads and decorations and waking the
// benchmark's thread whenever a worker finishes one, so that it waits for
// work to come back instead of taking a core of its own to look.
class SignallingSource : public RandomLevelSource {
public:
    SignallingSource(Level& level, Dimension& dimension) : RandomLevelSource(level, dimension, kSeed, false) {}

    void loadChunk(LevelChunk& chunk) override {
        const auto start = std::chrono::steady_clock::now();
        RandomLevelSource::loadChunk(chunk);
        loadNanos += nanosSince(start);
        ++loads;
        _finished();
    }
    bool postProcess(ChunkViewSource& neighbourhood) override {
        const auto start = std::chrono::steady_clock::now();
        const bool done = RandomLevelSource::postProcess(neighbourhood);
        ++postProcessCalls;
        if (done) {
            decorationNanos += nanosSince(start);
            ++decorations;
        }
        _finished();
        return done;
    }

    // Waits until a job finishes after the one last seen, or at most
    // `timeout` (a completion is handed over just after its job's wake-up:
    // it is run at the next one).
    void waitForJob(uint64_t& seen, std::chrono::microseconds timeout) {
        std::unique_lock lock(mutex);
        finished.wait_for(lock, timeout, [&] { return jobsFinished != seen; });
        seen = jobsFinished;
    }

    std::atomic<int64_t> loads{0};
    std::atomic<int64_t> loadNanos{0};
    std::atomic<int64_t> decorations{0};
    std::atomic<int64_t> decorationNanos{0};
    std::atomic<int64_t> postProcessCalls{0};

private:
    void _finished() {
        {
            std::lock_guard lock(mutex);
            ++jobsFinished;
        }
        finished.notify_one();
    }

    std::mutex mutex;
    std::condition_variable finished;
    uint64_t jobsFinished = 0; // guarded by mutex
};

// One first centerAt of a fresh view over a fresh chain, until every chunk of
// the disc is post-processed. With threads, the benchmark's thread sleeps
// between the workers' jobs.
struct StreamingRun {
    double seconds = 0;
    int64_t loads = 0;
    int64_t decorations = 0;
    int64_t retries = 0;
    // Inside the generator, summed over the workers.
    int64_t loadNanos = 0;
    int64_t decorationNanos = 0;
};

StreamingRun runFirstCentre(Level& level, Dimension& dimension, Player& player,
                            const std::vector<ChunkPos>& disc) {
    auto terrain = std::make_unique<SignallingSource>(level, dimension);
    SignallingSource& generator = *terrain;
    const bool threaded = WorkerPool::instance()->getWorkers(WorkerRole::Streaming).front()->isThreaded();
    MainChunkSource cache(std::move(terrain));
    PlayerChunkSource view(player, cache, kViewRadius);

    StreamingRun run;
    const double start = Timing::getTimeS();
    view.centerAt(player.pos, 16.0f);
    uint64_t seen = 0;
    for (size_t next = 0; next < disc.size();) {
        const LevelChunk* chunk = cache.getExistingChunk(disc[next]);
        if (chunk != nullptr && chunk->getState() == ChunkState::PostProcessed) {
            ++next;
            continue;
        }
        WorkerPool::instance()->processMainThread();
        if (threaded) {
            generator.waitForJob(seen, std::chrono::microseconds(200));
        }
    }
    run.seconds = Timing::getTimeS() - start;

    view.stop();
    while (!cache.getStoredChunks().empty()) {
        WorkerPool::instance()->processMainThread();
    }
    run.loads = generator.loads.load();
    run.decorations = generator.decorations.load();
    // A decoration job runs again when a neighbour's decoration holds the
    // neighbourhood lock.
    run.retries = generator.postProcessCalls.load() - run.decorations;
    run.loadNanos = generator.loadNanos.load();
    run.decorationNanos = generator.decorationNanos.load();
    return run;
}

// The pool: one worker ("Main Thread" streams itself, as with "cores 1"), or
// the main thread plus that many streaming threads.
void initPool(int32_t streamingWorkers) {
    WorkerPool::init(streamingWorkers == 1 ? 1 : streamingWorkers + 1);
}

struct StreamingWorld {
    StreamingWorld() : dimension(level, 0) {
        ChunkNeighborhood::registerAll();
        level.players.push_back(TestPlayer::make(level, "p", 1));
        player().pos = Vec3(8.0f, 64.0f, 8.0f);
        disc = discAround(TilePos(player().pos.x, 0.0f, player().pos.z), kDiscRadius);
    }
    ~StreamingWorld() { level.players.clear(); }
    Player& player() { return *level.players.back(); }

    TestLevel level;
    TestDimension dimension;
    std::vector<ChunkPos> disc;
};

void BM_ChunkStreamingFirstCentre(benchmark::State& state) {
    const int32_t streamingWorkers = static_cast<int32_t>(state.range(0));
    initPool(streamingWorkers);
    StreamingWorld world;

    int64_t loads = 0;
    int64_t decorations = 0;
    int64_t retries = 0;
    int64_t loadNanos = 0;
    int64_t decorationNanos = 0;
    for (auto _ : state) {
        const StreamingRun run = runFirstCentre(world.level, world.dimension, world.player(), world.disc);
        state.SetIterationTime(run.seconds);
        loads += run.loads;
        decorations += run.decorations;
        retries += run.retries;
        loadNanos += run.loadNanos;
        decorationNanos += run.decorationNanos;
    }
    state.counters["disc_chunks"] = static_cast<double>(world.disc.size());
    state.counters["loads"] =
        benchmark::Counter(static_cast<double>(loads), benchmark::Counter::kAvgIterations);
    state.counters["decorations"] =
        benchmark::Counter(static_cast<double>(decorations), benchmark::Counter::kAvgIterations);
    state.counters["retries"] =
        benchmark::Counter(static_cast<double>(retries), benchmark::Counter::kAvgIterations);
    state.counters["retries_per_decoration"] =
        decorations > 0 ? static_cast<double>(retries) / static_cast<double>(decorations) : 0.0;
    // Per chunk, as the jobs ran (with eight workers, on a shared machine).
    state.counters["load_us"] = loads > 0 ? static_cast<double>(loadNanos) * 1e-3 / static_cast<double>(loads) : 0.0;
    state.counters["decorate_us"] =
        decorations > 0 ? static_cast<double>(decorationNanos) * 1e-3 / static_cast<double>(decorations) : 0.0;
    world.level.players.clear();
    WorkerPool::shutdown();
}

// The speed-up of eight streaming workers over one, measured side by side:
// each iteration times one first centerAt with one worker and one with eight,
// so both see the same machine. Reports the median of the iterations' ratios
// and the smallest, the retries of the eight-worker runs per decoration and
// the one-worker runs' job costs per chunk.
void BM_ChunkStreamingSpeedUp(benchmark::State& state) {
    constexpr int32_t kWorkers = 8;
    StreamingWorld world;
    std::vector<double> ratios;
    int64_t decorations = 0;
    int64_t retries = 0;
    int64_t worstRetries = 0;
    int64_t oneLoads = 0;
    int64_t oneDecorations = 0;
    int64_t oneLoadNanos = 0;
    int64_t oneDecorationNanos = 0;
    for (auto _ : state) {
        initPool(1);
        const StreamingRun one = runFirstCentre(world.level, world.dimension, world.player(), world.disc);
        WorkerPool::shutdown();
        oneLoads += one.loads;
        oneDecorations += one.decorations;
        oneLoadNanos += one.loadNanos;
        oneDecorationNanos += one.decorationNanos;
        initPool(kWorkers);
        const StreamingRun many = runFirstCentre(world.level, world.dimension, world.player(), world.disc);
        WorkerPool::shutdown();
        state.SetIterationTime(many.seconds);
        ratios.push_back(one.seconds / many.seconds);
        decorations += many.decorations;
        retries += many.retries;
        worstRetries = std::max(worstRetries, many.retries - many.decorations);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["speed_up"] = ratios[ratios.size() / 2];
    state.counters["speed_up_min"] = ratios.front();
    state.counters["retries_per_decoration"] =
        decorations > 0 ? static_cast<double>(retries) / static_cast<double>(decorations) : 0.0;
    // Above 0: some run retried more often than it decorated.
    state.counters["worst_retries_over_decorations"] = static_cast<double>(worstRetries);
    state.counters["load_us"] =
        oneLoads > 0 ? static_cast<double>(oneLoadNanos) * 1e-3 / static_cast<double>(oneLoads) : 0.0;
    state.counters["decorate_us"] = oneDecorations > 0 ? static_cast<double>(oneDecorationNanos) * 1e-3 /
                                                             static_cast<double>(oneDecorations)
                                                       : 0.0;
}

} // namespace

BENCHMARK(BM_ChunkStreamingFirstCentre)
    ->ArgName("streaming_workers")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChunkStreamingSpeedUp)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
