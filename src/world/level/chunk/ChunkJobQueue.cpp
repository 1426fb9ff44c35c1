#include "world/level/chunk/ChunkJobQueue.h"

#include "Core/Threading/BackgroundWorker.h"
#include "Core/Threading/ThreadId.h"
#include "Core/Threading/WorkerPool.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"

#include <algorithm>
#include <utility>

// Holds at most one job. A ticket in `queued` always holds one; the job may
// move to another ticket when a worker takes it out of turn.
struct ChunkJobQueue::Ticket {
    explicit Ticket(ChunkJobQueue& owner) : owner(owner) {}
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { owner._forget(*this); }

    ChunkJobQueue& owner;
    std::unique_ptr<Entry> entry; // guarded by owner.mutex
};

bool ChunkJobQueue::ByUrgency::operator()(const Ticket* a, const Ticket* b) const {
    if (a->entry->job.priority != b->entry->job.priority) {
        return a->entry->job.priority < b->entry->job.priority;
    }
    return a->entry->order < b->entry->order;
}

ChunkJobQueue& ChunkJobQueue::instance() {
    // Never destroyed: tickets may still be dropped by workers torn down at
    // exit.
    static ChunkJobQueue* const queue = new ChunkJobQueue();
    return *queue;
}

ChunkJobQueue::ChunkJobQueue() = default;

ChunkJobQueue::~ChunkJobQueue() = default;

bool ChunkJobQueue::push(Job job) {
    BackgroundWorker* worker = _workerForTicket();
    if (worker == nullptr) {
        return false;
    }
    auto entry = std::make_unique<Entry>();
    const int32_t priority = job.priority;
    entry->job = std::move(job);
    std::lock_guard lock(mutex);
    entry->order = nextOrder++;
    _queueTicket(*worker, std::move(entry), priority);
    return true;
}

void ChunkJobQueue::dropWaiting() {
    std::vector<std::unique_ptr<Entry>> dropped;
    {
        std::lock_guard lock(mutex);
        dropped.swap(aside);
    }
}

size_t ChunkJobQueue::queuedCount() {
    std::lock_guard lock(mutex);
    return queued.size();
}

size_t ChunkJobQueue::waitingCount() {
    std::lock_guard lock(mutex);
    return aside.size();
}

ChunkJobQueue::Counters ChunkJobQueue::counters() {
    std::lock_guard lock(mutex);
    return tally;
}

void ChunkJobQueue::resetCounters() {
    std::lock_guard lock(mutex);
    tally = Counters();
}

void ChunkJobQueue::onClaimsReleased() {
    BackgroundWorker* worker = nullptr;
    std::lock_guard lock(mutex);
    if (aside.empty()) {
        return;
    }
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    for (auto it = aside.begin(); it != aside.end();) {
        if (locks.isClaimed((*it)->job.neighbourhood)) {
            ++it;
            continue;
        }
        if (worker == nullptr) {
            worker = _workerForTicket();
            if (worker == nullptr) {
                return;
            }
        }
        std::unique_ptr<Entry> entry = std::move(*it);
        it = aside.erase(it);
        const int32_t priority = entry->job.priority;
        _queueTicket(*worker, std::move(entry), priority);
    }
}

BackgroundWorker* ChunkJobQueue::_workerForTicket() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        return nullptr;
    }
    const std::vector<BackgroundWorker*>& streaming = pool->getWorkers(WorkerRole::Streaming);
    if (streaming.empty()) {
        return nullptr;
    }
    BackgroundWorker* own = pool->getWorkerForThread(getCurrentThreadId());
    if (own != nullptr && std::find(streaming.begin(), streaming.end(), own) != streaming.end()) {
        return own;
    }
    const uint32_t turn = nextWorker.fetch_add(1, std::memory_order_relaxed);
    return streaming[turn % streaming.size()];
}

void ChunkJobQueue::_queueTicket(BackgroundWorker& worker, std::unique_ptr<Entry> entry, int32_t priority) {
    auto ticket = std::make_shared<Ticket>(*this);
    if (entry != nullptr) {
        entry->queuedOn = &worker;
        ticket->entry = std::move(entry);
        queued.insert(ticket.get());
    }
    // The completion of the job the ticket ran, handed to the main thread.
    auto completion = std::make_shared<BackgroundTask::Completion>();
    BackgroundWorker* on = &worker;
    worker.queue(
        [this, ticket, on, completion] {
            _runTicket(*ticket, *on, *completion);
            return true;
        },
        [completion] {
            if (*completion) {
                (*completion)();
            }
        },
        priority);
}

void ChunkJobQueue::_runTicket(Ticket& ticket, BackgroundWorker& worker,
                               BackgroundTask::Completion& completion) {
    std::unique_ptr<Entry> taken;
    {
        std::lock_guard lock(mutex);
        ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
        while (!queued.empty() && taken == nullptr) {
            Ticket* best = *queued.begin();
            queued.erase(queued.begin());
            std::unique_ptr<Entry> entry = std::move(best->entry);
            if (entry->job.neighbourhood != ChunkPos::INVALID && locks.isClaimed(entry->job.neighbourhood)) {
                ++tally.waited;
                aside.push_back(std::move(entry));
                continue;
            }
            // Out of turn: this ticket's own job takes the other's place.
            if (best != &ticket && ticket.entry != nullptr) {
                queued.erase(&ticket);
                best->entry = std::move(ticket.entry);
                queued.insert(best);
            }
            taken = std::move(entry);
        }
    }
    if (taken == nullptr) {
        return;
    }
    const bool done = taken->job.run();
    std::lock_guard lock(mutex);
    if (done) {
        ++tally.run;
        if (taken->queuedOn != &worker) {
            ++tally.stolen;
        }
        completion = std::move(taken->job.completion);
    } else {
        ++tally.refused;
        _setAsideOrRequeue(std::move(taken), worker);
    }
    // Jobs are left: this worker, free now, takes the next one.
    if (!queued.empty()) {
        _queueTicket(worker, nullptr, (*queued.begin())->entry->job.priority);
    }
}

void ChunkJobQueue::_setAsideOrRequeue(std::unique_ptr<Entry> entry, BackgroundWorker& worker) {
    if (entry->job.neighbourhood != ChunkPos::INVALID &&
        ChunkPostProcessLocks::instance().isClaimed(entry->job.neighbourhood)) {
        ++tally.waited;
        aside.push_back(std::move(entry));
        return;
    }
    entry->order = nextOrder++;
    const int32_t priority = entry->job.priority;
    _queueTicket(worker, std::move(entry), priority);
}

void ChunkJobQueue::_forget(Ticket& ticket) {
    std::unique_ptr<Entry> dropped;
    std::lock_guard lock(mutex);
    if (ticket.entry != nullptr) {
        queued.erase(&ticket);
        dropped = std::move(ticket.entry);
    }
    // `dropped` goes after the mutex (declared first, destroyed last).
}
