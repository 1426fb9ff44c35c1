#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// A counting wake-up signal. Any thread.
class Semaphore {
public:
    // Adds one to the count and wakes one waiter.
    void notify();
    // Waits while the count is 0, then takes one.
    void wait();
    // As wait, but gives up after `timeout`; true when one was taken.
    bool waitFor(std::chrono::milliseconds timeout);
    // Sets the count back to 0.
    void reset();

private:
    std::mutex mutex;
    std::condition_variable condition;
    int32_t count = 0; // guarded by mutex
};
