#pragma once

#include <array>
#include <cstdint>

class Random;

// Seeded simplex noise in two and three dimensions, in single precision. The
// permutation table and the offsets take the same 259 draws, in the same
// order, as ImprovedNoise, so that a seed gives the same noise on every
// machine. The floor it uses gives one less than the floor for an exact zero
// or negative integer: the value at (0, 0) comes from the cell (-1, -1).
//
// Threads: read-only after construction; any thread may sample it.
class SimplexNoise {
public:
    explicit SimplexNoise(Random& random);

    // The noise at (x, y) or (x, y, z), about -1 .. 1; the offsets are not
    // applied.
    float getValue(float x, float y) const;
    float getValue(float x, float y, float z) const;
    // For ix 0..15 (outer) and iz 0..15 adds to buffer[ix * 16 + iz] the 3D
    // value at ((x + ix) * xScale + xo, 10 * yScale + yo, (z + iz) * zScale +
    // zo) times `amplitude`.
    void add(float* buffer, float x, float z, float xScale, float yScale, float zScale,
             float amplitude) const;

    float xo;
    float yo;
    float zo;
    // A permutation of 0..255, repeated.
    std::array<int32_t, 512> p;
};
