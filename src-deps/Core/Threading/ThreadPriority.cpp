#include "Core/Threading/ThreadPriority.h"

#include "Core/Threading/ThreadId.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

namespace {

// Steps below the niceness the thread started with: about a third of the
// weight of a thread left as it was.
constexpr int kLoweredBy = 5;
constexpr int kMaxNiceness = 19;

} // namespace

void lowerCurrentThreadPriority() {
    // On Linux a thread id names that thread alone.
    const auto self = static_cast<id_t>(getCurrentThreadId());
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (errno == 0 && now < kMaxNiceness) {
        setpriority(PRIO_PROCESS, self, std::min(now + kLoweredBy, kMaxNiceness));
    }
}

int currentThreadNiceness() {
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(getCurrentThreadId()));
    return errno == 0 ? now : 0;
}
