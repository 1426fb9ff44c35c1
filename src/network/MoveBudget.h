#pragma once

#include <cstdint>

// The distance along the ground that a client may move its player or its
// vehicle, spent from what the time gives at the honest top speed of its
// way of moving:
// - kLatencySlackMs of that speed is held for the moves' uneven arrival, so
//   that a speed kept up above the top speed runs out of it: 10 % over in
//   1.5 s, 40 % over in 0.4 s;
// - after a silence of more than that (a stalled link or client, whose
//   moves then arrive together), what the silence gave beyond it is held
//   as well, up to kStallMs of it, but only for kCatchUpMs: on average a
//   mover never goes faster than its top speed;
// - a faster way of moving counts on for kWayMemoryMs after it was last
//   seen (momentum carries into the water, off the ice, out of a sprint).
// Milliseconds of the caller's clock. Main thread only.
class MoveBudget {
public:
    static constexpr int64_t kLatencySlackMs = 150;
    static constexpr int64_t kStallMs = 2000;
    static constexpr int64_t kCatchUpMs = 250;
    static constexpr int64_t kWayMemoryMs = 1000;

    // Refills for the time up to `nowMs` at `perSecond`, then spends
    // `distance` when it is there to spend. False (nothing spent) when not.
    bool spend(double distance, double perSecond, int64_t nowMs);
    // Gives back what `spend` took last (the move was refused after all).
    void giveBack();
    // Room for `distance` more for kPushMs from `nowMs` (the host pushed
    // the mover: a knock-back carries it further than it goes itself).
    void push(double distance, int64_t nowMs);
    static constexpr int64_t kPushMs = 1000;

private:
    struct Pools {
        double held = 0.0;
        double stalled = 0.0;
        double pushed = 0.0;
    };
    bool started = false;
    int64_t refilledMs = 0;
    Pools pools;
    Pools beforeSpending;
    int64_t stalledUntilMs = 0;
    int64_t pushedUntilMs = 0;
    double fastPerSecond = 0.0;
    int64_t fastUntilMs = 0;
};
