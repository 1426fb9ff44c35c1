#pragma once

#include "Core/Threading/BackgroundTask.h"
#include "Core/Threading/Semaphore.h"
#include "Core/Threading/SpscQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class WorkerPool;

// One named queue of BackgroundTasks. A threaded worker runs its tasks on a
// thread of its own, smallest priority first; the main-thread worker has no
// thread and runs its tasks in order of queueing when the frame asks
// (WorkerPool::processMainThread). Finished jobs hand their completions to
// whichever thread drains them: the main thread's sweep, or `sync`.
//
// Threads: `queue`, `sync`, `pause`, `resume`, `clear` and `stop` may be
// called from any thread; `processNextTask` only on the worker's own task
// thread (its thread, or for the main-thread worker the thread that started
// it). Tasks queued from the own task thread skip the inter-thread queue.
class BackgroundWorker {
public:
    enum State : int32_t {
        Stopped = 0,        // the thread leaves its loop; no more work is taken
        Running = 1,        // the thread runs tasks
        PauseRequested = 2, // set by the pause task; the thread turns it into Paused
        Paused = 3,         // the thread waits for resume or stop
    };

    // A worker that registers its task thread with `pool` when it starts
    // (none for a worker outside any pool).
    BackgroundWorker(std::string name, bool threaded, WorkerPool* pool = nullptr);
    // Stops the worker first: a thread is always joined.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Sets the state to running and starts the thread; a worker without a
    // thread adopts the calling thread instead (naming it and registering it
    // with the pool). Once, right after construction.
    void start();
    // The thread of a threaded worker started after this runs below the
    // frame (lowerCurrentThreadPriority).
    void setBackground() { background = true; }
    // The thread of a threaded worker started after this keeps off `core`
    // (keepCurrentThreadOffCore), which is left to the frame.
    void keepOffCore(int32_t core) { offCore = core; }

    void queue(BackgroundTask::Job job, BackgroundTask::Completion completion, int32_t priority);
    void queue(BackgroundTask task);

    // Takes one finished completion and runs it on the calling thread; false
    // when there was none.
    bool runNextCompletion();
    // Fetches and runs one task; false when there was nothing to run. On a
    // threaded worker with nothing queued it first waits for one wake-up.
    // Own task thread only.
    bool processNextTask();

    // Returns once every task of a priority below kClearedPriority queued
    // before the call has finished (re-runs included), running the finished
    // completions on the calling thread, and repeats until a pass runs no
    // completion. Called on the worker's own task thread it runs the queued
    // tasks inline, since nothing else would. Returns at once when the worker
    // is paused, being paused or stopped.
    void sync();
    // Returns once the worker's thread takes no more tasks. At once for the
    // main-thread worker (its tasks only run when the frame runs them), for a
    // stopped worker, and on the worker's own thread.
    void pause();
    // A paused worker runs again.
    void resume();
    // Drops every queued task and completion. The main-thread worker is
    // cleared on its own thread.
    void clear();
    // Ends the worker's thread and drops what is left. Tasks of negative
    // priority queued before still run; those of priority 0 may or may not.
    // A stopped worker is not started again.
    void stop();

    const std::string& getName() const { return name; }
    bool isThreaded() const { return threaded; }
    // The kernel id of the thread that runs the tasks; 0 until it started.
    int32_t getThreadId() const { return threadId.load(); }
    State getState() const { return static_cast<State>(state.load()); }
    // True on the thread that runs this worker's tasks.
    bool isOwnTaskThread() const;

private:
    bool _processNextTask(bool mayWait);
    bool _fetchTask(BackgroundTask& out, bool mayWait);
    void _runTask(BackgroundTask task);
    void _heapPush(BackgroundTask task);
    BackgroundTask _heapPop();
    void _putBack(BackgroundTask task);
    void _enqueueIncoming(BackgroundTask task);
    void _resetQueues();
    void _syncInline();
    bool _waitForMarker(Semaphore& marker);
    void _threadBody();
    bool _changeState(int32_t from, int32_t to);
    void _forceState(int32_t to);

    const bool threaded;
    const std::string name;
    WorkerPool* const pool;
    std::thread thread;
    bool started = false;    // touched only by the thread that starts the worker
    bool background = false; // set before start
    int32_t offCore = -1;    // set before start; -1: any core
    std::atomic<int32_t> threadId{0};
    std::atomic<int32_t> state{Stopped};

    // Wakes an idle threaded worker when a task arrives.
    Semaphore wake;
    // Serialises state changes with the waits on them (a paused thread, a
    // caller of pause); the state itself is atomic.
    std::mutex stateMutex;
    std::condition_variable stateChanged;

    // Tasks from threads other than the own task thread, taken out only by
    // the own task thread. The queue takes one producer at a time, so
    // producers take incomingMutex around their enqueue.
    SpscQueue<BackgroundTask> incoming;
    std::mutex incomingMutex;
    // Finished completions, put in by the thread that runs the jobs. Takers
    // hold completionsMutex while taking one (the main thread's sweep and a
    // sync on another thread may both take), never while running it.
    SpscQueue<BackgroundTask::Completion> completions;
    std::mutex completionsMutex;

    // Own task thread only (or while that thread is paused or gone).
    std::deque<BackgroundTask> local;
    std::vector<BackgroundTask> heap; // binary min-heap on priority
};
