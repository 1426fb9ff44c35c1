/*
 * Checks that a holder gives each live thread its own object, passes an ended thread's object to
 * the next newcomer, and copes with being destroyed before a thread that used it. Threads are
 * joined, or held at a condition variable, so that each step happens in a fixed order.
 */
#include "Core/Threading/ThreadLocal.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Counted {
    int value = 0;
};

// Counts the objects the holder keeps, those left by ended threads included.
int countOf(const ThreadLocal<Counted>& holder) {
    int count = 0;
    holder.forEach([&](const Counted&) { ++count; });
    return count;
}

} // namespace

TEST(ThreadLocalTest, EachThreadHasItsOwnObjectAndEndedThreadsHandTheirsOn) {
    // Counts factory calls, which shows reuse: three threads end up with two objects.
    int made = 0;
    ThreadLocal<Counted> holder([&] {
        ++made;
        return std::make_unique<Counted>();
    });
    Counted& mine = holder.get();
    EXPECT_EQ(&holder.get(), &mine);
    mine.value = 1;

    Counted* first = nullptr;
    std::thread([&] {
        first = &holder.get();
        first->value = 2;
    }).join();
    EXPECT_NE(first, &mine);
    EXPECT_EQ(countOf(holder), 2);

    // The next thread gets the ended thread's object, as it was left.
    Counted* second = nullptr;
    int seen = 0;
    std::thread([&] {
        second = &holder.get();
        seen = second->value;
    }).join();
    EXPECT_EQ(second, first);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(made, 2);

    // Two holders of one type keep apart.
    ThreadLocal<Counted> other;
    EXPECT_NE(&other.get(), &mine);
    EXPECT_EQ(holder.get().value, 1);
}

TEST(ThreadLocalTest, AThreadThatOutlivesItsHolderEndsSafely) {
    auto holder = std::make_unique<ThreadLocal<Counted>>();
    std::mutex mutex;
    std::condition_variable changed;
    bool used = false;
    bool destroyed = false;
    std::thread worker([&] {
        // Gives the thread an object, so that its exit has something to hand back after the holder
        // is gone.
        holder->get().value = 5;
        std::unique_lock lock(mutex);
        used = true;
        changed.notify_all();
        changed.wait(lock, [&] { return destroyed; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return used; });
    }
    // The worker is still waiting for destroyed here, so the holder surely goes first.
    holder.reset();
    // A new holder may take the old one's address; the ending thread must
    // not hand it the freed object.
    auto next = std::make_unique<ThreadLocal<Counted>>();
    {
        std::lock_guard lock(mutex);
        destroyed = true;
    }
    changed.notify_all();
    worker.join();
    // Zero shows that the ending thread added nothing to the new holder.
    EXPECT_EQ(countOf(*next), 0);
    EXPECT_EQ(next->get().value, 0);
}
