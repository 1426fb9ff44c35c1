#pragma once

#include <cstdint>

// The kernel's id of the calling thread (its /proc/self/task entry). Any
// thread.
int32_t getCurrentThreadId();
