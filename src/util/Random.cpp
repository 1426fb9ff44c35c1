#include "util/Random.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"

#include <cmath>

void Random::_initState(uint32_t s) {
    state[0] = s;
    for (int32_t i = 1; i < kStateSize; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
}

void Random::setSeed(uint32_t s) {
    seed = s;
    haveNextNextGaussian = false;
    nextNextGaussian = 0.0f;
    _initState(s);
    index = kStateSize;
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
