#pragma once

namespace Timing {

// Seconds since the process started, from a monotonic clock. Every timing in
// the system reads this clock. Safe from any thread.
double getTimeS();

} // namespace Timing
