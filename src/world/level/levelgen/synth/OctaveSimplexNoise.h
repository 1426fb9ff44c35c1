#pragma once

#include "world/level/levelgen/synth/SimplexNoise.h"

#include <cstdint>
#include <memory>
#include <vector>

class Random;

// A sum of simplex noises. Point values sample octave i at the coordinates
// times 0.5^i and weight it 2^i, so the later octaves carry the broad shapes;
// regions weight it 0.5^i instead.
//
// Threads: read-only after construction; any thread may sample it.
class OctaveSimplexNoise {
public:
    // Builds the octaves in order, each drawing from `random`.
    OctaveSimplexNoise(Random& random, int32_t octaves);
    // The same from a generator seeded with `seed`.
    OctaveSimplexNoise(int32_t seed, int32_t octaves);

    // The sum over the octaves of octave i's value at (x, y) * f or (x, y, z)
    // * f, divided by f, with f = 0.5^i; 0 without octaves.
    float getValue(float x, float y) const;
    float getValue(float x, float y, float z) const;
    // Clears 256 floats of `buffer` and adds, for octave i with f = 0.5^i,
    // f times its 3D value at ((x + ix) * f / 16 + xo, 10 * f + yo, (z + iz) *
    // f / 16 + zo) at index ix * 16 + iz. Returns `buffer`.
    float* getRegion(float* buffer, float x, float z) const;

    int32_t octaves;
    std::vector<std::shared_ptr<SimplexNoise>> noises;
};
