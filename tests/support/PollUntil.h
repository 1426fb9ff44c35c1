#pragma once

#include <chrono>
#include <thread>

// Runs step until done() holds; false when the limit passes first. Nothing
// sleeps: each round does the work that moves things on (pumping peers, say)
// and then lets other threads run.
template <typename Step, typename Done>
bool pollUntil(Step&& step, Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        step();
        std::this_thread::yield();
    }
    return true;
}
