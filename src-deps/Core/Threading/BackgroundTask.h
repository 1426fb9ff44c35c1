#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <utility>

// One job for a BackgroundWorker: the job itself, an optional completion that
// runs on the thread that drains the worker's completions (the main thread),
// and a priority, smallest first. A movable value; a task without a job is
// dropped when a worker fetches it.
struct BackgroundTask {
    // True when finished; false to be run again later, at the same priority.
    using Job = std::function<bool()>;
    using Completion = std::function<void()>;

    // The priority of a cleared task, and of the markers that wait for a
    // worker to drain.
    static constexpr int32_t kClearedPriority = INT32_MAX;

    BackgroundTask() = default;
    BackgroundTask(Job job, Completion completion, int32_t priority)
        : job(std::move(job)), completion(std::move(completion)), priority(priority) {}

    Job job;
    Completion completion;
    int32_t priority = kClearedPriority;
};
