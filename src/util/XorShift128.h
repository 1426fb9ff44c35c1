#pragma once

#include <cstdint>

// The standard xorshift128 generator. One process-wide instance, started
// from the published seeds, is shared by the code that draws from "the"
// xorshift generator (tempting animals, the liquid and fire animations).
// Main thread only.
class XorShift128 {
public:
    uint32_t next() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    static XorShift128& shared();
    // Back to the published start state (tests).
    static void resetShared() { shared() = XorShift128(); }

    uint32_t x = 123456789;
    uint32_t y = 362436069;
    uint32_t z = 521288629;
    uint32_t w = 88675123;
};
