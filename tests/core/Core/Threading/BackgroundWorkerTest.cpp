#include "Core/Threading/BackgroundWorker.h"

#include "Core/Threading/ThreadId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The order in which jobs ran, filled from any thread.
class RunLog {
public:
    BackgroundTask::Job record(int value, bool result = true) {
        return [this, value, result] {
            add(value);
            return result;
        };
    }
    void add(int value) {
        std::lock_guard lock(mutex);
        order.push_back(value);
    }
    std::vector<int> get() {
        std::lock_guard lock(mutex);
        return order;
    }

private:
    std::mutex mutex;
    std::vector<int> order;
};

} // namespace

TEST(BackgroundWorkerTest, PausedWorkerRunsSmallestPriorityFirstAfterResume) {
    BackgroundWorker worker("w", true);
    worker.start();
    worker.pause();
    EXPECT_EQ(worker.getState(), BackgroundWorker::Paused);

    RunLog log;
    worker.queue(log.record(5), {}, 5);
    worker.queue(log.record(1), {}, 1);
    worker.queue(log.record(3), {}, 3);
    worker.resume();
    worker.sync();
    EXPECT_EQ(log.get(), (std::vector<int>{1, 3, 5}));
}

// A job that asks to run again goes back at its own priority: behind what is
// smaller, ahead of what is larger.
TEST(BackgroundWorkerTest, JobRunAgainKeepsItsPriority) {
    BackgroundWorker worker("w", true);
    worker.start();
    worker.pause();

    RunLog log;
    int runs = 0;
    worker.queue(
        [&] {
            log.add(5);
            if (++runs == 1) {
                worker.queue(log.record(4), {}, 4); // from the worker's own thread
                return false;
            }
            return true;
        },
        {}, 5);
    worker.queue(log.record(7), {}, 7);
    worker.resume();
    worker.sync();
    EXPECT_EQ(log.get(), (std::vector<int>{5, 4, 5, 7}));
}

// Completions run on the caller of sync, and sync goes on while completions
// bring more work.
TEST(BackgroundWorkerTest, SyncReturnsAfterAPassWithoutCompletions) {
    BackgroundWorker worker("w", true);
    worker.start();

    const int32_t caller = getCurrentThreadId();
    std::vector<int> completed;
    worker.queue([] { return true; },
                 [&] {
                     EXPECT_EQ(getCurrentThreadId(), caller);
                     completed.push_back(1);
                     worker.queue([] { return true; }, [&] { completed.push_back(2); }, 1);
                 },
                 1);
    worker.sync();
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(worker.runNextCompletion());
}

TEST(BackgroundWorkerTest, StopOfPausedWorkerRunsNothingQueued) {
    BackgroundWorker worker("w", true);
    worker.start();
    worker.pause();
    std::atomic<int> ran{0};
    for (int priority : {-5, 0, 5}) {
        worker.queue(
            [&] {
                ++ran;
                return true;
            },
            [&] { ++ran; }, priority);
    }
    worker.stop();
    EXPECT_EQ(worker.getState(), BackgroundWorker::Stopped);
    EXPECT_EQ(ran.load(), 0);
    EXPECT_FALSE(worker.runNextCompletion());

    // A stopped worker takes no more work, and waiting on it returns.
    worker.queue([&] { return ++ran > 0; }, {}, 1);
    worker.sync();
    worker.pause();
    EXPECT_EQ(ran.load(), 0);
}

TEST(BackgroundWorkerTest, SyncOnPausedWorkerReturnsAtOnce) {
    BackgroundWorker worker("w", true);
    worker.start();
    worker.pause();
    RunLog log;
    worker.queue(log.record(1), {}, 1);
    worker.sync();
    EXPECT_TRUE(log.get().empty());

    worker.resume();
    worker.sync();
    EXPECT_EQ(log.get(), (std::vector<int>{1}));
}

TEST(BackgroundWorkerTest, ClearDropsTasksAndCompletions) {
    BackgroundWorker worker("w", true);
    worker.start();

    Semaphore done;
    bool completed = false;
    worker.queue(
        [&] {
            done.notify();
            return true;
        },
        [&] { completed = true; }, 1);
    done.wait();

    worker.pause();
    RunLog log;
    worker.queue(log.record(1), {}, 1);
    worker.clear();
    EXPECT_EQ(worker.getState(), BackgroundWorker::Running);
    worker.sync();
    EXPECT_TRUE(log.get().empty());
    EXPECT_FALSE(completed);

    worker.queue(log.record(2), {}, 1);
    worker.sync();
    EXPECT_EQ(log.get(), (std::vector<int>{2}));
}

// A job may wait for its own worker: the tasks queued before run inline
// instead of waiting for a marker only this thread could run.
TEST(BackgroundWorkerTest, SyncFromTheWorkersOwnThreadRunsTasksInline) {
    BackgroundWorker worker("w", true);
    worker.start();
    RunLog log;
    worker.queue(
        [&] {
            worker.queue(
                log.record(2), [&] { log.add(3); }, 2);
            worker.sync();
            log.add(4);
            return true;
        },
        {}, 1);
    worker.sync();
    EXPECT_EQ(log.get(), (std::vector<int>{2, 3, 4}));
}

TEST(BackgroundWorkerTest, MainThreadWorkerRunsInOrderOfQueueing) {
    BackgroundWorker worker("main", false);
    worker.start();
    EXPECT_EQ(worker.getThreadId(), getCurrentThreadId());

    RunLog log;
    for (int priority : {5, 1, 3}) {
        worker.queue(log.record(priority), {}, priority);
    }
    // From another thread too; those join the end of the line.
    std::thread([&] { worker.queue(log.record(9), {}, -1); }).join();
    while (worker.processNextTask()) {
    }
    EXPECT_EQ(log.get(), (std::vector<int>{5, 1, 3, 9}));

    worker.pause(); // returns at once: the frame runs these tasks
    worker.queue(
        log.record(6), [&] { log.add(7); }, 1);
    worker.sync(); // on its own thread: inline
    EXPECT_EQ(log.get(), (std::vector<int>{5, 1, 3, 9, 6, 7}));

    worker.queue(log.record(8), {}, 1);
    worker.clear();
    EXPECT_FALSE(worker.processNextTask());
}
