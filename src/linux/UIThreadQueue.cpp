/*
 * Passes callbacks between threads through a deque whose lock is held only to move one in or out.
 */
#include "linux/UIThreadQueue.h"

#include <thread>
#include <utility>

UIThreadQueue& UIThreadQueue::process() {
    static UIThreadQueue queue;
    return queue;
}

void UIThreadQueue::_lock() {
    while (locked.exchange(true, std::memory_order_acquire)) {
        std::this_thread::yield();
    }
}

void UIThreadQueue::post(Callback callback) {
    _lock();
    callbacks.push_back(std::move(callback));
    _unlock();
}

size_t UIThreadQueue::drain() {
    size_t ran = 0;
    for (;;) {
        _lock();
        if (callbacks.empty()) {
            _unlock();
            return ran;
        }
        // Taken out under the lock but run after its release, so a callback that posts here does
        // not spin on a lock its own thread holds.
        Callback next = std::move(callbacks.front());
        callbacks.pop_front();
        _unlock();
        if (next) {
            next();
        }
        ++ran;
    }
}

bool UIThreadQueue::empty() {
    _lock();
    const bool none = callbacks.empty();
    _unlock();
    return none;
}
