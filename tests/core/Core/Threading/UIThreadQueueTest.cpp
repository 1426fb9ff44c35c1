#include "Core/Threading/UIThreadQueue.h"

#include <gtest/gtest.h>

#include <string>

// Callbacks run in order, those pushed while draining included, and the
// queue is empty afterwards.
TEST(UIThreadQueueTest, DrainsInOrderUntilEmpty) {
    UIThreadQueue queue;
    std::string ran;
    queue.push([&] { ran += "a"; });
    queue.push([&] {
        ran += "b";
        queue.push([&] { ran += "d"; });
    });
    queue.push([&] { ran += "c"; });
    queue.push(nullptr);
    EXPECT_EQ(queue.drain(), 5u);
    EXPECT_EQ(ran, "abcd");
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.drain(), 0u);
}

// Pop takes the front one at a time and leaves its argument alone on an
// empty queue.
TEST(UIThreadQueueTest, PopTakesTheFrontUntilEmpty) {
    UIThreadQueue queue;
    std::string ran;
    queue.push([&] { ran += "a"; });
    queue.push([&] { ran += "b"; });
    UIThreadQueue::Callback next;
    ASSERT_TRUE(queue.pop(next));
    next();
    ASSERT_TRUE(queue.pop(next));
    next();
    EXPECT_EQ(ran, "ab");
    EXPECT_FALSE(queue.pop(next));
    ASSERT_TRUE(next) << "an empty queue leaves the argument as it was";
    next();
    EXPECT_EQ(ran, "abb");
}
