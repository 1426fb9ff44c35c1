#include "util/Random.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"

#include <algorithm>
#include <cmath>

// An AVX2 copy beside the plain one, picked at load time. Not under
// ThreadSanitizer: the picker runs before its runtime is set up and crashes.
#if defined(__SANITIZE_THREAD__)
#define KUBRIN_VECTOR_CLONES
#else
#define KUBRIN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

void Random::_reset(uint32_t s) {
    seed = s;
    haveNextNextGaussian = false;
    nextNextGaussian = 0.0f;
    state[0] = s;
    seeded = 1;
    tailEnd = 0;
    index = kStateSize;
    ahead = 0;
    aheadEnd = 0;
}

void Random::_seedUpTo(int32_t words) {
    // Extending by a block at a time keeps the refills that seed rare.
    const int32_t end = std::min(kStateSize, std::max(words, seeded + 32));
    for (int32_t i = seeded; i < end; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    seeded = end;
    if (seeded >= tailEnd) {
        tailEnd = 0;
    }
}

namespace {

uint32_t _temper(uint32_t v) {
    v ^= v >> 11;
    v ^= (v << 7) & 0x9d2c5680u;
    v ^= (v << 15) & 0xefc60000u;
    v ^= v >> 18;
    return v;
}

// Twists words first .. first + 7, none of which is the last word, each
// reading the word `distance` after it (397 before the wrap, -227 after),
// and tempers them into out. The eight are independent, which the vector
// units take at once where they can.
KUBRIN_VECTOR_CLONES void _twistBlock(uint32_t* state, int32_t first, int32_t distance, uint32_t* out) {
    uint32_t next[Random::kBlock];
    uint32_t far[Random::kBlock];
    for (int32_t i = 0; i < Random::kBlock; ++i) {
        next[i] = state[first + i + 1];
        far[i] = state[first + i + distance];
    }
    for (int32_t i = 0; i < Random::kBlock; ++i) {
        const uint32_t y = (state[first + i] & 0x80000000u) | (next[i] & 0x7FFFFFFFu);
        const uint32_t v = far[i] ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
        state[first + i] = v;
        out[i] = _temper(v);
    }
}

} // namespace

uint32_t Random::_refill() {
    if (index >= kStateSize) {
        if (index > kStateSize) {
            _reset(5489u);
        }
        index = 0;
    }
    const int32_t first = index;
    const int32_t count = std::min(kBlock, kStateSize - first);
    if (seeded < kStateSize) {
        // The words this block reads: first .. first + count, and
        // first + 397 .. first + count + 396.
        const bool inTail = first + count < seeded && first + count + kLookAhead - 1 <= tailEnd;
        if (!inTail) {
            _seedUpTo(std::min(kStateSize, first + count + kLookAhead - 1));
        }
    }
    // Whole blocks that stay on one side of word 227 (where the word read
    // 397 ahead wraps to the start) and end before the last word.
    const int32_t last = first + kBlock - 1;
    if (count == kBlock && (last < 227 || (first >= 227 && last < kStateSize - 1))) {
        _twistBlock(state, first, last < 227 ? 397 : 397 - kStateSize, twisted);
        index = first + kBlock;
        ahead = 1;
        aheadEnd = kBlock;
        return twisted[0];
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = first + i;
        const int32_t k1 = k + 1 == kStateSize ? 0 : k + 1;
        const int32_t k397 = k + 397 >= kStateSize ? k + 397 - kStateSize : k + 397;
        const uint32_t y = (state[k] & 0x80000000u) | (state[k1] & 0x7FFFFFFFu);
        const uint32_t v = state[k397] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        state[k] = v;
        twisted[i] = _temper(v);
    }
    index = first + count;
    ahead = 1;
    aheadEnd = count;
    return twisted[0];
}

void Random::setSeed(uint32_t s) {
    _reset(s);
}

bool Random::samePosition(const Random& other) const {
    if (index != other.index || aheadEnd - ahead != other.aheadEnd - other.ahead ||
        !std::equal(twisted + ahead, twisted + aheadEnd, other.twisted + other.ahead)) {
        return false;
    }
    if (index > kStateSize) {
        return true;
    }
    const int32_t words = std::min(seeded, other.seeded);
    return std::equal(state, state + words, other.state);
}

namespace {

constexpr int32_t kLanes = 16;

// The seeding chains of kLanes generators up to word tailEnd - 1, side by
// side, keeping words below `head` and from `tailStart`; the multiplies of
// one step are independent, which the vector units take at once where they
// can.
KUBRIN_VECTOR_CLONES void _seedLanes(Random* const* randoms, int32_t head, int32_t tailStart,
                                     int32_t tailEnd) {
    uint32_t s[kLanes];
    for (int32_t lane = 0; lane < kLanes; ++lane) {
        s[lane] = randoms[lane]->state[0];
    }
    const auto step = [&s](int32_t i) {
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            s[lane] = 1812433253u * (s[lane] ^ (s[lane] >> 30)) + static_cast<uint32_t>(i);
        }
    };
    const auto keep = [&s, randoms](int32_t i) {
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            randoms[lane]->state[i] = s[lane];
        }
    };
    int32_t i = 1;
    for (; i < head; ++i) {
        step(i);
        keep(i);
    }
    for (; i < tailStart; ++i) {
        step(i);
    }
    for (; i < tailEnd; ++i) {
        step(i);
        keep(i);
    }
}

} // namespace

void Random::setSeeds(Random* const* randoms, const uint32_t* seeds, int32_t count, bool whole) {
    int32_t first = 0;
    for (; first + kLanes <= count; first += kLanes) {
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            randoms[first + lane]->_reset(seeds[first + lane]);
        }
        if (whole) {
            _seedLanes(randoms + first, kStateSize, kStateSize, kStateSize);
        } else {
            _seedLanes(randoms + first, kEagerHead, kLookAhead - 1, kEagerTailEnd);
        }
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            randoms[first + lane]->seeded = whole ? kStateSize : kEagerHead;
            randoms[first + lane]->tailEnd = whole ? 0 : kEagerTailEnd;
        }
    }
    for (; first < count; ++first) {
        randoms[first]->setSeed(seeds[first]);
    }
}

float Random::nextGaussian() {
    if (haveNextNextGaussian) {
        haveNextNextGaussian = false;
        return nextNextGaussian;
    }
    float a;
    float b;
    float s;
    do {
        a = 2.0f * nextFloat() - 1.0f;
        b = 2.0f * nextFloat() - 1.0f;
        s = a * a + b * b;
    } while (!(s < 1.0f && s != 0.0f));
    const float m = std::sqrt(-2.0f * std::log(s) / s);
    nextNextGaussian = b * m;
    haveNextNextGaussian = true;
    return a * m;
}

Vec3 Random::nextVec3() {
    const float z = nextGaussian();
    const float y = nextGaussian();
    const float x = nextGaussian();
    return {x, y, z};
}

Random& Random::global() {
    static Random instance(static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0)));
    return instance;
}
