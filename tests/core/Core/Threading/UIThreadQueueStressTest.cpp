/*
 * Runs several pushing threads against one draining thread and checks count and order through what
 * the callbacks record.
 */
#include "Core/Threading/UIThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Four threads push while the frame thread drains: every callback runs
// once, each thread's in the order it pushed them.
TEST(UIThreadQueueStressTest, PushesFromManyThreadsRunOnceInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kPushes = 5000;
    UIThreadQueue queue;
    // Neither this nor ordered needs a lock, because callbacks run only inside drain, on this
    // thread.
    std::vector<int> last(kThreads, -1);
    bool ordered = true;
    std::atomic<int> finished{0};
    std::vector<std::thread> pushers;
    for (int t = 0; t < kThreads; ++t) {
        pushers.emplace_back([&, t] {
            for (int i = 0; i < kPushes; ++i) {
                queue.push([&, t, i] {
                    // The start value -1 lets the first push, i = 0, pass; a lost, repeated or
                    // swapped callback breaks the chain.
                    ordered = ordered && last[static_cast<size_t>(t)] == i - 1;
                    last[static_cast<size_t>(t)] = i;
                });
            }
            finished.fetch_add(1);
        });
    }
    size_t ran = 0;
    while (finished.load() < kThreads) {
        ran += queue.drain();
    }
    for (std::thread& pusher : pushers) {
        pusher.join();
    }
    // Pushes may have landed after the loop's last drain but before the final thread reported, so
    // one more is needed.
    ran += queue.drain();
    EXPECT_EQ(ran, static_cast<size_t>(kThreads * kPushes));
    EXPECT_TRUE(ordered);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(last[static_cast<size_t>(t)], kPushes - 1);
    }
}
