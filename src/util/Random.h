#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>

// MT19937 with its standard seeding. Worlds are reproducible only through
// the exact order of draws, so derived draws stay thin wrappers over
// _genRandInt32. A plain value: a copy continues the same sequence on its
// own. Not synchronised; one thread at a time.
//
// The state is twisted a few words ahead of the draws, and seeded lazily:
// setSeed only records the seed, and a draw computes the seeded words it
// needs (draw k reads word k + 397), so a generator reseeded for a handful
// of draws (the terrain does that hundreds of times a chunk) computes about
// two thirds of them, and one never drawn from none.
class Random {
public:
    static constexpr int32_t kStateSize = 624;
    // Words twisted and tempered at once.
    static constexpr int32_t kBlock = 8;

    // Never seeded: the first draw seeds with 5489.
    Random() = default;
    explicit Random(uint32_t seed) { setSeed(seed); }

    void setSeed(uint32_t seed);
    uint32_t getSeed() const { return seed; }
    // setSeed of randoms[i] with seeds[i] for i < count, with the seeded
    // words computed at once, the chains of sixteen generators side by side:
    // those of the first 16 draws, or with `whole` all of them.
    static void setSeeds(Random* const* randoms, const uint32_t* seeds, int32_t count, bool whole = false);

    uint32_t _genRandInt32() {
        if (ahead < aheadEnd) {
            return twisted[ahead++];
        }
        return _refill();
    }

    // Whether the two continue with the same draws (the state they have
    // computed so far agrees).
    bool samePosition(const Random& other) const;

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
    // The next word to twist; beyond kStateSize: never seeded.
    int32_t index = kStateSize + 1;
    // The words of `state` that hold their seeded (or twisted) values; the
    // rest are computed on demand. Words 397 up to tailEnd are seeded too.
    int32_t seeded = kStateSize;
    int32_t tailEnd = 0;
    // Tempered outputs of the words twisted ahead, from `ahead` to
    // `aheadEnd`.
    uint32_t twisted[kBlock] = {};
    int32_t ahead = 0;
    int32_t aheadEnd = 0;
    bool haveNextNextGaussian = false;
    float nextNextGaussian = 0.0f;

private:
    // Twisting word k reads word k + 397 as seeded.
    static constexpr int32_t kLookAhead = 398;
    // What setSeeds keeps of the seeded words: enough for the first 16
    // draws, the first 17 words and the 16 from 397.
    static constexpr int32_t kEagerHead = 2 * kBlock + 1;
    static constexpr int32_t kEagerTailEnd = kLookAhead - 1 + 2 * kBlock;

    // Twists the next block of words and returns the first's output.
    uint32_t _refill();
    void _seedUpTo(int32_t words);
    void _reset(uint32_t s);
};
