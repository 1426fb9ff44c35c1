#pragma once

#include <array>
#include <cstdint>

class Random;

// Seeded simplex noise in three dimensions, in single precision. The
// permutation table and the offsets take the same 259 draws, in the same
// order, as every gradient noise of the terrain generators, so that a seed
// gives the same noise on every machine.
//
// Threads: read-only after construction; any thread may sample it.
class SimplexNoise {
public:
    explicit SimplexNoise(Random& random);

    // The noise at (x, y, z), about -1 .. 1; the offsets are not applied.
    float getValue(float x, float y, float z) const;

    float xo;
    float yo;
    float zo;
    // A permutation of 0..255, repeated.
    std::array<int32_t, 512> p;
};
