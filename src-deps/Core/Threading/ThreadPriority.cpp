#include "Core/Threading/ThreadPriority.h"

#include "Core/Threading/ThreadId.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

namespace {

// Steps below the niceness the thread started with: about a third of the
// weight of a thread left as it was. Lower still (or SCHED_IDLE) starves a
// worker on a busy machine while it holds a lock that the frame waits for,
// the allocator's among them.
constexpr int kLoweredBy = 5;
constexpr int kMaxNiceness = 19;

bool _allowedCores(cpu_set_t& set) {
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0;
}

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

int32_t allowedCoreCount() {
    cpu_set_t set;
    if (!_allowedCores(set)) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&set));
}

int32_t currentCore() {
    const int core = sched_getcpu();
    return core >= 0 ? core : -1;
}

bool keepCurrentThreadOffCore(int32_t core) {
    cpu_set_t set;
    if (core < 0 || core >= CPU_SETSIZE || !_allowedCores(set) || !CPU_ISSET(core, &set) ||
        CPU_COUNT(&set) < kMinCoresToLeaveOne) {
        return false;
    }
    CPU_CLR(core, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

bool currentThreadMayRunOn(int32_t core) {
    cpu_set_t set;
    return core >= 0 && core < CPU_SETSIZE && _allowedCores(set) && CPU_ISSET(core, &set);
}
