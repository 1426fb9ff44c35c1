#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Plain, point-by-point re-implementations of the terrain noises, written
// apart from the generators for the tests to compare against: their own
// MT19937 (std::mt19937), floor, lattice wrap, gradient table and corner
// loops. Slow and obvious by design.
namespace ReferenceNoise {

// The offsets and permutation that one noise draws from a generator.
struct Table {
    float xo = 0.0f;
    float yo = 0.0f;
    float zo = 0.0f;
    int32_t p[512] = {};
};

// 259 draws: three offsets, then the shuffle.
Table drawTable(std::mt19937& mt);

// One improved-noise octave over a region, weighted 1 / pow, in the
// generators' buffer order. Down a column, the corner gradients stay those of
// the sample where the y lattice index last changed.
std::vector<float> improvedRegion(const Table& t, float x, float y, float z, int xSize, int ySize, int zSize,
                                  float xScale, float yScale, float zScale, float pow);

// The octave sum: octave i at the scales times 0.5^i, weighted 2^i.
std::vector<float> octaveImprovedRegion(const std::vector<Table>& octaves, float x, float y, float z,
                                        int xSize, int ySize, int zSize, float xScale, float yScale,
                                        float zScale);

// The simplex floor: one below the true floor for 0 and negative integers.
int32_t simplexFloor(float v);

// 2D simplex noise; the cell is (simplexFloor(x + s), simplexFloor(y + s))
// unless forced.
float simplex2(const Table& t, float x, float y);
float simplex2InCell(const Table& t, float x, float y, int32_t i, int32_t j);
float simplex3(const Table& t, float x, float y, float z);

} // namespace ReferenceNoise
