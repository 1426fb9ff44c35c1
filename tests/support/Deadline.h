#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <source_location>
#include <stdexcept>
#include <string>

// Test helpers that wait for something give up at a deadline and fail the
// test, instead of hanging it until ctest's timeout. Header-only, so that the
// core tests, which link no support library, can use it too. Call them only
// on the test's own thread.
namespace Deadline {

// Far above what any wait needs on a loaded machine under the sanitizers;
// far below ctest's timeout.
constexpr std::chrono::seconds kLimit{120};

// Thrown when a deadline passes, after the failure is recorded at the line
// that waited: the test stops there, wherever the wait was (a helper that
// returns a chunk has no failure to return), and gtest reports the test as
// failed and runs its clean-up.
class Passed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& what, const std::source_location& where) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << what << " within " << kLimit.count() << " s";
    throw Passed(what);
}

// Calls step() until done() holds, at most until kLimit has passed.
template <typename Done, typename Step>
void waitUntil(Done&& done, Step&& step,
               const std::source_location& where = std::source_location::current()) {
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            fail("the awaited condition did not hold", where);
        }
        step();
    }
}

// read(2) of up to `size` bytes from a pipe or socket, waiting at most until
// kLimit has passed for some to come (or for the other end to close).
inline ssize_t readBefore(int fd, void* buffer, size_t size,
                          const std::source_location& where = std::source_location::current()) {
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            fail("nothing came from the other end", where);
        }
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return ::read(fd, buffer, size);
        }
        if (ready < 0 && errno != EINTR) {
            return -1;
        }
    }
}

} // namespace Deadline
