/*
 * Counts wake-ups under a mutex, so a notify that comes before the wait is kept and lets the next
 * wait return at once.
 */
#include "Core/Threading/Semaphore.h"

void Semaphore::notify() {
    std::lock_guard lock(mutex);
    ++count;
    condition.notify_one();
}

void Semaphore::wait() {
    std::unique_lock lock(mutex);
    condition.wait(lock, [this] { return count > 0; });
    --count;
}

bool Semaphore::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    if (!condition.wait_for(lock, timeout, [this] { return count > 0; })) {
        // A timeout leaves the count unchanged.
        return false;
    }
    --count;
    return true;
}

void Semaphore::reset() {
    std::lock_guard lock(mutex);
    count = 0;
}
