#include "linux/UIThreadQueue.h"

#include <gtest/gtest.h>

#include <string>

// Callbacks run in order, those posted while draining included, and the
// queue is empty afterwards.
TEST(UIThreadQueueTest, DrainsInOrderUntilEmpty) {
    UIThreadQueue queue;
    std::string ran;
    queue.post([&] { ran += "a"; });
    queue.post([&] {
        ran += "b";
        queue.post([&] { ran += "d"; });
    });
    queue.post([&] { ran += "c"; });
    queue.post(nullptr);
    EXPECT_EQ(queue.drain(), 5u);
    EXPECT_EQ(ran, "abcd");
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.drain(), 0u);
}
