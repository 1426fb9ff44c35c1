/*
 * Checks that a pool hands released blocks out again in the order they came back, and that purging
 * frees the waiting blocks but not those still held.
 */
#include "Core/Memory/PoolAllocator.h"

#include <gtest/gtest.h>

using Stats = std::pair<int32_t, int32_t>;

TEST(PoolAllocatorTest, ReleasedBlocksComeBackOldestFirst) {
    PoolAllocator pool(424);
    void* first = pool.get();
    void* second = pool.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.getStats().second, 2);

    pool.release(first);
    pool.release(second);
    pool.release(nullptr);
    // Released blocks wait in the pool and still count; the null release adds nothing.
    EXPECT_EQ(pool.getStats().second, 2);
    EXPECT_EQ(pool.get(), first);
    EXPECT_EQ(pool.get(), second);
    EXPECT_EQ(pool.getStats().second, 2);
    pool.release(first);
    pool.release(second);
}

TEST(PoolAllocatorTest, PurgeFreesOnlyQueuedBlocks) {
    PoolAllocator pool(424);
    void* blocks[3] = {pool.get(), pool.get(), pool.get()};
    // Bytes first, then blocks: 3 x 424 = 1272.
    EXPECT_EQ(pool.getStats(), (Stats{1272, 3}));
    void* held = pool.get();
    for (void* block : blocks) {
        pool.release(block);
    }
    // Returns true only when something was freed, hence false the second time.
    EXPECT_TRUE(pool.purge());
    EXPECT_EQ(pool.getStats(), (Stats{424, 1}));
    EXPECT_FALSE(pool.purge());

    // A block still held is its holder's; released later, it is reused.
    pool.release(held);
    EXPECT_EQ(pool.get(), held);
    pool.release(held);
}
