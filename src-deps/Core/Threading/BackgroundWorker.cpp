/*
 * Runs queued jobs on a thread of its own or on the thread that called start, and leaves their
 * completions to whichever thread drains them. A task enters through local or incoming, depending
 * on who queues it; a threaded worker sorts it into heap by priority, the main-thread worker takes
 * local front to back. A job that returns false is queued again. Other threads send pause and stop
 * to a running threaded worker as tasks, because an idle thread sleeps on wake and does not watch
 * the state.
 */
#include "Core/Threading/BackgroundWorker.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Debug/ThreadName.h"
#include "Core/Threading/ThreadId.h"
#include "Core/Threading/ThreadPriority.h"
#include "Core/Threading/WorkerPool.h"

#include <memory>
#include <utility>

namespace {

// How often a waiting caller looks at the state again should a change slip
// past its wake-up; every change also wakes the waiters at once.
constexpr std::chrono::milliseconds kStatePollInterval{15};
// How long a paused thread waits before it looks at its state again.
constexpr std::chrono::seconds kPausedCheckInterval{1};

} // namespace

BackgroundWorker::BackgroundWorker(std::string name, bool threaded, WorkerPool* pool)
    : threaded(threaded), name(std::move(name)), pool(pool) {}

BackgroundWorker::~BackgroundWorker() {
    stop();
}

void BackgroundWorker::start() {
    if (started) {
        return;
    }
    started = true;
    // Whatever was queued before the start is dropped here. The state turns to Running before the
    // thread exists, since a thread that found Stopped would leave its loop at once.
    _resetQueues();
    state.store(Running);
    if (threaded) {
        thread = std::thread([this] { _threadBody(); });
        return;
    }
    setThreadName(name);
    threadId.store(getCurrentThreadId());
    if (pool != nullptr) {
        pool->registerWorkerThread(*this);
    }
}

bool BackgroundWorker::isOwnTaskThread() const {
    const int32_t id = threadId.load();
    // The id is 0 until the task thread has stored it; up to then every caller counts as a foreign
    // thread and its tasks go through incoming.
    return id != 0 && id == getCurrentThreadId();
}

void BackgroundWorker::queue(BackgroundTask::Job job, BackgroundTask::Completion completion,
                             int32_t priority) {
    queue(BackgroundTask(std::move(job), std::move(completion), priority));
}

void BackgroundWorker::queue(BackgroundTask task) {
    if (isOwnTaskThread()) {
        local.push_back(std::move(task));
    } else {
        _enqueueIncoming(std::move(task));
    }
    // Every queued task adds one to the count, so a later wait may return with nothing to do; the
    // loop then fetches again.
    if (threaded) {
        wake.notify();
    }
}

void BackgroundWorker::_enqueueIncoming(BackgroundTask task) {
    std::lock_guard lock(incomingMutex);
    incoming.enqueue(std::move(task));
}

bool BackgroundWorker::runNextCompletion() {
    if (completions.sizeApprox() == 0) {
        return false;
    }
    BackgroundTask::Completion completion;
    {
        std::lock_guard lock(completionsMutex);
        if (!completions.tryDequeue(completion)) {
            return false;
        }
    }
    // Runs after the lock is released: a completion that calls sync or runNextCompletion would
    // otherwise lock the same mutex twice.
    completion();
    return true;
}

bool BackgroundWorker::processNextTask() {
    return _processNextTask(true);
}

bool BackgroundWorker::_processNextTask(bool mayWait) {
    // The task lives here while it runs, so a job that syncs its own worker
    // cannot fetch itself again.
    BackgroundTask task;
    if (!_fetchTask(task, mayWait)) {
        return false;
    }
    _runTask(std::move(task));
    return true;
}

void BackgroundWorker::_runTask(BackgroundTask task) {
    if (task.job()) {
        if (task.completion) {
            completions.enqueue(std::move(task.completion));
        }
    } else {
        _putBack(std::move(task));
    }
}

bool BackgroundWorker::_fetchTask(BackgroundTask& out, bool mayWait) {
    if (!threaded) {
        // Tasks from other threads join the end of the line; then oldest first.
        BackgroundTask arrived;
        while (incoming.tryDequeue(arrived)) {
            local.push_back(std::move(arrived));
        }
        while (!local.empty()) {
            out = std::move(local.front());
            local.pop_front();
            if (out.job) {
                return true;
            }
        }
        return false;
    }

    // Empties incoming, then local, into heap, so the choice below sees both. A task without a job
    // ends this pass; what lies behind it waits for the next fetch.
    for (;;) {
        BackgroundTask next;
        if (!incoming.tryDequeue(next)) {
            if (local.empty()) {
                break;
            }
            next = std::move(local.front());
            local.pop_front();
        }
        if (!next.job) {
            break;
        }
        _heapPush(std::move(next));
    }
    if (heap.empty()) {
        // Returns false even after a wake-up, so that the thread's loop looks at the state before
        // it fetches again.
        if (mayWait) {
            wake.wait();
        }
        return false;
    }
    out = _heapPop();
    return true;
}

// Moves larger parents down until the new task fits. Pushing priority 1 into 2, 5, 3 starts at
// slot 3, moves 5 and then 2 down, and leaves 1, 2, 3, 5.
void BackgroundWorker::_heapPush(BackgroundTask task) {
    size_t hole = heap.size();
    heap.push_back(std::move(task));
    BackgroundTask rising = std::move(heap[hole]);
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(rising.priority < heap[parent].priority)) {
            break;
        }
        heap[hole] = std::move(heap[parent]);
        hole = parent;
    }
    heap[hole] = std::move(rising);
}

// The heap must not be empty. From priorities 1, 4, 2, 9 it takes 1 and lifts out 9; 2 moves up to
// slot 0, 9 lands in slot 2, leaving 2, 4, 9.
BackgroundTask BackgroundWorker::_heapPop() {
    BackgroundTask top = std::move(heap.front());
    BackgroundTask last = std::move(heap.back());
    heap.pop_back();
    const size_t count = heap.size();
    if (count == 0) {
        return top;
    }
    // Move the hole down to a leaf along the smaller child (the right one on
    // a tie), then let the last task rise from there.
    size_t hole = 0;
    for (;;) {
        const size_t left = 2 * hole + 1;
        if (left >= count) {
            break;
        }
        const size_t right = left + 1;
        const size_t child = (right < count && heap[right].priority <= heap[left].priority) ? right : left;
        heap[hole] = std::move(heap[child]);
        hole = child;
    }
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(last.priority < heap[parent].priority)) {
            break;
        }
        heap[hole] = std::move(heap[parent]);
        hole = parent;
    }
    heap[hole] = std::move(last);
    return top;
}

// In the main-thread worker the task goes behind those already in local; in a threaded one the
// next fetch sorts it in by its unchanged priority.
void BackgroundWorker::_putBack(BackgroundTask task) {
    if (isOwnTaskThread()) {
        local.push_back(std::move(task));
    } else {
        _enqueueIncoming(std::move(task));
    }
    if (threaded) {
        wake.notify();
    }
}

void BackgroundWorker::sync() {
    const int32_t current = state.load();
    if (current != Running) {
        // A paused or stopped worker would never run the marker.
        return;
    }
    if (isOwnTaskThread()) {
        _syncInline();
        return;
    }
    for (;;) {
        // Shared with the marker: if the wait gives up, the marker may still
        // run later.
        auto marker = std::make_shared<Semaphore>();
        // The marker sorts behind every task of smaller priority. On a threaded worker a job to be
        // run again is back in heap before the next choice, so the marker waits for it too.
        queue(
            [marker] {
                marker->notify();
                return true;
            },
            {}, BackgroundTask::kClearedPriority);
        if (!_waitForMarker(*marker)) {
            return;
        }
        const int32_t after = state.load();
        if (after == PauseRequested || after == Paused) {
            return;
        }
        // A completion may have queued new tasks, so after one has run another marker is sent; a
        // pass without any ends the sync.
        if (!runNextCompletion()) {
            return;
        }
        while (runNextCompletion()) {
        }
    }
}

void BackgroundWorker::_syncInline() {
    // Tasks of kClearedPriority, the markers of other threads' syncs among
    // them, stay queued until the job that called this has returned: a marker
    // run now would report that job finished.
    std::vector<BackgroundTask> deferred;
    for (;;) {
        BackgroundTask task;
        // Must not wait for a wake-up: this thread is the one that runs the tasks, and the sync
        // has to return once nothing is left.
        while (state.load() == Running && _fetchTask(task, false)) {
            if (task.priority == BackgroundTask::kClearedPriority) {
                deferred.push_back(std::move(task));
            } else {
                _runTask(std::move(task));
            }
        }
        if (!runNextCompletion()) {
            break;
        }
        while (runNextCompletion()) {
        }
    }
    for (BackgroundTask& task : deferred) {
        local.push_back(std::move(task));
    }
}

bool BackgroundWorker::_waitForMarker(Semaphore& marker) {
    while (!marker.waitFor(kStatePollInterval)) {
        if (state.load() != Running) {
            return false;
        }
    }
    return true;
}

void BackgroundWorker::pause() {
    if (!threaded || isOwnTaskThread()) {
        return;
    }
    const int32_t current = state.load();
    if (current == Stopped || current == Paused) {
        return;
    }
    if (current == Running) {
        // Runs behind tasks of negative priority. It only requests the pause: the thread's loop
        // sets Paused after the task has returned, so whoever sees Paused knows that no job is
        // still running.
        queue(
            [this] {
                _changeState(Running, PauseRequested);
                return true;
            },
            {}, 0);
    }
    std::unique_lock lock(stateMutex);
    for (;;) {
        const int32_t now = state.load();
        if (now == Paused || now == Stopped) {
            return;
        }
        stateChanged.wait_for(lock, kStatePollInterval);
    }
}

void BackgroundWorker::resume() {
    if (!_changeState(Paused, Running)) {
        _changeState(PauseRequested, Running);
    }
}

void BackgroundWorker::clear() {
    if (isOwnTaskThread()) {
        _resetQueues();
        return;
    }
    if (!threaded) {
        KUBRIN_ASSERT(false, "the main-thread worker is cleared on its own thread");
        return;
    }
    // Once the thread is paused, this caller may empty its queues in its place. Afterwards the
    // worker runs, even if it was paused before the call; a stopped one stays stopped.
    pause();
    _resetQueues();
    _changeState(Paused, Running);
}

void BackgroundWorker::stop() {
    if (!threaded || !thread.joinable()) {
        return;
    }
    if (isOwnTaskThread()) {
        // The thread cannot join itself: it leaves its loop after this task
        // and the next stop from elsewhere (at the latest the destructor)
        // joins it.
        _forceState(Stopped);
        return;
    }
    if (!_changeState(Paused, Stopped) && !_changeState(PauseRequested, Stopped) && state.load() != Stopped) {
        queue(
            [this] {
                _forceState(Stopped);
                return true;
            },
            {}, 0);
        // Should the worker pause before the stop task runs, stop it there.
        std::unique_lock lock(stateMutex);
        for (;;) {
            const int32_t now = state.load();
            if (now == Stopped) {
                break;
            }
            if (now == Paused || now == PauseRequested) {
                // stateMutex is already held and is not recursive, so the state is set directly
                // instead of through _forceState.
                state.store(Stopped);
                stateChanged.notify_all();
                break;
            }
            stateChanged.wait_for(lock, kStatePollInterval);
        }
    }
    thread.join();
    _resetQueues();
}

// Destroys tasks and completions without running them. It takes from incoming as its consumer, so
// the task thread must be the caller, paused or not running.
void BackgroundWorker::_resetQueues() {
    local.clear();
    heap.clear();
    {
        std::lock_guard lock(completionsMutex);
        BackgroundTask::Completion dropped;
        while (completions.tryDequeue(dropped)) {
        }
    }
    BackgroundTask dropped;
    while (incoming.tryDequeue(dropped)) {
    }
    wake.reset();
}

void BackgroundWorker::_threadBody() {
    setThreadName(name);
    if (background) {
        lowerCurrentThreadPriority();
    }
    if (offCore >= 0) {
        (void)keepCurrentThreadOffCore(offCore);
    }
    threadId.store(getCurrentThreadId());
    if (pool != nullptr) {
        pool->registerWorkerThread(*this);
    }
    for (;;) {
        const int32_t current = state.load();
        if (current == Stopped) {
            return;
        }
        if (current == Running) {
            _processNextTask(true);
        } else if (current == PauseRequested) {
            _changeState(PauseRequested, Paused);
        } else {
            std::unique_lock lock(stateMutex);
            // The condition is checked under stateMutex, so a resume or stop that came after the
            // load above is noticed without sleeping first.
            stateChanged.wait_for(lock, kPausedCheckInterval, [this] { return state.load() != Paused; });
        }
    }
}

// Acts only if the state still is `from`, so a late pause cannot overwrite a stop. The lock keeps
// a change from falling between a waiter's check and its sleep, where the notification would be
// lost.
bool BackgroundWorker::_changeState(int32_t from, int32_t to) {
    std::lock_guard lock(stateMutex);
    if (!state.compare_exchange_strong(from, to)) {
        return false;
    }
    stateChanged.notify_all();
    return true;
}

void BackgroundWorker::_forceState(int32_t to) {
    std::lock_guard lock(stateMutex);
    state.store(to);
    stateChanged.notify_all();
}
