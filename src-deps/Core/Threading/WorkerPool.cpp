/*
 * Builds the set of workers, hands them out by role and runs the main thread's share of their
 * work. The workers vector owns them, while the role lists and the thread map hold plain pointers
 * into it. init publishes the pool and then creates its workers; after that, each
 * processMainThread call continues the sweep at the worker where the last one stopped. The thread
 * map has its own mutex, because worker threads may use it while the main thread works on the
 * rest.
 */
#include "Core/Threading/WorkerPool.h"

#include "Core/Math/Mth.h"
#include "Core/Threading/ThreadId.h"
#include "Core/Threading/ThreadPriority.h"
#include "Core/Timing/Timing.h"

#include <atomic>
#include <string>

namespace {

// The owner of the process-wide pool, and a copy of its address that any
// thread may read.
std::unique_ptr<WorkerPool>& ownedPool() {
    static std::unique_ptr<WorkerPool> pool;
    return pool;
}
std::atomic<WorkerPool*> currentPool{nullptr};

size_t _roleIndex(WorkerRole role) {
    return static_cast<size_t>(role);
}

} // namespace

void WorkerPool::init(int32_t count) {
    shutdown();
    ownedPool() = std::make_unique<WorkerPool>();
    // Published before the workers start, so a thread started by createWorkers already finds the
    // pool through instance().
    currentPool.store(ownedPool().get());
    ownedPool()->createWorkers(count);
}

void WorkerPool::shutdown() {
    std::unique_ptr<WorkerPool>& pool = ownedPool();
    if (pool == nullptr) {
        return;
    }
    // Workers stop while the pool is still published and whole. The destructor then calls stop on
    // each again, so stop must bear a second call.
    for (auto& worker : pool->workers) {
        worker->stop();
    }
    currentPool.store(nullptr);
    pool.reset();
}

WorkerPool* WorkerPool::instance() {
    return currentPool.load();
}

WorkerPool::~WorkerPool() {
    for (auto& worker : workers) {
        worker->stop();
    }
}

void WorkerPool::createWorkers(int32_t count) {
    count = Mth::clamp(count, kMinWorkerCount, kMaxWorkerCount);
    // The frame's own core, which no worker takes: when every worker is
    // busy the frame still finds a core free of them.
    mainThreadCore = currentCore();
    auto add = [this](std::string name, bool threaded, std::initializer_list<WorkerRole> inRoles,
                      bool background = false) {
        workers.push_back(std::make_unique<BackgroundWorker>(std::move(name), threaded, this));
        BackgroundWorker* worker = workers.back().get();
        for (WorkerRole role : inRoles) {
            // The pointer stays good when the vector grows, because the worker itself lives on the
            // heap. Role, background and core settings are all made before start.
            roles[_roleIndex(role)].workers.push_back(worker);
        }
        if (background) {
            worker->setBackground();
        }
        if (threaded) {
            worker->keepOffCore(mainThreadCore);
        }
        worker->start();
    };
    // With a count of 1 the loop below adds nothing, so the main worker takes the streaming role
    // too; pickWorker needs at least one worker in each role, as it divides by their number. A
    // count of 3 makes five workers in all.
    if (count == 1) {
        add("Main Thread", false, {WorkerRole::MainThread, WorkerRole::Streaming});
    } else {
        add("Main Thread", false, {WorkerRole::MainThread});
    }
    for (int32_t i = 1; i < count; ++i) {
        // Terrain and meshes, which keep every core busy while the player
        // moves, give way to the frame.
        add("Streaming " + std::to_string(i), true, {WorkerRole::Streaming}, true);
    }
    add("IO Thread", true, {WorkerRole::IO});
    add("SnoopClient", true, {WorkerRole::UsageReports});
    budgetMode = BudgetMode::Unlimited;
}

BackgroundWorker& WorkerPool::pickWorker(WorkerRole role) {
    Role& entry = roles[_roleIndex(role)];
    entry.counter = (entry.counter + 1) % static_cast<int32_t>(entry.workers.size());
    return *entry.workers[static_cast<size_t>(entry.counter)];
}

const std::vector<BackgroundWorker*>& WorkerPool::getWorkers(WorkerRole role) const {
    return roles[_roleIndex(role)].workers;
}

BackgroundWorker& WorkerPool::getMainThreadWorker() const {
    return *workers.front();
}

void WorkerPool::processMainThread() {
    _sweep(budgetMode == BudgetMode::Loading ? kLoadingBudgetS : 0.0);
}

void WorkerPool::_sweep(double budgetS) {
    const size_t count = workers.size();
    if (count == 0) {
        return;
    }
    const bool timed = budgetS > 0.0;
    const double start = timed ? Timing::getTimeS() : 0.0;
    size_t idleVisits = 0;
    for (;;) {
        BackgroundWorker& worker = *workers[static_cast<size_t>(sweepIndex)];
        // Completions of any worker run here, but tasks only for a worker without a thread;
        // threaded ones are left to run their own.
        const bool ran = worker.runNextCompletion() || (!worker.isThreaded() && worker.processNextTask());
        if (ran) {
            // Tested after a job has run, so one long job can overshoot the budget. sweepIndex
            // stays put, and the next frame resumes at this same worker.
            if (timed && Timing::getTimeS() - start >= budgetS) {
                return;
            }
            continue;
        }
        sweepIndex = static_cast<int32_t>((static_cast<size_t>(sweepIndex) + 1) % count);
        // Idle visits are never reset by work found in between, so with five workers the sweep
        // ends at the fifth idle visit.
        if (++idleVisits == count) {
            return;
        }
    }
}

void WorkerPool::registerWorkerThread(BackgroundWorker& worker) {
    std::lock_guard lock(threadMapMutex);
    threadMap[getCurrentThreadId()] = &worker;
}

BackgroundWorker* WorkerPool::getWorkerForThread(int32_t threadId) const {
    std::lock_guard lock(threadMapMutex);
    const auto it = threadMap.find(threadId);
    return it == threadMap.end() ? nullptr : it->second;
}
