#pragma once

#include "world/level/levelgen/synth/SimplexNoise.h"

#include <cstdint>
#include <memory>
#include <vector>

class Random;

// A sum of simplex noises: octave i is sampled at the coordinates times
// 0.5^i and weighted 2^i, so the later octaves carry the broad shapes.
//
// Threads: read-only after construction; any thread may sample it.
class OctaveSimplexNoise {
public:
    // Builds the octaves in order, each drawing from `random`.
    OctaveSimplexNoise(Random& random, int32_t octaves);
    // The same from a generator seeded with `seed`.
    OctaveSimplexNoise(int32_t seed, int32_t octaves);

    // The sum over the octaves of octave i's value at (x, y, z) * f, divided
    // by f, with f = 0.5^i; 0 without octaves.
    float getValue(float x, float y, float z) const;

    int32_t octaves;
    std::vector<std::shared_ptr<SimplexNoise>> noises;
};
