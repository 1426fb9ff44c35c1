#pragma once

#include "world/level/ChunkPos.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_set>

// Keeps decorations of overlapping neighbourhoods apart: while a chunk is
// decorated, the 3 x 3 chunks around it are claimed, so two chunks whose
// positions differ by at most 2 in both x and z are never decorated at once.
// A decorating generator claims its centre chunk with tryLock, gives up (and
// asks to run again later) when that fails, and releases the handle when done.
//
// With one decorating thread nothing can overlap, so on machines with two or
// fewer hardware threads the registry records nothing, unless the worker
// pool runs several streaming threads anyway (a worker count set above the
// hardware's).
//
// Threads: any; the set is guarded by the mutex.
class ChunkPostProcessLocks {
public:
    // The process-wide registry, made at first use from the machine's
    // hardware thread count.
    static ChunkPostProcessLocks& instance();

    explicit ChunkPostProcessLocks(uint32_t hardwareThreads);
    ChunkPostProcessLocks(const ChunkPostProcessLocks&) = delete;
    ChunkPostProcessLocks& operator=(const ChunkPostProcessLocks&) = delete;

    // Claims the nine chunks around pos and returns pos as the handle;
    // ChunkPos::INVALID when any of them is claimed already.
    ChunkPos tryLock(const ChunkPos& pos);
    // Gives back a handle of tryLock; nothing for ChunkPos::INVALID. The
    // process-wide registry then lets the chunk jobs waiting for these
    // chunks go back into their queue (ChunkJobQueue).
    void release(const ChunkPos& handle);
    // Any of the nine chunks around pos is claimed; false while the
    // registry records nothing.
    bool isClaimed(const ChunkPos& pos);
    // Waits until none of the nine chunks around pos is claimed, or for at
    // most `timeout`: a decoration that could not take its neighbourhood
    // runs again when it can, instead of at once. Returns at once when
    // nothing around pos is claimed.
    void waitUntilFree(const ChunkPos& pos, std::chrono::milliseconds timeout = kMaxWait);

    // Longer than a decoration takes; a claim held past it (a decorator
    // that never releases) costs retries, never a stuck worker.
    static constexpr std::chrono::milliseconds kMaxWait{100};

    // More than two hardware threads.
    const bool isActive;

private:
    bool _recording() const;
    // Any of the nine chunks around pos is claimed. Under the mutex.
    bool _anyClaimed(const ChunkPos& pos) const;

    std::mutex mutex;
    std::condition_variable released;     // notified when claims are given back
    std::unordered_set<ChunkPos> claimed; // guarded by mutex
};
