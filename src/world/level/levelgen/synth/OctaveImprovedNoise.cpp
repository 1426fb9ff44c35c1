/*
 * Sums octaves of noise: each ImprovedNoise in turn adds its share into one caller-owned buffer,
 * which getRegion clears first.
 */
#include "world/level/levelgen/synth/OctaveImprovedNoise.h"

#include "util/Random.h"

#include <algorithm>
#include <cstddef>

OctaveImprovedNoise::OctaveImprovedNoise(Random& random, int32_t octaves) : octaves(std::max(octaves, 0)) {
    // The parameter hides the member, so this-> picks the clamped count; a negative one cast to
    // size_t would be huge.
    noises.reserve(static_cast<size_t>(this->octaves));
    for (int32_t i = 0; i < this->octaves; ++i) {
        noises.emplace_back(random);
    }
}

float* OctaveImprovedNoise::getRegion(float* buffer, float x, float y, float z, int xSize, int ySize,
                                      int zSize, float xScale, float yScale, float zScale) const {
    std::fill_n(buffer, static_cast<size_t>(xSize) * static_cast<size_t>(ySize) * static_cast<size_t>(zSize),
                0.0f);
    float f = 1.0f;
    for (int32_t i = 0; i < firstOctave; ++i) {
        f *= 0.5f;
    }
    for (int32_t i = firstOctave; i < octaves; ++i) {
        // The last argument is a divisor: for octave 2, f is 0.25, so the scales are quartered and
        // the weight is 1 / 0.25 = 4.
        noises[static_cast<size_t>(i)].add(buffer, x, y, z, xSize, ySize, zSize, xScale * f, yScale * f,
                                           zScale * f, f);
        f *= 0.5f;
    }
    return buffer;
}
