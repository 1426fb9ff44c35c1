#pragma once

#include "Core/Threading/WorkerPool.h"
#include "support/Deadline.h"

#include <source_location>
#include <thread>

// Runs the main thread's share of the process-wide worker pool (the
// completions, and with one worker the jobs too) until done() holds; fails
// the test at the caller's line when it has not held by the deadline (see
// Deadline).
template <typename Done>
void pumpUntil(Done&& done, const std::source_location& where = std::source_location::current()) {
    Deadline::waitUntil(
        done,
        [] {
            WorkerPool::instance()->processMainThread();
            std::this_thread::yield();
        },
        where);
}
