/*
 * Tests a holder that makes one object for each thread on first use and owns them all until it is
 * destroyed. A type that counts its living instances shows when objects are made and deleted.
 */
#include "world/level/levelgen/ThreadLocal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Counted {
    // Inside the body the name means the parameter, so this raises the shared counter. The
    // destructor sees the member, a pointer, and has to dereference it.
    explicit Counted(std::atomic<int>& alive) : alive(&alive) { ++alive; }
    ~Counted() { --*alive; }
    std::atomic<int>* alive;
    int value = 0;
};

TEST(ThreadLocalTest, EachThreadGetsItsOwnObjectUntilTheHolderGoes) {
    std::atomic<int> alive{0};
    {
        ThreadLocal<Counted> holder([&] { return std::make_unique<Counted>(alive); });
        Counted& mine = holder.get();
        mine.value = 7;
        EXPECT_EQ(&holder.get(), &mine);
        std::vector<Counted*> theirs(3);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < theirs.size(); ++i) {
            // The index is captured by value because the loop changes it while the threads run.
            // Each thread writes to its own element.
            threads.emplace_back([&, i] {
                theirs[i] = &holder.get();
                EXPECT_EQ(&holder.get(), theirs[i]);
                EXPECT_EQ(theirs[i]->value, 0);
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (Counted* other : theirs) {
            EXPECT_NE(other, &mine);
        }
        // One object for this thread and one for each of the three others.
        EXPECT_EQ(holder.size(), 4u);
        EXPECT_EQ(alive.load(), 4) << "ended threads do not delete theirs";
    }
    EXPECT_EQ(alive.load(), 0) << "the holder deletes every object it made";

    // A later holder never hands out an object of an earlier one, even
    // where the allocator puts it at the same address.
    for (int round = 0; round < 3; ++round) {
        ThreadLocal<Counted> holder([&] { return std::make_unique<Counted>(alive); });
        // An object left from the previous round would still hold that round's number, which is
        // never 0.
        EXPECT_EQ(holder.get().value, 0);
        holder.get().value = round + 1;
        EXPECT_EQ(alive.load(), 1);
    }
}

} // namespace
