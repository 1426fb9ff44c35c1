#include "Core/Memory/PoolAllocator.h"
#include "Core/Threading/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

// A pool sized like the machine's, as the game builds it.
int32_t machineWorkerCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 4 : static_cast<int32_t>(count);
}

} // namespace

// One batch of jobs queued on workers of `role` from the main thread, run
// there, and their completions run by the main thread's sweep.
// Targets: streaming, a lone job's round trip under 50 us (it is bound by
// waking a sleeping thread) and under 15 us per job in batches; main thread,
// under 1 us per job.
static void runRoundTrips(benchmark::State& state, WorkerRole role) {
    WorkerPool::init(machineWorkerCount());
    WorkerPool& pool = *WorkerPool::instance();
    const int64_t batch = state.range(0);
    for (auto _ : state) {
        int64_t completed = 0;
        for (int64_t i = 0; i < batch; ++i) {
            pool.pickWorker(role).queue([] { return true; }, [&completed] { ++completed; }, 1);
        }
        while (completed < batch) {
            pool.processMainThread();
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
    WorkerPool::shutdown();
}

static void BM_TaskRoundTripStreaming(benchmark::State& state) {
    runRoundTrips(state, WorkerRole::Streaming);
}
BENCHMARK(BM_TaskRoundTripStreaming)->Arg(1)->Arg(64)->Arg(1024)->UseRealTime();

static void BM_TaskRoundTripMainThread(benchmark::State& state) {
    runRoundTrips(state, WorkerRole::MainThread);
}
BENCHMARK(BM_TaskRoundTripMainThread)->Arg(1)->Arg(64)->Arg(1024)->UseRealTime();

// A frame's sweep when no worker has anything to hand back.
// Target: under 1 us for a pool of 9 (11 workers).
static void BM_IdleProcessMainThread(benchmark::State& state) {
    WorkerPool::init(static_cast<int32_t>(state.range(0)));
    WorkerPool& pool = *WorkerPool::instance();
    for (auto _ : state) {
        pool.processMainThread();
    }
    state.counters["workers"] = static_cast<double>(pool.getAllWorkers().size());
    WorkerPool::shutdown();
}
BENCHMARK(BM_IdleProcessMainThread)->Arg(1)->Arg(9)->Arg(64);

// Recycling a block: one lock and one queue operation each way.
// Target: under 100 ns per get and release pair.
static void BM_PoolAllocatorRecycle(benchmark::State& state) {
    PoolAllocator pool(84 * 1024);
    pool.release(pool.get());
    for (auto _ : state) {
        void* block = pool.get();
        benchmark::DoNotOptimize(block);
        pool.release(block);
    }
}
BENCHMARK(BM_PoolAllocatorRecycle);
