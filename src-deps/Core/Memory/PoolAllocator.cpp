/*
 * Hands out blocks from a queue of released ones and turns to malloc only when the queue is empty.
 * One mutex covers the queue and the count, so the two stay in step.
 */
#include "Core/Memory/PoolAllocator.h"

#include <climits>
#include <cstdlib>
#include <string>

PoolAllocator::PoolAllocator(int32_t blockSize)
    : MemoryTracker("Pool " + std::to_string(blockSize) + "B"), blockSize(blockSize) {}

PoolAllocator::~PoolAllocator() {
    for (void* block : freeBlocks) {
        std::free(block);
    }
}

void* PoolAllocator::get() {
    std::lock_guard lock(mutex);
    if (!freeBlocks.empty()) {
        void* block = freeBlocks.front();
        freeBlocks.pop_front();
        return block;
    }
    void* block = std::malloc(static_cast<size_t>(blockSize));
    if (block != nullptr) {
        ++allocated;
    }
    return block;
}

void PoolAllocator::release(void* block) {
    if (block == nullptr) {
        return;
    }
    std::lock_guard lock(mutex);
    // The count stays as it is, because a queued block is still taken from the heap.
    freeBlocks.push_back(block);
}

bool PoolAllocator::purge() {
    std::lock_guard lock(mutex);
    const bool freedAny = !freeBlocks.empty();
    for (void* block : freeBlocks) {
        std::free(block);
        // Blocks in use stay counted, so after a purge allocated is the number still handed out.
        --allocated;
    }
    freeBlocks.clear();
    return freedAny;
}

std::pair<int32_t, int32_t> PoolAllocator::getStats() const {
    std::lock_guard lock(mutex);
    // Multiplied in 64 bits: 40000 blocks of 65536 bytes are 2621440000, which is reported as
    // INT32_MAX.
    const int64_t bytes = static_cast<int64_t>(blockSize) * allocated;
    return {bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes), allocated};
}
