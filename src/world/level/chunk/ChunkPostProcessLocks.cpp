/*
 * Records the claimed chunks in one set, nine for each handle. tryLock either claims all nine or
 * nothing, and release erases them, wakes the threads in waitUntilFree and tells the job queue.
 * Each public call first asks _recording; when that is false, claims succeed without being stored.
 */
#include "world/level/chunk/ChunkPostProcessLocks.h"

#include "Core/Threading/WorkerPool.h"
#include "world/level/chunk/ChunkJobQueue.h"

#include <thread>

ChunkPostProcessLocks& ChunkPostProcessLocks::instance() {
    static ChunkPostProcessLocks locks(std::thread::hardware_concurrency());
    return locks;
}

ChunkPostProcessLocks::ChunkPostProcessLocks(uint32_t hardwareThreads) : isActive(hardwareThreads > 2) {}

bool ChunkPostProcessLocks::_recording() const {
    if (isActive) {
        return true;
    }
    // The streaming role's list is fixed once the pool is made, before any
    // job can run.
    const WorkerPool* pool = WorkerPool::instance();
    return pool != nullptr && pool->getWorkers(WorkerRole::Streaming).size() > 1;
}

ChunkPos ChunkPostProcessLocks::tryLock(const ChunkPos& pos) {
    if (!_recording()) {
        return pos;
    }
    std::lock_guard lock(mutex);
    // All nine are tested before the first is inserted, so a failed try leaves nothing to undo.
    if (_anyClaimed(pos)) {
        return ChunkPos::INVALID;
    }
    for (int32_t dz = -1; dz <= 1; ++dz) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            claimed.insert(ChunkPos(pos.x + dx, pos.z + dz));
        }
    }
    return pos;
}

void ChunkPostProcessLocks::release(const ChunkPos& handle) {
    if (handle == ChunkPos::INVALID || !_recording()) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        for (int32_t dz = -1; dz <= 1; ++dz) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                claimed.erase(ChunkPos(handle.x + dx, handle.z + dz));
            }
        }
    }
    released.notify_all();
    // Reached with the mutex given back: the job queue locks its own mutex and then calls
    // isClaimed, which locks this one. Registries other than the process-wide one leave the queue
    // alone.
    if (this == &instance()) {
        ChunkJobQueue::instance().onClaimsReleased(handle);
    }
}

bool ChunkPostProcessLocks::isClaimed(const ChunkPos& pos) {
    if (!_recording()) {
        return false;
    }
    std::lock_guard lock(mutex);
    return _anyClaimed(pos);
}

void ChunkPostProcessLocks::waitUntilFree(const ChunkPos& pos, std::chrono::milliseconds timeout) {
    if (!_recording()) {
        return;
    }
    std::unique_lock lock(mutex);
    // Claims nothing itself, so a tryLock afterwards can still fail if another thread gets there
    // first.
    released.wait_for(lock, timeout, [&] { return !_anyClaimed(pos); });
}

bool ChunkPostProcessLocks::_anyClaimed(const ChunkPos& pos) const {
    for (int32_t dz = -1; dz <= 1; ++dz) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (claimed.contains(ChunkPos(pos.x + dx, pos.z + dz))) {
                return true;
            }
        }
    }
    return false;
}
