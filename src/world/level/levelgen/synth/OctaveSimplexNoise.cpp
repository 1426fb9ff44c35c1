/*
 * Builds a list of simplex noises from one generator and sums them, at a single point or over a 16
 * by 16 region. Each sum starts f at 1 and halves it per octave, in list order, but point values
 * divide by f while regions multiply by it, so the two results are not interchangeable.
 */
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include "util/Random.h"

#include <algorithm>

OctaveSimplexNoise::OctaveSimplexNoise(Random& random, int32_t octaves) : octaves(octaves) {
    for (int32_t i = 0; i < octaves; ++i) {
        noises.push_back(std::make_shared<SimplexNoise>(random));
    }
}

OctaveSimplexNoise::OctaveSimplexNoise(int32_t seed, int32_t octaves) : octaves(octaves) {
    Random random(static_cast<uint32_t>(seed));
    for (int32_t i = 0; i < octaves; ++i) {
        noises.push_back(std::make_shared<SimplexNoise>(random));
    }
}

float OctaveSimplexNoise::getValue(float x, float y) const {
    float value = 0.0f;
    float f = 1.0f;
    for (const std::shared_ptr<SimplexNoise>& noise : noises) {
        value += noise->getValue(x * f, y * f) / f;
        f *= 0.5f;
    }
    return value;
}

float OctaveSimplexNoise::getValue(float x, float y, float z) const {
    float value = 0.0f;
    float f = 1.0f;
    for (const std::shared_ptr<SimplexNoise>& noise : noises) {
        value += noise->getValue(x * f, y * f, z * f) / f;
        f *= 0.5f;
    }
    return value;
}

float* OctaveSimplexNoise::getRegion(float* buffer, float x, float z) const {
    std::fill_n(buffer, 256, 0.0f);
    float f = 1.0f;
    for (const std::shared_ptr<SimplexNoise>& noise : noises) {
        // For the second octave f is 0.5: the horizontal scales are 0.03125, the y scale is 0.5
        // and the weight is 0.5.
        noise->add(buffer, x, z, f * 0.0625f, f, f * 0.0625f, f);
        f *= 0.5f;
    }
    return buffer;
}
