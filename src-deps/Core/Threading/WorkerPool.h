#pragma once

#include "Core/Threading/BackgroundWorker.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

// What a worker is for; users pick a worker of a role in turn.
enum class WorkerRole : int32_t {
    Streaming = 0,    // chunk loading, render-chunk builds, batch compression
    IO = 1,           // world storage writes and maintenance, texture lists
    MainThread = 2,   // level and level-renderer jobs, run by the frame
    UsageReports = 3, // usage-report bundles and uploads
};

// How much of a frame the main thread's share of the work may take.
enum class BudgetMode : int32_t {
    Unlimited = 0, // one full sweep
    Loading = 2,   // at most kLoadingBudgetS per frame, so a progress screen keeps drawing
};

// The process-wide owner of the workers. Built by `init` on the main thread,
// which becomes the "Main Thread" worker's thread; driven once per frame by
// `processMainThread`; torn down by `shutdown`.
//
// Threads: everything but the thread map (registerWorkerThread,
// getWorkerForThread, any thread) belongs to the main thread: the role
// counters, the sweep position and the budget mode are plain values.
class WorkerPool {
public:
    // Worker counts outside this range are brought into it: with none the
    // streaming role would be empty, and each worker is a thread.
    static constexpr int32_t kMinWorkerCount = 1;
    static constexpr int32_t kMaxWorkerCount = 64;
    static constexpr double kLoadingBudgetS = 0.2;

    // Replaces the process-wide pool (the old one is stopped and destroyed
    // first) by one with `count` workers (see createWorkers).
    static void init(int32_t count);
    // Stops every worker in creation order and destroys the process-wide pool.
    static void shutdown();
    // The process-wide pool, or null.
    static WorkerPool* instance();

    WorkerPool() = default;
    // Stops every worker in creation order.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Creates and starts, in this order: "Main Thread" (no thread of its own;
    // also the only streaming worker when count is 1), "Streaming 1" to
    // "Streaming <count-1>", "IO Thread", "SnoopClient". `count` is clamped to
    // [kMinWorkerCount, kMaxWorkerCount]. The threaded ones keep off the
    // core the main thread runs on. Once, on the main thread.
    void createWorkers(int32_t count);

    // The next worker of the role, round robin: with three workers the
    // second, third, first, second...
    BackgroundWorker& pickWorker(WorkerRole role);
    const std::vector<BackgroundWorker*>& getWorkers(WorkerRole role) const;
    // Every worker, in creation order.
    const std::vector<std::unique_ptr<BackgroundWorker>>& getAllWorkers() const { return workers; }
    BackgroundWorker& getMainThreadWorker() const;
    // The core the main thread ran on when the workers were made, which the
    // threaded ones keep off where the process may use at least
    // kMinCoresToLeaveOne cores; -1 where that cannot be told.
    int32_t getMainThreadCore() const { return mainThreadCore; }

    // Once per frame on the main thread: runs the finished completions of
    // every worker and the main-thread worker's tasks within the budget of
    // the current mode. The sweep ends once every worker has been found idle
    // once, or when the budget is spent (the rest waits for the next frame).
    void processMainThread();

    BudgetMode getBudgetMode() const { return budgetMode; }
    void setBudgetMode(BudgetMode mode) { budgetMode = mode; }

    // Records the calling thread as the one that runs `worker`'s tasks.
    void registerWorkerThread(BackgroundWorker& worker);
    // The worker whose tasks the thread runs, or null.
    BackgroundWorker* getWorkerForThread(int32_t threadId) const;

private:
    void _sweep(double budgetS);

    struct Role {
        int32_t counter = 0; // index of the last pick
        std::vector<BackgroundWorker*> workers;
    };
    std::array<Role, 4> roles;
    int32_t sweepIndex = 0;
    int32_t mainThreadCore = -1;
    BudgetMode budgetMode = BudgetMode::Unlimited;

    mutable std::mutex threadMapMutex;
    std::unordered_map<int32_t, BackgroundWorker*> threadMap; // guarded by threadMapMutex

    std::vector<std::unique_ptr<BackgroundWorker>> workers;
};
