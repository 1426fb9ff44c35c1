/*
 * Spreads chunk jobs over the streaming workers. push wraps a job in an Entry, gives it to a
 * Ticket and posts the ticket's task to a worker; _runTicket then takes the first entry of the
 * ordered set, whichever ticket holds it, runs it and passes on its completion. Entries with a
 * claimed neighbourhood move to `aside` until onClaimsReleased brings them back. Methods change
 * state under the mutex, but collect tasks in Posts and hand them over after unlocking. Where both
 * mutexes are needed, this one is taken before that of ChunkPostProcessLocks.
 */
#include "world/level/chunk/ChunkJobQueue.h"

#include "Core/Threading/BackgroundWorker.h"
#include "Core/Threading/ThreadId.h"
#include "Core/Threading/WorkerPool.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

// Holds at most one job. A ticket in `queued` always holds one; the job may
// move to another ticket when a worker takes it out of turn.
struct ChunkJobQueue::Ticket {
    Ticket(ChunkJobQueue& owner, BackgroundWorker& worker) : owner(owner), worker(worker) {}
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    // Runs when the ticket's last shared_ptr goes, whether its task ran or was dropped. _forget
    // takes the mutex, so that last reference must not go while the mutex is held.
    ~Ticket() { owner._forget(*this); }

    ChunkJobQueue& owner;
    BackgroundWorker& worker;
    // Guarded by owner.mutex.
    std::unique_ptr<Entry> entry;
    // Set once _runTicket has taken the ticket off waitingTickets, so that _forget does not
    // subtract it a second time.
    bool started = false;
};

namespace {

// Decorations whose chunks lie a multiple of 3 apart on both axes never
// claim a chunk in common; among equal priorities the workers take such a
// set before the next, so that the ones running side by side rarely wait
// for each other. Jobs that claim nothing are of set 0.
int32_t _claimSet(const ChunkPos& pos) {
    if (pos == ChunkPos::INVALID) {
        return 0;
    }
    // Adding 3 keeps negative coordinates in 0 to 2: -1 % 3 is -1, which becomes 2. Chunk (4, -1)
    // thus gives 1 * 3 + 2, set 5 of 0 to 8.
    const auto third = [](int32_t v) { return ((v % 3) + 3) % 3; };
    return third(pos.x) * 3 + third(pos.z);
}

} // namespace

bool ChunkJobQueue::ByUrgency::operator()(const Ticket* a, const Ticket* b) const {
    const Entry& x = *a->entry;
    const Entry& y = *b->entry;
    if (x.job.priority != y.job.priority) {
        return x.job.priority < y.job.priority;
    }
    const int32_t xSet = _claimSet(x.job.neighbourhood);
    const int32_t ySet = _claimSet(y.job.neighbourhood);
    if (xSet != ySet) {
        return xSet < ySet;
    }
    // The order number is unique, so no two entries compare equal; std::set would refuse the
    // second of an equal pair.
    return x.order < y.order;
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
    auto entry = std::make_unique<Entry>();
    const int32_t priority = job.priority;
    entry->job = std::move(job);
    Posts posts;
    {
        std::lock_guard lock(mutex);
        if (closed) {
            // The job is kept until reopen instead of being destroyed on the pushing thread.
            droppedWhileClosed.push_back(std::move(entry));
            return false;
        }
        BackgroundWorker* worker = _workerForTicket(true);
        if (worker == nullptr) {
            return false;
        }
        entry->order = nextOrder++;
        _queueTicket(*worker, std::move(entry), priority, posts);
    }
    _post(posts);
    return true;
}

void ChunkJobQueue::dropWaiting() {
    std::vector<std::unique_ptr<Entry>> dropped;
    {
        std::lock_guard lock(mutex);
        // Swapped into a local of the outer scope, so the jobs are destroyed after the mutex is
        // given back.
        dropped.swap(aside);
    }
}

void ChunkJobQueue::close() {
    std::vector<std::unique_ptr<Entry>> dropped;
    {
        std::lock_guard lock(mutex);
        closed = true;
        dropped.swap(aside);
        for (Ticket* ticket : queued) {
            // The tickets stay with their workers, now empty; one that still runs finds `queued`
            // empty and returns. Moving the entries out leaves the set without valid sort keys, so
            // it may only be cleared afterwards.
            dropped.push_back(std::move(ticket->entry));
        }
        queued.clear();
    }
}

void ChunkJobQueue::reopen() {
    std::vector<std::unique_ptr<Entry>> dropped;
    {
        std::lock_guard lock(mutex);
        closed = false;
        dropped.swap(droppedWhileClosed);
        dropped.insert(dropped.end(), std::make_move_iterator(aside.begin()),
                       std::make_move_iterator(aside.end()));
        aside.clear();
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

void ChunkJobQueue::onClaimsReleased(const ChunkPos& released) {
    Posts posts;
    {
        std::lock_guard lock(mutex);
        _requeueFreed(released, posts);
    }
    _post(posts);
}

void ChunkJobQueue::_requeueFreed(const ChunkPos& released, Posts& posts) {
    if (closed || aside.empty()) {
        return;
    }
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    // The first goes to this thread's worker, which is finishing; the others
    // to the workers with the fewest tickets.
    bool first = true;
    for (auto it = aside.begin(); it != aside.end();) {
        // Only a neighbourhood that overlapped the one given back can be free
        // now.
        const ChunkPos& pos = (*it)->job.neighbourhood;
        // Neighbourhoods reach one chunk each way, so centres up to 2 apart can share one: (0, 0)
        // and (2, 2) share (1, 1), while 3 apart share none. The 64-bit difference cannot
        // overflow.
        const bool overlapped = std::abs(static_cast<int64_t>(pos.x) - released.x) <= 2 &&
                                std::abs(static_cast<int64_t>(pos.z) - released.z) <= 2;
        if (!overlapped || locks.isClaimed(pos)) {
            ++it;
            continue;
        }
        BackgroundWorker* worker = _workerForTicket(first);
        if (worker == nullptr) {
            return;
        }
        first = false;
        std::unique_ptr<Entry> entry = std::move(*it);
        // The entry keeps its old order number, so it goes ahead of jobs of the same priority and
        // set that were pushed later. Several freed entries may overlap each other; _runTicket
        // checks the claims again.
        it = aside.erase(it);
        const int32_t priority = entry->job.priority;
        _queueTicket(*worker, std::move(entry), priority, posts);
    }
}

BackgroundWorker* ChunkJobQueue::_workerForTicket(bool preferOwn) {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        return nullptr;
    }
    const std::vector<BackgroundWorker*>& streaming = pool->getWorkers(WorkerRole::Streaming);
    if (streaming.empty()) {
        return nullptr;
    }
    if (preferOwn) {
        BackgroundWorker* own = pool->getWorkerForThread(getCurrentThreadId());
        if (own != nullptr && std::find(streaming.begin(), streaming.end(), own) != streaming.end()) {
            return own;
        }
    }
    // The fewest tickets waiting, in turn among equals.
    const size_t count = streaming.size();
    // With 3 workers and nextWorker at 4, the search visits 1, 2, 0. The strict comparison below
    // keeps the first of equals, so the moving start shares ties out.
    const size_t start = nextWorker++ % count;
    BackgroundWorker* best = nullptr;
    int32_t fewest = INT32_MAX;
    for (size_t i = 0; i < count; ++i) {
        BackgroundWorker* worker = streaming[(start + i) % count];
        const auto it = waitingTickets.find(worker);
        const int32_t tickets = it == waitingTickets.end() ? 0 : it->second;
        if (tickets < fewest) {
            fewest = tickets;
            best = worker;
        }
    }
    return best;
}

void ChunkJobQueue::_queueTicket(BackgroundWorker& worker, std::unique_ptr<Entry> entry, int32_t priority,
                                 Posts& posts) {
    auto ticket = std::make_shared<Ticket>(*this, worker);
    // Counted before the task is posted, so that further tickets of the same batch already see
    // this worker as busier.
    ++waitingTickets[&worker];
    if (entry != nullptr) {
        entry->queuedOn = &worker;
        ticket->entry = std::move(entry);
        queued.insert(ticket.get());
    }
    // The completion of the job the ticket ran, handed to the main thread.
    auto completion = std::make_shared<BackgroundTask::Completion>();
    BackgroundWorker* on = &worker;
    posts.push_back({on, BackgroundTask(
                             [this, ticket, on, completion] {
                                 _runTicket(*ticket, *on, *completion);
                                 // True even when the job was refused: its next run comes through
                                 // a new ticket, not through this task.
                                 return true;
                             },
                             [completion] {
                                 // Empty when the ticket found no job, its job was refused or the
                                 // queue was closed meanwhile.
                                 if (*completion) {
                                     (*completion)();
                                 }
                             },
                             priority)});
}

void ChunkJobQueue::_post(Posts& posts) {
    for (Post& post : posts) {
        post.worker->queue(std::move(post.task));
    }
    posts.clear();
}

void ChunkJobQueue::_runTicket(Ticket& ticket, BackgroundWorker& worker,
                               BackgroundTask::Completion& completion) {
    std::unique_ptr<Entry> taken;
    {
        std::lock_guard lock(mutex);
        ticket.started = true;
        --waitingTickets[&worker];
        ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
        // Passes over claimed decorations, setting each aside, until a job can start or none is
        // left. This may empty the ticket's own entry too.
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
                // Erased before its entry is moved, because the set's comparison reads the entry.
                // For example, if this ticket holds a job of priority 5 and another holds one of
                // priority 1, this worker runs the 1 and the other ticket receives the 5.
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
    // Run without the mutex: a decoration that releases its claim here comes back through
    // onClaimsReleased, which locks it.
    const bool done = taken->job.run();
    Posts posts;
    {
        std::lock_guard lock(mutex);
        if (closed) {
            droppedWhileClosed.push_back(std::move(taken));
            return;
        }
        if (done) {
            ++tally.run;
            if (taken->queuedOn != &worker) {
                ++tally.stolen;
            }
            completion = std::move(taken->job.completion);
        } else {
            ++tally.refused;
            _setAsideOrRequeue(std::move(taken), worker, posts);
        }
        // Jobs are left: this worker, free now, takes the next one.
        if (!queued.empty()) {
            // A ticket without a job of its own; it takes whatever is most urgent when it runs,
            // and the priority read here only places its task.
            _queueTicket(worker, nullptr, (*queued.begin())->entry->job.priority, posts);
        }
    }
    _post(posts);
}

void ChunkJobQueue::_setAsideOrRequeue(std::unique_ptr<Entry> entry, BackgroundWorker& worker, Posts& posts) {
    // Checked under the mutex so that no wake-up is lost: release erases the claim first and then
    // needs this mutex to look through `aside`, so an entry put there now is still found.
    if (entry->job.neighbourhood != ChunkPos::INVALID &&
        ChunkPostProcessLocks::instance().isClaimed(entry->job.neighbourhood)) {
        ++tally.waited;
        aside.push_back(std::move(entry));
        return;
    }
    entry->order = nextOrder++;
    const int32_t priority = entry->job.priority;
    _queueTicket(worker, std::move(entry), priority, posts);
}

void ChunkJobQueue::_forget(Ticket& ticket) {
    std::unique_ptr<Entry> dropped;
    std::lock_guard lock(mutex);
    if (!ticket.started) {
        --waitingTickets[&ticket.worker];
    }
    if (ticket.entry != nullptr) {
        // The lookup compares entries, so the ticket must leave the set while it still holds its
        // own.
        queued.erase(&ticket);
        dropped = std::move(ticket.entry);
    }
    // `dropped` goes after the mutex (declared first, destroyed last).
}
