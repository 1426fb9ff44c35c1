#pragma once

#include "Core/Memory/PoolAllocator.h"
#include "Core/Threading/WorkerPool.h"
#include "support/PumpUntil.h"
#include "support/TestLevel.h"
#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <source_location>

// A host level with one dimension and a process-wide worker pool, for tests
// of chunk chains. The pool is shut down in TearDown, before the test's
// chains are destroyed, so jobs still queued are dropped while the chain
// they reference is alive.
class ChunkChainTest : public testing::Test {
protected:
    // With one worker the "Main Thread" worker is the only streaming one:
    // jobs run in order of queueing inside processMainThread.
    explicit ChunkChainTest(int32_t workerCount = 1) : workerCount(workerCount) {}

    void SetUp() override { WorkerPool::init(workerCount); }
    void TearDown() override { WorkerPool::shutdown(); }

    // Runs completions (and, with one worker, the jobs) until done() holds;
    // fails the test at a deadline.
    template <typename Done>
    static void pumpUntil(Done done, const std::source_location& where = std::source_location::current()) {
        ::pumpUntil(done, where);
    }

    // Chunks alive anywhere in the process (pooled blocks handed out).
    static int32_t chunksInUse() {
        PoolAllocator& pool = LevelChunk::getPool();
        pool.purge();
        return pool.getStats().second;
    }

    const int32_t workerCount;
    TestLevel level;
    TestDimension dimension{level, 0};
};
