#include "world/level/chunk/ChunkPostProcessLocks.h"

#include "Core/Threading/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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

TEST(ChunkPostProcessLocksTest, AWaitEndsWhenTheNeighbourhoodIsGivenBack) {
    WorkerPool::shutdown();
    ChunkPostProcessLocks locks(4);
    using std::chrono::milliseconds;
    const auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    };

    // Nothing claimed around (10, 10): no wait at all, however long it may be.
    auto start = std::chrono::steady_clock::now();
    locks.waitUntilFree({10, 10}, milliseconds(60000));
    EXPECT_LT(since(start), milliseconds(30000));

    // A claim that is never given back holds a waiter for its timeout only.
    const ChunkPos held = locks.tryLock({0, 0});
    start = std::chrono::steady_clock::now();
    locks.waitUntilFree({2, 2}, milliseconds(20));
    EXPECT_GE(since(start), milliseconds(20));

    // A release wakes a waiter long before its timeout.
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        locks.waitUntilFree({1, 2}, milliseconds(60000));
        woke = true;
    });
    start = std::chrono::steady_clock::now();
    locks.release(held);
    waiter.join();
    EXPECT_TRUE(woke);
    EXPECT_LT(since(start), milliseconds(30000));
    EXPECT_EQ(locks.tryLock({1, 2}), ChunkPos(1, 2));
}
