#pragma once

#include "world/level/levelgen/synth/ImprovedNoise.h"

#include <cstdint>
#include <vector>

class Random;

// A sum of improved noises in one contiguous array: octave i is sampled at
// the scales times 0.5^i and weighted 2^i.
//
// Threads: read-only after construction; any thread may sample it into its
// own buffer.
class OctaveImprovedNoise {
public:
    // Builds the octaves in index order, each taking its 259 draws from
    // `random`, which the caller goes on using.
    OctaveImprovedNoise(Random& random, int32_t octaves);

    // Clears xSize * ySize * zSize floats of `buffer` and adds every octave
    // into it (ImprovedNoise::add; ySize 1 is the plane form). Returns
    // `buffer`.
    float* getRegion(float* buffer, float x, float y, float z, int xSize, int ySize, int zSize, float xScale,
                     float yScale, float zScale) const;

    int32_t octaves;
    // Octaves below it are skipped, the weights still counting from octave
    // 0. Always 0.
    int32_t firstOctave = 0;
    std::vector<ImprovedNoise> noises;
};
