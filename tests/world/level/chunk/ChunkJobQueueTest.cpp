#include "world/level/chunk/ChunkJobQueue.h"

#include "Core/Threading/WorkerPool.h"
#include "support/Deadline.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class ChunkJobQueueTest : public testing::Test {
protected:
    // The main thread and four streaming threads.
    void SetUp() override {
        WorkerPool::init(5);
        ChunkJobQueue::instance().resetCounters();
    }
    void TearDown() override { WorkerPool::shutdown(); }
};

} // namespace

TEST_F(ChunkJobQueueTest, WorkersTakeTheJobsOfABusyWorkerAndRunEachJobOnce) {
    constexpr int kJobs = 40;
    ChunkJobQueue& queue = ChunkJobQueue::instance();
    std::atomic<bool> blockerRunning{false};
    std::atomic<bool> unblock{false};
    std::array<std::atomic<int>, kJobs> runs{};
    std::array<int, kJobs> completions{};

    // The first job holds whichever worker takes it until the test lets go.
    ChunkJobQueue::Job blocker;
    blocker.run = [&] {
        blockerRunning = true;
        const auto deadline = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (!unblock.load() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return true;
    };
    ASSERT_TRUE(queue.push(std::move(blocker)));
    pumpUntil([&] { return blockerRunning.load(); });

    // Their tickets go round robin, a quarter of them to the held worker.
    for (int i = 0; i < kJobs; ++i) {
        ChunkJobQueue::Job job;
        job.run = [&runs, i] {
            ++runs[static_cast<size_t>(i)];
            return true;
        };
        job.completion = [&completions, i] { ++completions[static_cast<size_t>(i)]; };
        ASSERT_TRUE(queue.push(std::move(job)));
    }
    // All of them finish while one worker is held: the others took its share.
    pumpUntil([&] {
        for (int count : completions) {
            if (count == 0) {
                return false;
            }
        }
        return true;
    });
    EXPECT_GT(queue.counters().stolen, 0);

    unblock = true;
    for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
        worker->sync();
    }
    for (int i = 0; i < kJobs; ++i) {
        EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << i;
        EXPECT_EQ(completions[static_cast<size_t>(i)], 1) << i;
    }
    EXPECT_EQ(queue.counters().run, kJobs + 1);
    EXPECT_EQ(queue.queuedCount(), 0u);
}

TEST_F(ChunkJobQueueTest, AJobThatAsksToRunAgainRunsAgainAndCompletesOnce) {
    ChunkJobQueue& queue = ChunkJobQueue::instance();
    std::atomic<int> runs{0};
    int completions = 0;
    ChunkJobQueue::Job job;
    job.run = [&] { return ++runs == 3; };
    job.completion = [&] { ++completions; };
    ASSERT_TRUE(queue.push(std::move(job)));
    pumpUntil([&] { return completions == 1; });
    for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
        worker->sync();
    }
    EXPECT_EQ(runs.load(), 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(queue.counters().refused, 2);
}

TEST_F(ChunkJobQueueTest, ClearedWorkersDropTheJobsTheirTicketsHold) {
    WorkerPool::init(1); // the main thread runs the tickets, only when pumped
    ChunkJobQueue& queue = ChunkJobQueue::instance();
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        ChunkJobQueue::Job job;
        job.run = [&] {
            ++runs;
            return true;
        };
        ASSERT_TRUE(queue.push(std::move(job)));
    }
    EXPECT_EQ(queue.queuedCount(), 3u);
    WorkerPool::instance()->getMainThreadWorker().clear();
    EXPECT_EQ(queue.queuedCount(), 0u);
    WorkerPool::instance()->processMainThread();
    EXPECT_EQ(runs, 0);
}

TEST_F(ChunkJobQueueTest, EqualDecorationsRunBySetsWhoseNeighbourhoodsNeverMeet) {
    WorkerPool::init(1); // the main thread runs the tickets, in the queue's order
    ChunkJobQueue& queue = ChunkJobQueue::instance();
    std::vector<std::string> order;
    const auto push = [&](const std::string& name, ChunkPos claims, int32_t priority) {
        ChunkJobQueue::Job job;
        job.run = [&order, name] {
            order.push_back(name);
            return true;
        };
        job.priority = priority;
        job.neighbourhood = claims;
        ASSERT_TRUE(queue.push(std::move(job)));
    };
    // Pushed in row order: (0, 0) (0, 1) (0, 2) (0, 3) (1, 0) ... and a load
    // among them; an urgent decoration comes last.
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t z = 0; z < 4; ++z) {
            push(std::to_string(x) + "," + std::to_string(z), ChunkPos(x, z), 50);
            if (x == 1 && z == 1) {
                push("load", ChunkPos::INVALID, 50);
            }
        }
    }
    push("-1,-1 urgent", ChunkPos(-1, -1), 10);
    WorkerPool::instance()->processMainThread();
    // Priority first; then set 0 (with what claims nothing), oldest first;
    // then sets 1 to 8.
    const std::vector<std::string> expected = {"-1,-1 urgent", "0,0", "0,3", "load", "3,0", "3,3",
                                               "0,1",          "3,1", "0,2", "3,2",  "1,0", "1,3",
                                               "1,1",          "1,2", "2,0", "2,3",  "2,1", "2,2"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(queue.counters().waited, 0);
}

// A level being torn down closes the queue before it clears the workers one
// by one: a job that finishes meanwhile neither queues another ticket nor
// hands on its completion, queued jobs are dropped and pushes refused.
TEST_F(ChunkJobQueueTest, AClosedQueueDropsItsJobsAndHandsOnNoCompletion) {
    WorkerPool::init(2); // one streaming thread: the jobs queue behind the held one
    ChunkJobQueue& queue = ChunkJobQueue::instance();
    std::atomic<bool> running{false};
    std::atomic<bool> unblock{false};
    std::atomic<int> runs{0};
    int completions = 0;
    ChunkJobQueue::Job held;
    held.run = [&] {
        running = true;
        const auto deadline = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (!unblock.load() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ++runs;
        return true;
    };
    held.completion = [&] { ++completions; };
    ASSERT_TRUE(queue.push(std::move(held)));
    pumpUntil([&] { return running.load(); });
    // Pushed before the close, queued behind the held job.
    for (int i = 0; i < 8; ++i) {
        ChunkJobQueue::Job job;
        job.run = [&] {
            ++runs;
            return true;
        };
        job.completion = [&] { ++completions; };
        queue.push(std::move(job));
    }
    queue.close();
    EXPECT_EQ(queue.queuedCount(), 0u);
    ChunkJobQueue::Job late;
    late.run = [&] {
        ++runs;
        return true;
    };
    EXPECT_FALSE(queue.push(std::move(late)));
    unblock = true;
    for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
        worker->clear();
    }
    queue.reopen();
    for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
        worker->sync();
    }
    EXPECT_EQ(runs.load(), 1) << "only the held job ran";
    EXPECT_EQ(completions, 0) << "it finished after the close";
    EXPECT_EQ(queue.queuedCount(), 0u);
}
