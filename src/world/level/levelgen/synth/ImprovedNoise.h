#pragma once

#include <array>
#include <cstdint>

class Random;

// Seeded lattice gradient noise with the quintic fade, in single precision,
// sampled over whole regions at once. Three offsets and a permutation of
// 0..255 (repeated) drawn from a Random: 259 draws in all.
//
// Threads: read-only after construction; any thread may sample it into its
// own buffer.
class ImprovedNoise {
public:
    // The same as one built from a Random seeded with 1.
    ImprovedNoise();
    explicit ImprovedNoise(Random& random);

    // Adds one octave, weighted 1 / pow, into `buffer` (not cleared). Sample
    // i of an axis lies at (start + i) * scale + offset. With ySize 1 the
    // plane form runs (y is ignored), index ix * zSize + iz; otherwise x
    // outermost, then z, then y, index (ix * zSize + iz) * ySize + iy. Down a
    // column the corner gradients of the last y cell are used again while the
    // y lattice index stays the same, fractions and all: that reuse is part
    // of the output.
    void add(float* buffer, float x, float y, float z, int xSize, int ySize, int zSize, float xScale,
             float yScale, float zScale, float pow) const;

    float xo;
    float yo;
    float zo;
    // A permutation of 0..255 in p[0..255], repeated in p[256..511].
    std::array<int32_t, 512> p;

private:
    void _init(Random& random);
    // add for any sizes, each sample's lattice worked out where it is used.
    void _addRegion(float* buffer, float x, float y, float z, int xSize, int ySize, int zSize, float xScale,
                    float yScale, float zScale, float amp) const;
    void _addPlane(float* buffer, float x, float z, int xSize, int zSize, float xScale, float zScale,
                   float amp) const;
};
