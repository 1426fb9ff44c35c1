#pragma once

#include "Core/Threading/BackgroundTask.h"
#include "world/level/ChunkPos.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

class BackgroundWorker;

// The streaming workers' chunk jobs (loads and decorations), shared by the
// workers: each job queued puts one ticket on the streaming worker with the
// fewest tickets waiting (in turn among equals), and a worker that comes to a ticket runs the most urgent job
// queued anywhere, smallest priority first and, among equal priorities, the oldest (decorations go by sets of
// chunks 3 apart on both axes first, whose neighbourhoods never meet, sets in a fixed order). So a worker
// takes jobs queued for another that is still busy, and one that finished a job while others are queued keeps
// taking them.
//
// A decoration whose neighbourhood is claimed (ChunkPostProcessLocks) is
// not started: it waits aside, and goes back into the queue when a claim
// around it is given back. One refused all the same (a claim taken meanwhile)
// waits the same way, or, when nothing around it is claimed any more, goes
// back behind the jobs of its priority.
//
// Every queued job belongs to exactly one ticket, or waits aside, or runs:
// clearing or stopping a worker drops its tickets and the jobs they hold,
// on the thread that clears, as with any task of the worker. A job's
// completion runs on the main thread after the job, through the ticket that
// ran it.
//
// Threads: push from any thread (on a streaming worker's thread the ticket
// goes to that worker); everything is guarded by one mutex.
class ChunkJobQueue {
public:
    struct Job {
        // True when done; false to run again later (a decoration refused).
        BackgroundTask::Job run;
        BackgroundTask::Completion completion;
        int32_t priority = 0;
        // The decorated chunk, whose 3 x 3 neighbourhood must be free;
        // ChunkPos::INVALID for a job that claims none.
        ChunkPos neighbourhood = ChunkPos::INVALID;
    };

    struct Counters {
        int64_t run = 0;     // jobs that reported done
        int64_t stolen = 0;  // of those, run on a worker other than the one first given their ticket
        int64_t refused = 0; // runs that asked to run again
        int64_t waited = 0;  // times a decoration waited aside for its neighbourhood
    };

    // The process-wide queue; lives until the process ends.
    static ChunkJobQueue& instance();

    ChunkJobQueue();
    ~ChunkJobQueue();
    ChunkJobQueue(const ChunkJobQueue&) = delete;
    ChunkJobQueue& operator=(const ChunkJobQueue&) = delete;

    // Queues a job for the streaming workers of the process-wide pool; false
    // (nothing queued) without a pool.
    bool push(Job job);
    // Drops the jobs waiting aside for their neighbourhood; the queued ones
    // go with their workers' tickets. Main thread, after the streaming
    // workers are cleared.
    void dropWaiting();
    // A level being torn down closes the queue before it clears the
    // streaming workers: every queued and waiting job is dropped, and until
    // `reopen` nothing is queued, taken or requeued, so no job moves onto a
    // worker that was already cleared and no completion of a finished job is
    // handed on. `reopen` (main thread, after the workers are cleared)
    // destroys what was dropped meanwhile.
    void close();
    void reopen();

    // The jobs queued and not yet taken, and those waiting aside.
    size_t queuedCount();
    size_t waitingCount();
    Counters counters();
    void resetCounters();

    // Called by the neighbourhood locks after the claims around `released`
    // are given back: the decorations waiting aside whose neighbourhood is
    // free now go back in.
    void onClaimsReleased(const ChunkPos& released);

private:
    struct Entry {
        Job job;
        uint64_t order = 0;
        BackgroundWorker* queuedOn = nullptr;
    };
    struct Ticket;
    struct ByUrgency {
        bool operator()(const Ticket* a, const Ticket* b) const;
    };

    // The ticket's run on `worker`: takes the most urgent job, runs it and
    // hands its completion to `completion`.
    void _runTicket(Ticket& ticket, BackgroundWorker& worker, BackgroundTask::Completion& completion);
    // A ticket's task for its worker, handed over once the mutex is given
    // back: a worker woken under the mutex would at once wait for it.
    struct Post {
        BackgroundWorker* worker = nullptr;
        BackgroundTask task;
    };
    using Posts = std::vector<Post>;
    // Puts `entry` (may be empty) into a new ticket on `worker`, whose task
    // joins `posts`. Under the mutex.
    void _queueTicket(BackgroundWorker& worker, std::unique_ptr<Entry> entry, int32_t priority, Posts& posts);
    // Hands the tasks to their workers. Not under the mutex: a task dropped
    // here ends its ticket, which takes the mutex.
    static void _post(Posts& posts);
    // The waiting decorations that the release of `released` freed go back
    // into the queue. Under the mutex.
    void _requeueFreed(const ChunkPos& released, Posts& posts);
    // The worker for a new ticket: with preferOwn the calling thread's when
    // it is a streaming worker; else the one with the fewest tickets waiting,
    // in turn among equals. Null without a pool. Under the mutex.
    BackgroundWorker* _workerForTicket(bool preferOwn);
    // A job that cannot start: aside while its neighbourhood is claimed,
    // else back into the queue behind its priority. Under the mutex.
    void _setAsideOrRequeue(std::unique_ptr<Entry> entry, BackgroundWorker& worker, Posts& posts);
    void _forget(Ticket& ticket);

    std::mutex mutex;
    std::set<Ticket*, ByUrgency> queued;       // tickets holding a job, most urgent first
    std::vector<std::unique_ptr<Entry>> aside; // decorations waiting for their neighbourhood
    bool closed = false;
    std::vector<std::unique_ptr<Entry>> droppedWhileClosed; // destroyed by reopen
    uint64_t nextOrder = 0;
    uint32_t nextWorker = 0;
    std::unordered_map<BackgroundWorker*, int32_t> waitingTickets; // queued tickets not yet run, per worker
    Counters tally;
};
