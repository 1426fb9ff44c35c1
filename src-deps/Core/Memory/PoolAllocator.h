#pragma once

#include "Core/Debug/MemoryTracker.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

// Recycles fixed-size raw memory blocks for objects made and destroyed in
// large numbers. Released blocks wait in a queue and are handed out again,
// oldest first; `purge` gives the waiting ones back to the system heap. The
// pool neither constructs nor clears blocks.
//
// Ownership: the pool owns the queued blocks; a block handed out belongs to
// its holder until released. Blocks still held when the pool is destroyed
// are not freed by it. Every operation is safe from any thread.
class PoolAllocator : public MemoryTracker {
public:
    explicit PoolAllocator(int32_t blockSize);
    ~PoolAllocator() override;
    PoolAllocator(const PoolAllocator&) = delete;
    PoolAllocator& operator=(const PoolAllocator&) = delete;

    // The oldest released block, else a new one from the system heap; null
    // when the heap has no memory (the pool is unchanged then).
    void* get();
    // Queues a block of this pool for reuse. Null is ignored.
    void release(void* block);
    // Frees every queued block; true when at least one was freed.
    bool purge();
    // (blockSize x allocated bytes, allocated blocks); the bytes saturate at
    // INT32_MAX.
    std::pair<int32_t, int32_t> getStats() const override;

private:
    const int32_t blockSize;
    mutable std::mutex mutex;
    std::deque<void*> freeBlocks; // guarded by mutex; oldest at the front
    // Blocks taken from the heap and not yet given back, handed out or
    // queued. Guarded by mutex.
    int32_t allocated = 0;
};
