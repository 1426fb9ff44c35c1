#pragma once

#include <atomic>
#include <deque>
#include <functional>

// Callbacks that other threads hand to the frame: any thread posts to the
// back, the frame pops from the front and runs each on the user-interface
// thread, outside the lock. The lock is a spin lock: posts are short.
class UIThreadQueue {
public:
    using Callback = std::function<void()>;

    // The host's process-wide queue.
    static UIThreadQueue& process();

    // Any thread.
    void post(Callback callback);
    // Frame thread: runs every callback in order, those that callbacks post
    // meanwhile included, until the queue is empty. Returns how many ran.
    size_t drain();
    bool empty();

private:
    void _lock();
    void _unlock() { locked.store(false, std::memory_order_release); }

    std::atomic<bool> locked{false};
    std::deque<Callback> callbacks; // guarded by `locked`
};
