#pragma once

// Lets the calling thread yield to the frame: it runs at a lower scheduling
// priority than the thread that started it, so that where every core is
// busy the frame thread and the driver's threads run first. A thread only
// lowers itself; one already at the lowest stays there.
void lowerCurrentThreadPriority();

// The calling thread's niceness (0 unless lowered; higher runs later).
int currentThreadNiceness();
