#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>

// MT19937 with its standard seeding, twisting one state word per draw. Worlds
// are reproducible only through the exact order of draws, so derived draws
// stay thin wrappers over _genRandInt32. A plain value: a copy continues the
// same sequence on its own. Not synchronised; one thread at a time.
//
// Seeding fills the state lazily: draw k needs the seeded words up to
// k + 397 only, so a generator reseeded for a handful of draws (the terrain
// does that hundreds of times a chunk) computes about two thirds of them.
class Random {
public:
    static constexpr int32_t kStateSize = 624;

    // Never seeded: the first draw seeds with 5489.
    Random() = default;
    explicit Random(uint32_t seed) { setSeed(seed); }

    void setSeed(uint32_t seed);
    uint32_t getSeed() const { return seed; }
    // setSeed of randoms[i] with seeds[i] for i < count, the seeding chains
    // of up to eight generators computed side by side.
    static void setSeeds(Random* const* randoms, const uint32_t* seeds, int32_t count);

    uint32_t _genRandInt32() {
        if (index >= kStateSize) {
            if (index > kStateSize) {
                _initState(5489u);
            }
            index = 0;
        }
        const int32_t k = index;
        if (seeded < kStateSize && k + kLookAhead > seeded) {
            _seedUpTo(k + kLookAhead);
        }
        const int32_t k1 = k + 1 == kStateSize ? 0 : k + 1;
        const int32_t k397 = k + 397 >= kStateSize ? k + 397 - kStateSize : k + 397;
        const uint32_t y = (state[k] & 0x80000000u) | (state[k1] & 0x7FFFFFFFu);
        state[k] = state[k397] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        uint32_t v = state[k];
        index = k + 1;
        v ^= v >> 11;
        v ^= (v << 7) & 0x9d2c5680u;
        v ^= (v << 15) & 0xefc60000u;
        v ^= v >> 18;
        return v;
    }

    // 0 .. n - 1; n must be at least 1.
    uint32_t nextInt(uint32_t n) { return _genRandInt32() % n; }
    // [0, 1]: the 128 largest outputs round to exactly 1.0.
    float nextFloat() {
        return static_cast<float>(static_cast<double>(_genRandInt32()) * 2.3283064365386963e-10);
    }
    // Bit 27 of one draw.
    bool nextBoolean() { return (_genRandInt32() & 0x8000000u) != 0; }
    float nextGaussian();
    // Three Gaussians, drawn into z, then y, then x.
    Vec3 nextVec3();

    // The process-wide instance, seeded from the clock on first use, for
    // effects that need no reproducibility. User-interface thread only.
    static Random& global();
    static float globalNextFloat() { return global().nextFloat(); }

    uint32_t seed = 0;
    uint32_t state[kStateSize] = {};
    int32_t index = kStateSize + 1;
    // The words of `state` that hold their seeded (or twisted) values; the
    // rest are computed on demand.
    int32_t seeded = kStateSize;
    bool haveNextNextGaussian = false;
    float nextNextGaussian = 0.0f;

private:
    // Twisting word k reads word k + 397 as seeded.
    static constexpr int32_t kLookAhead = 398;
    // What setSeed computes at once: enough for the first 18 draws.
    static constexpr int32_t kEagerWords = kLookAhead + 18;

    void _initState(uint32_t s);
    void _seedUpTo(int32_t words);
};
