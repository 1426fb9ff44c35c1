/*
 * Passes callbacks between threads through one deque, touched only between _lock and _unlock;
 * drain runs each callback after pop has released the lock, so a callback may push again without
 * deadlock.
 */
#include "Core/Threading/UIThreadQueue.h"

#include <thread>
#include <utility>

UIThreadQueue& UIThreadQueue::process() {
    static UIThreadQueue queue;
    return queue;
}

void UIThreadQueue::_lock() {
    // exchange returns the old value, so only the thread that turned false into true leaves the
    // loop.
    while (locked.exchange(true, std::memory_order_acquire)) {
        std::this_thread::yield();
    }
}

void UIThreadQueue::push(Callback callback) {
    _lock();
    callbacks.push_back(std::move(callback));
    _unlock();
}

bool UIThreadQueue::pop(Callback& out) {
    _lock();
    if (callbacks.empty()) {
        _unlock();
        return false;
    }
    out = std::move(callbacks.front());
    callbacks.pop_front();
    _unlock();
    return true;
}

size_t UIThreadQueue::drain() {
    size_t ran = 0;
    Callback next;
    while (pop(next)) {
        if (next) {
            next();
        }
        // Destroys what the callback captured before the next pop.
        next = nullptr;
        ++ran;
    }
    return ran;
}

bool UIThreadQueue::empty() {
    _lock();
    const bool none = callbacks.empty();
    _unlock();
    return none;
}
