/*
 * Checks the pool's make-up (which workers exist, their names, priorities and cores) and how work
 * moves through it. A test calls init with a worker count, picks a worker by role and queues a job
 * with an optional completion. Threaded workers run jobs on their own threads, while
 * processMainThread runs the main thread's jobs and waiting completions within the current budget
 * mode. The pool is one global instance, so the fixture shuts it down after each test. Most tests
 * use sync to know that a job has finished before they read its results.
 */
#include "Core/Threading/WorkerPool.h"

#include "Core/Threading/ThreadId.h"
#include "Core/Threading/ThreadPriority.h"
#include "Core/Timing/Timing.h"

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

class WorkerPoolTest : public testing::Test {
protected:
    void TearDown() override { WorkerPool::shutdown(); }

    // Valid only between init and shutdown, since instance() is null outside them.
    static WorkerPool& pool() { return *WorkerPool::instance(); }

    static std::vector<std::string> names(const std::vector<BackgroundWorker*>& workers) {
        std::vector<std::string> out;
        for (const BackgroundWorker* worker : workers) {
            out.push_back(worker->getName());
        }
        return out;
    }

    // The names of this process's threads, as the kernel shows them.
    static std::set<std::string> threadNames() {
        std::set<std::string> out;
        DIR* tasks = ::opendir("/proc/self/task");
        while (const dirent* entry = tasks != nullptr ? ::readdir(tasks) : nullptr) {
            // A thread may end between the listing and this read; getline then fails and the entry
            // is skipped. The ".." entry leads to the process's own comm file, which only repeats
            // the main thread's name in the set.
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name)) {
                out.insert(name);
            }
        }
        if (tasks != nullptr) {
            ::closedir(tasks);
        }
        return out;
    }
};

} // namespace

TEST_F(WorkerPoolTest, WorkersInCreationOrderWithTheirThreadNames) {
    // The count includes the main thread, so 4 gives three streaming threads; the IO and
    // SnoopClient threads come on top.
    WorkerPool::init(4);
    std::vector<std::string> all;
    for (const auto& worker : pool().getAllWorkers()) {
        all.push_back(worker->getName());
        worker->sync(); // a threaded worker has named its thread once it ran a task
    }
    EXPECT_EQ(all, (std::vector<std::string>{"Main Thread", "Streaming 1", "Streaming 2", "Streaming 3",
                                             "IO Thread", "SnoopClient"}));
    EXPECT_EQ(names(pool().getWorkers(WorkerRole::Streaming)),
              (std::vector<std::string>{"Streaming 1", "Streaming 2", "Streaming 3"}));
    EXPECT_EQ(names(pool().getWorkers(WorkerRole::IO)), (std::vector<std::string>{"IO Thread"}));
    EXPECT_EQ(names(pool().getWorkers(WorkerRole::MainThread)), (std::vector<std::string>{"Main Thread"}));
    EXPECT_EQ(names(pool().getWorkers(WorkerRole::UsageReports)), (std::vector<std::string>{"SnoopClient"}));

    const std::set<std::string> running = threadNames();
    for (const std::string& name : all) {
        EXPECT_EQ(running.count(name), 1u) << name;
    }

    for (const auto& worker : pool().getAllWorkers()) {
        EXPECT_EQ(pool().getWorkerForThread(worker->getThreadId()), worker.get()) << worker->getName();
    }
    EXPECT_EQ(pool().getMainThreadWorker().getThreadId(), getCurrentThreadId());
    // An id that belongs to no worker gives null.
    EXPECT_EQ(pool().getWorkerForThread(-1), nullptr);
}

TEST_F(WorkerPoolTest, StreamingWorkersRunBelowTheFrameAndTheOthersDoNot) {
    // A higher niceness means a lower priority, and 19 is the highest there is, so from there
    // nothing could run below the frame.
    const int frame = currentThreadNiceness();
    if (frame >= 19) {
        GTEST_SKIP() << "the tests run at the lowest priority already";
    }
    WorkerPool::init(3);
    for (const auto& worker : pool().getAllWorkers()) {
        int niceness = frame;
        worker->queue(
            [&niceness] {
                niceness = currentThreadNiceness();
                return true;
            },
            {}, 0);
        // The job writes to a local variable of this loop, so it must have finished before the
        // value is read and the variable goes away.
        worker->sync();
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (worker->getName().rfind("Streaming", 0) == 0) {
            EXPECT_GT(niceness, frame) << worker->getName();
        } else if (worker->isThreaded()) {
            EXPECT_EQ(niceness, frame) << worker->getName();
        }
    }
}

// Every threaded worker keeps off the core the frame ran on when they were
// made, so that the frame finds a core free of them; the frame itself may
// still run anywhere.
TEST_F(WorkerPoolTest, ThreadedWorkersKeepOffTheMainThreadsCore) {
    if (allowedCoreCount() < kMinCoresToLeaveOne) {
        GTEST_SKIP() << "too few cores to leave one to the frame";
    }
    // Taken before init, so that the check below would notice if init had narrowed the main
    // thread's own set of cores.
    const int32_t cores = allowedCoreCount();
    WorkerPool::init(4);
    const int32_t core = pool().getMainThreadCore();
    ASSERT_GE(core, 0);
    EXPECT_TRUE(currentThreadMayRunOn(core));
    EXPECT_EQ(allowedCoreCount(), cores) << "the frame keeps every core";
    for (const auto& worker : pool().getAllWorkers()) {
        if (!worker->isThreaded()) {
            continue;
        }
        // These start at values that fail the checks below, so a job that did not run cannot pass
        // for a good result.
        bool mayRunThere = true;
        int32_t allowed = 0;
        worker->queue(
            [&] {
                mayRunThere = currentThreadMayRunOn(core);
                allowed = allowedCoreCount();
                return true;
            },
            {}, 0);
        worker->sync();
        EXPECT_FALSE(mayRunThere) << worker->getName();
        EXPECT_EQ(allowed, cores - 1) << worker->getName();
    }
}

TEST_F(WorkerPoolTest, WorkerCountIsBroughtIntoRange) {
    struct Case {
        int32_t requested;
        size_t streaming;
        bool mainThreadStreams;
    };
    // Up to 1 the main thread is itself the only streaming worker; from 2 on it is left out, so 2
    // gives one streaming thread. 1000 gives 63, which together with the main thread makes 64.
    const Case cases[] = {{-5, 1, true}, {0, 1, true}, {1, 1, true}, {2, 1, false}, {1000, 63, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // Each round replaces the pool of the round before, without a shutdown in between.
        WorkerPool::init(c.requested);
        const auto& streaming = pool().getWorkers(WorkerRole::Streaming);
        ASSERT_EQ(streaming.size(), c.streaming);
        EXPECT_EQ(streaming.front() == &pool().getMainThreadWorker(), c.mainThreadStreams);
        // The rotation moves on before it picks, so a new pool hands out its second worker first,
        // or the only one it has.
        EXPECT_EQ(&pool().pickWorker(WorkerRole::Streaming),
                  streaming.size() == 1 ? streaming[0] : streaming[1]);
    }
    EXPECT_EQ(pool().getAllWorkers().back()->getName(), "SnoopClient");
}

TEST_F(WorkerPoolTest, PickWorkerRoundRobinStartsAtTheSecond) {
    WorkerPool::init(4);
    std::vector<std::string> picked;
    for (int i = 0; i < 5; ++i) {
        picked.push_back(pool().pickWorker(WorkerRole::Streaming).getName());
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"Streaming 2", "Streaming 3", "Streaming 1", "Streaming 2",
                                                "Streaming 3"}));
    // A role with a single worker gives the same one each time.
    EXPECT_EQ(pool().pickWorker(WorkerRole::IO).getName(), "IO Thread");
    EXPECT_EQ(pool().pickWorker(WorkerRole::IO).getName(), "IO Thread");
}

TEST_F(WorkerPoolTest, WithOneWorkerStreamingJobsRunOnTheMainThreadInOrder) {
    WorkerPool::init(1);
    const int32_t mainThread = getCurrentThreadId();
    std::vector<int> order;
    // The main thread's worker goes by order of queueing and ignores priority: 5, 1, 3 stays as
    // queued, where sorting would give 1, 3, 5.
    for (int priority : {5, 1, 3}) {
        pool()
            .pickWorker(WorkerRole::Streaming)
            .queue(
                [&, priority] {
                    EXPECT_EQ(getCurrentThreadId(), mainThread);
                    order.push_back(priority);
                    return true;
                },
                {}, priority);
    }
    // Queueing alone runs nothing, even on the worker's own thread; the work waits for the sweep.
    EXPECT_TRUE(order.empty());
    pool().processMainThread();
    EXPECT_EQ(order, (std::vector<int>{5, 1, 3}));
}

// The only streaming worker is the main thread's own: waiting for it from the
// main thread runs its work there and then instead of waiting forever.
TEST_F(WorkerPoolTest, SyncOfTheMainThreadsOwnStreamingWorkerRunsItsTasks) {
    WorkerPool::init(1);
    std::vector<int> order;
    BackgroundWorker& streaming = pool().pickWorker(WorkerRole::Streaming);
    // The first run leaves one element, and 1 > 2 is false, so the job goes to the back, behind
    // the second one. On its next run the list holds 1, 2, 1, and 3 > 2 ends it. Its completion
    // then adds the 3.
    streaming.queue(
        [&] {
            order.push_back(1);
            return order.size() > 2; // asks to run again once
        },
        [&] { order.push_back(3); }, 40);
    streaming.queue(
        [&] {
            order.push_back(2);
            return true;
        },
        {}, 16);
    streaming.sync();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 3}));
}

TEST_F(WorkerPoolTest, SweepRunsCompletionsOfThreadedWorkersOnTheMainThread) {
    WorkerPool::init(3);
    const int32_t mainThread = getCurrentThreadId();
    BackgroundWorker& io = pool().pickWorker(WorkerRole::IO);
    Semaphore jobsDone;
    // A plain int is enough, since the completions run on the main thread, which also reads it.
    int completed = 0;
    for (int i = 0; i < 3; ++i) {
        io.queue(
            [&] {
                jobsDone.notify();
                return true;
            },
            [&] {
                EXPECT_EQ(getCurrentThreadId(), mainThread);
                ++completed;
            },
            1);
    }
    // Three notifications prove that the jobs ran, not that their completions can be taken yet.
    for (int i = 0; i < 3; ++i) {
        jobsDone.wait();
    }
    // The completion is queued just after the job returns; sweep until seen.
    Deadline::waitUntil([&] { return completed == 3; }, [&] { pool().processMainThread(); });
    EXPECT_EQ(completed, 3);
    // Nothing may be left over: each job brought exactly one completion, and the sweep has taken
    // all three.
    EXPECT_FALSE(io.runNextCompletion());
}

TEST_F(WorkerPoolTest, LoadingModeStopsOnceItsBudgetIsSpent) {
    WorkerPool::init(2);
    BackgroundWorker& main = pool().pickWorker(WorkerRole::MainThread);
    std::vector<int> order;
    main.queue(
        [&] {
            const double start = Timing::getTimeS();
            // Spins until the whole loading budget is used up, so the sweep has no time left for
            // the second job.
            while (Timing::getTimeS() - start < WorkerPool::kLoadingBudgetS) {
            }
            order.push_back(1);
            return true;
        },
        {}, 1);
    int reruns = 0;
    // Asks to run again twice and finishes on its third run; only then may the completion add the
    // 2.
    main.queue([&] { return ++reruns == 3; }, [&] { order.push_back(2); }, 1);

    pool().setBudgetMode(BudgetMode::Loading);
    pool().processMainThread();
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The budget is checked between jobs: the first ran to its end although it used the time up,
    // and the second did not start.
    EXPECT_EQ(reruns, 0);

    // Without a limit one sweep runs the job to its end, asks to run again
    // included, and its completion.
    pool().setBudgetMode(BudgetMode::Unlimited);
    pool().processMainThread();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(reruns, 3);
}

TEST_F(WorkerPoolTest, InitReplacesAndShutdownClears) {
    WorkerPool::init(2);
    WorkerPool* first = WorkerPool::instance();
    ASSERT_NE(first, nullptr);
    WorkerPool::init(3);
    // Two streaming threads show that the new count took effect. Comparing instance pointers would
    // prove nothing, as a new pool may get the old one's address.
    EXPECT_EQ(pool().getWorkers(WorkerRole::Streaming).size(), 2u);
    WorkerPool::shutdown();
    EXPECT_EQ(WorkerPool::instance(), nullptr);
    // Shutting down without a pool must do nothing; TearDown depends on that too, as it calls
    // shutdown once more.
    WorkerPool::shutdown();
}
