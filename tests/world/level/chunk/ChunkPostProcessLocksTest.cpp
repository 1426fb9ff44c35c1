#include "world/level/chunk/ChunkPostProcessLocks.h"

#include "Core/Threading/WorkerPool.h"

#include <gtest/gtest.h>

TEST(ChunkPostProcessLocksTest, OverlappingNeighbourhoodsExcludeEachOther) {
    WorkerPool::shutdown();
    ChunkPostProcessLocks locks(4);
    ASSERT_TRUE(locks.isActive);

    const ChunkPos first = locks.tryLock({0, 0});
    EXPECT_EQ(first, ChunkPos(0, 0));
    EXPECT_EQ(locks.tryLock({2, -2}), ChunkPos::INVALID); // shares (1, -1)
    const ChunkPos apart = locks.tryLock({3, 3});
    EXPECT_EQ(apart, ChunkPos(3, 3));
    locks.release(first);
    EXPECT_EQ(locks.tryLock({2, -2}), ChunkPos(2, -2));
    locks.release(ChunkPos::INVALID); // a failed handle gives back nothing
    EXPECT_EQ(locks.tryLock({4, 4}), ChunkPos::INVALID);
}

TEST(ChunkPostProcessLocksTest, WithTwoHardwareThreadsAndOneStreamingWorkerEveryLockSucceeds) {
    WorkerPool::init(2); // "Main Thread" and one streaming thread
    ChunkPostProcessLocks locks(2);
    EXPECT_FALSE(locks.isActive);
    EXPECT_EQ(locks.tryLock({0, 0}), ChunkPos(0, 0));
    EXPECT_EQ(locks.tryLock({1, 1}), ChunkPos(1, 1));
    WorkerPool::shutdown();
}

TEST(ChunkPostProcessLocksTest, SeveralStreamingThreadsLockEvenOnASmallMachine) {
    // A worker count above the hardware's runs decorations side by side.
    WorkerPool::init(3);
    ChunkPostProcessLocks locks(2);
    EXPECT_EQ(locks.tryLock({0, 0}), ChunkPos(0, 0));
    EXPECT_EQ(locks.tryLock({1, 1}), ChunkPos::INVALID);
    WorkerPool::shutdown();
}
