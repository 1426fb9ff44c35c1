#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>

// Callbacks that other threads hand to the frame: any thread pushes to the
// back, the frame pops from the front and runs each on the user-interface
// thread, outside the lock. The lock is a spin lock: pushes are short.
class UIThreadQueue {
public:
    using Callback = std::function<void()>;

    // The host's process-wide queue.
    static UIThreadQueue& process();

    // Any thread.
    void push(Callback callback);
    // Any thread: the front callback moved into `out`, true; false when the
    // queue is empty (`out` untouched).
    bool pop(Callback& out);
    // Frame thread: runs every callback in order, those that callbacks push
    // meanwhile included, until the queue is empty. Returns how many ran.
    size_t drain();
    bool empty();

private:
    void _lock();
    void _unlock() { locked.store(false, std::memory_order_release); }

    std::atomic<bool> locked{false};
    std::deque<Callback> callbacks; // guarded by `locked`
};
