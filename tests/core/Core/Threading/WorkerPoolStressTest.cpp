#include "Core/Threading/WorkerPool.h"

#include "Core/Memory/PoolAllocator.h"

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kBlockSize = 256;

// One task's state, shared between its job (any worker thread) and its
// completion (the thread that drains completions).
struct TaskState {
    int runsLeft = 0;
    uint8_t* block = nullptr;
    uint8_t mark = 0;
};

} // namespace

// Eight streaming threads plus IO and usage-report threads run thousands of
// jobs that ask to run again, queue follow-ups on their own worker and pass
// pool blocks to their completions, while the workers are paused, resumed and
// synced, other threads queue too, and a second thread drains completions
// through sync.
TEST(WorkerPoolStressTest, TasksAndCompletionsAcrossManyThreads) {
    WorkerPool::init(9);
    WorkerPool& pool = *WorkerPool::instance();
    PoolAllocator blocks(kBlockSize);

    constexpr int kTasks = 6000;
    constexpr int kForeignThreads = 3;
    constexpr int kForeignTasks = 500;
    std::atomic<int> expected{kTasks + kForeignThreads * kForeignTasks};
    std::atomic<int> completed{0};
    std::atomic<int> corrupted{0};
    // Tasks queued to the IO worker by the main thread, and those of them
    // whose job has finished.
    std::atomic<int> ioQueued{0};
    std::atomic<int> ioFinished{0};
    BackgroundWorker& io = *pool.getWorkers(WorkerRole::IO).front();

    auto makeTask = [&](BackgroundWorker& worker, int i) -> BackgroundTask {
        auto state = std::make_shared<TaskState>();
        state->runsLeft = i % 3;
        state->mark = static_cast<uint8_t>(i);
        BackgroundWorker* own = &worker;
        return BackgroundTask(
            [&, state, own, i] {
                if (state->runsLeft-- > 0) {
                    return false;
                }
                state->block = static_cast<uint8_t*>(blocks.get());
                std::memset(state->block, state->mark, kBlockSize);
                if (i % 7 == 0) {
                    ++expected;
                    own->queue([] { return true; }, [&] { ++completed; }, i % 11);
                }
                if (i % 13 == 0) {
                    own->sync(); // waits for its own worker: runs inline
                }
                if (own == &io) {
                    ++ioFinished;
                }
                return true;
            },
            [&, state] {
                for (int b = 0; b < kBlockSize; ++b) {
                    if (state->block[b] != state->mark) {
                        ++corrupted;
                        break;
                    }
                }
                blocks.release(state->block);
                ++completed;
            },
            i % 50 - 10);
    };

    const WorkerRole roles[] = {WorkerRole::Streaming, WorkerRole::IO, WorkerRole::MainThread,
                                WorkerRole::UsageReports};

    // Another thread waits for the IO worker over and over, so completions are
    // taken by two threads at once; each wait must cover what was queued
    // before it.
    std::atomic<bool> syncing{true};
    std::atomic<int> earlySyncs{0};
    std::thread syncer([&] {
        while (syncing.load()) {
            const int before = ioQueued.load();
            io.sync();
            if (ioFinished.load() < before) {
                ++earlySyncs;
            }
        }
    });

    std::vector<std::thread> foreign;
    for (int t = 0; t < kForeignThreads; ++t) {
        foreign.emplace_back([&, t] {
            BackgroundWorker& target = *pool.getWorkers(WorkerRole::Streaming)[static_cast<size_t>(t)];
            for (int i = 0; i < kForeignTasks; ++i) {
                target.queue(makeTask(target, i));
            }
        });
    }

    for (int i = 0; i < kTasks; ++i) {
        BackgroundWorker& worker = pool.pickWorker(roles[i % 4]);
        worker.queue(makeTask(worker, i));
        if (&worker == &io) {
            ++ioQueued;
        }
        if (i % 400 == 0) {
            BackgroundWorker& streaming = pool.pickWorker(WorkerRole::Streaming);
            streaming.pause();
            streaming.resume();
        }
        if (i % 50 == 0) {
            pool.processMainThread();
        }
    }
    for (std::thread& thread : foreign) {
        thread.join();
    }
    try {
        Deadline::waitUntil([&] { return completed.load() >= expected.load(); },
                            [&] {
                                pool.processMainThread();
                                std::this_thread::yield();
                            });
    } catch (const Deadline::Passed&) {
        syncing.store(false); // the syncer must be joined before the test ends
        syncer.join();
        throw;
    }
    syncing.store(false);
    syncer.join();

    EXPECT_EQ(completed.load(), expected.load());
    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_EQ(earlySyncs.load(), 0);
    EXPECT_TRUE(blocks.purge());
    EXPECT_EQ(blocks.getStats().second, 0);

    // Shutting down with work still queued drops it without running it twice
    // or leaking it.
    for (int i = 0; i < 2000; ++i) {
        pool.pickWorker(roles[i % 4]).queue([] { return true; }, [] {}, i % 5);
    }
    WorkerPool::shutdown();
}
