#pragma once

#include <cstdint>
#include <string_view>

namespace texgen {

// 64-bit hash of a text, mixed with a seed (FNV-1a, then a finaliser).
uint64_t hashText(std::string_view text, uint64_t seed);
// A hash of a seed and two integers.
uint32_t hash2(uint64_t seed, int x, int y);
// hash2 as a float in [0, 1).
float hash01(uint64_t seed, int x, int y);

// A small deterministic generator (splitmix64): the same seed always gives
// the same sequence, on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}

    uint32_t next();
    // [0, 1)
    float unit();
    // [lo, hi)
    int range(int lo, int hi);
    float range(float lo, float hi);
    bool chance(float p) { return unit() < p; }

private:
    uint64_t state;
};

// Value noise in 0..1 on a lattice of `cell` pixels that repeats every
// `period` pixels (a multiple of cell), smoothly interpolated.
float valueNoise(uint64_t seed, float x, float y, int cell, int period);
// Octaves of value noise, halving the cell each time down to 1 pixel or
// `octaves` layers; 0..1.
float fbm(uint64_t seed, float x, float y, int period, int baseCell, int octaves);

// Cellular noise: distances to the nearest and second nearest feature point
// of a jittered grid of `cell` pixels repeating every `period` pixels, and
// the id of the nearest cell.
struct CellSample {
    float d1 = 0.0f;
    float d2 = 0.0f;
    uint32_t id = 0;
};
CellSample cellular(uint64_t seed, float x, float y, int cell, int period);

} // namespace texgen
