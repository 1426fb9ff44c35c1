#pragma once

#include <cstdint>

// Lets the calling thread yield to the frame: it runs at a lower scheduling
// priority than the thread that started it, so that where every core is
// busy the frame thread and the driver's threads run first. A thread only
// lowers itself; one already at the lowest stays there.
void lowerCurrentThreadPriority();

// The calling thread's niceness (0 unless lowered; higher runs later).
int currentThreadNiceness();

// How many cores the calling thread may run on (its affinity, which a
// container or `taskset` narrows); at least 1.
int32_t allowedCoreCount();

// The core the calling thread runs on now; -1 where that cannot be told.
int32_t currentCore();

// Keeps the calling thread off `core`, leaving that core to another thread,
// when it may run on at least kMinCoresToLeaveOne cores, `core` among them.
// False when its cores stay as they were.
inline constexpr int32_t kMinCoresToLeaveOne = 3;
bool keepCurrentThreadOffCore(int32_t core);

// Whether the calling thread may run on `core`.
bool currentThreadMayRunOn(int32_t core);
