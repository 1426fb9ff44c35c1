/*
 * Asks the kernel once per thread; later calls return the kept id.
 */
#include "Core/Threading/ThreadId.h"

#include <unistd.h>

int32_t getCurrentThreadId() {
    thread_local const int32_t id = static_cast<int32_t>(::gettid());
    return id;
}
