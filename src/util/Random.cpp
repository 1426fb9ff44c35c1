#include "util/Random.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"

#include <algorithm>
#include <cmath>

void Random::_initState(uint32_t s) {
    state[0] = s;
    seeded = 1;
    _seedUpTo(kStateSize);
}

void Random::_seedUpTo(int32_t words) {
    // Extending by a block at a time keeps the check in the draw rare.
    const int32_t end = std::min(kStateSize, std::max(words, seeded + 32));
    for (int32_t i = seeded; i < end; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    seeded = end;
}

void Random::setSeed(uint32_t s) {
    seed = s;
    haveNextNextGaussian = false;
    nextNextGaussian = 0.0f;
    state[0] = s;
    seeded = 1;
    _seedUpTo(kEagerWords);
    index = kStateSize;
}

void Random::setSeeds(Random* const* randoms, const uint32_t* seeds, int32_t count) {
    constexpr int32_t kLanes = 8;
    int32_t first = 0;
    for (; first + kLanes <= count; first += kLanes) {
        uint32_t s[kLanes];
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            Random& random = *randoms[first + lane];
            s[lane] = seeds[first + lane];
            random.seed = s[lane];
            random.haveNextNextGaussian = false;
            random.nextNextGaussian = 0.0f;
            random.state[0] = s[lane];
        }
        // One step of every chain per round: eight independent multiplies
        // in flight instead of one.
        for (int32_t i = 1; i < kEagerWords; ++i) {
            for (int32_t lane = 0; lane < kLanes; ++lane) {
                s[lane] = 1812433253u * (s[lane] ^ (s[lane] >> 30)) + static_cast<uint32_t>(i);
            }
            for (int32_t lane = 0; lane < kLanes; ++lane) {
                randoms[first + lane]->state[i] = s[lane];
            }
        }
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            randoms[first + lane]->seeded = kEagerWords;
            randoms[first + lane]->index = kStateSize;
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
