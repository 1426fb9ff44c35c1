/*
 * Adds gradient noise, sampled on a regular grid, to a buffer the caller has already filled.
 * Construction draws three offsets and a shuffled permutation table, and sampling only reads them.
 * add picks one of three loops by grid size: a flat one for a single y layer, one with precomputed
 * y and z lattices for small grids, and a general one for the rest. In each loop a sample becomes
 * a cell and a fraction, the permutation table hashes the cell's corners to gradients, and faded
 * fractions blend the results.
 */
#include "world/level/levelgen/synth/ImprovedNoise.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"

#include <utility>

namespace {

// The lattice cell of a coordinate (its floor, through truncation) and the
// fraction within it.
struct Lattice {
    // Stays in 0..255 for negative cells too, so it can index the permutation table directly; the
    // noise therefore repeats every 256 cells.
    int32_t index; // the cell AND 255
    float fraction;
};

Lattice lattice(float c) {
    int32_t cell = Mth::truncToInt(c);
    // Truncation rounds negative values up, so they need one step down: -1.25 gives -1, then -2,
    // hence index 254 and fraction 0.75. The INT32_MIN test keeps the decrement from overflowing.
    if (static_cast<float>(cell) > c && cell != INT32_MIN) {
        --cell;
    }
    return {cell & 255, c - static_cast<float>(cell)};
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a visible crease.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float t, float a, float b) {
    return (b - a) * t + a;
}

// grad(h, x, y, z) for h = hash AND 15 is u + v with u = x for h < 8, else
// y; v = y for h < 4, x for h 12 and 14, else z; u negated when bit 1 of h
// is set and v when bit 2 is. The choices are table lookups so that the
// hot loop has no branch on the hash; multiplying by -1 negates exactly.
struct GradientTable {
    // u and v hold positions in the {x, y, z} array that grad builds: 0 for x, 1 for y, 2 for z.
    int8_t u[16];
    int8_t v[16];
    float uSign[16];
    float vSign[16];
};

constexpr GradientTable makeGradientTable() {
    GradientTable t{};
    for (int h = 0; h < 16; ++h) {
        t.u[h] = static_cast<int8_t>(h < 8 ? 0 : 1);
        t.v[h] = static_cast<int8_t>(h < 4 ? 1 : (h == 12 || h == 14 ? 0 : 2));
        t.uSign[h] = (h & 1) != 0 ? -1.0f : 1.0f;
        t.vSign[h] = (h & 2) != 0 ? -1.0f : 1.0f;
    }
    return t;
}

constexpr GradientTable kGradient = makeGradientTable();

// A hash of 5 picks x negated and z as it is, so the result is z - x. Only the low four bits of
// the hash count.
float grad(int32_t hash, float x, float y, float z) {
    const int32_t h = hash & 15;
    const float c[3] = {x, y, z};
    return kGradient.uSign[h] * c[kGradient.u[h]] + kGradient.vSign[h] * c[kGradient.v[h]];
}

} // namespace

ImprovedNoise::ImprovedNoise() {
    // The fixed argument gives each default-built instance the same offsets and permutation.
    Random random(1u);
    _init(random);
}

ImprovedNoise::ImprovedNoise(Random& random) {
    _init(random);
}

void ImprovedNoise::_init(Random& random) {
    // The three offsets are drawn before the shuffle; another order of draws would change the
    // noise that a given generator state produces.
    xo = random.nextFloat() * 256.0f;
    yo = random.nextFloat() * 256.0f;
    zo = random.nextFloat() * 256.0f;
    for (int32_t i = 0; i < 256; ++i) {
        p[static_cast<size_t>(i)] = i;
    }
    for (int32_t i = 0; i < 256; ++i) {
        // j is never below i, so entry i is final after its swap and can be copied to the upper
        // half at once.
        const int32_t j = i + static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(256 - i)));
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(j)]);
        // The second copy spares the sampling loops a wrap: a table value plus a cell index
        // reaches at most 255 + 255 = 510, and the + 1 neighbour 511, the last entry.
        p[static_cast<size_t>(i + 256)] = p[static_cast<size_t>(i)];
    }
}

void ImprovedNoise::add(float* buffer, float x, float y, float z, int xSize, int ySize, int zSize,
                        float xScale, float yScale, float zScale, float pow) const {
    const float amp = 1.0f / pow;
    // A single layer ignores y, yScale and yo altogether, so its values differ from those of the
    // same layer inside a taller grid.
    if (ySize == 1) {
        _addPlane(buffer, x, z, xSize, zSize, xScale, zScale, amp);
        return;
    }
    // The lattice of each y and z sample depends on nothing else: worked
    // out once for the whole region (for the sizes terrain asks).
    constexpr int kTabled = 64;
    // Larger grids would overrun the fixed arrays below. xSize needs no bound, as x is worked out
    // once per outer pass.
    if (ySize > kTabled || zSize > kTabled) {
        _addRegion(buffer, x, y, z, xSize, ySize, zSize, xScale, yScale, zScale, amp);
        return;
    }
    Lattice ys[kTabled];
    float vs[kTabled];
    for (int iy = 0; iy < ySize; ++iy) {
        ys[iy] = lattice((y + static_cast<float>(iy)) * yScale + yo);
        vs[iy] = fade(ys[iy].fraction);
    }
    Lattice zs[kTabled];
    float ws[kTabled];
    for (int iz = 0; iz < zSize; ++iz) {
        zs[iz] = lattice((z + static_cast<float>(iz)) * zScale + zo);
        ws[iz] = fade(zs[iz].fraction);
    }
    const int32_t* perm = p.data();
    // The buffer runs with y fastest, then z, then x: sample (ix, iy, iz) lies at (ix * zSize +
    // iz) * ySize + iy.
    int index = 0;
    for (int ix = 0; ix < xSize; ++ix) {
        const Lattice lx = lattice((x + static_cast<float>(ix)) * xScale + xo);
        const int32_t X = lx.index;
        const float fx = lx.fraction;
        const float u = fade(fx);
        for (int iz = 0; iz < zSize; ++iz) {
            const int32_t Z = zs[iz].index;
            const float fz = zs[iz].fraction;
            const float w = ws[iz];
            int32_t lastY = -1;
            float e0 = 0.0f;
            float e1 = 0.0f;
            float e2 = 0.0f;
            float e3 = 0.0f;
            for (int iy = 0; iy < ySize; ++iy) {
                const int32_t Y = ys[iy].index;
                const float fy = ys[iy].fraction;
                // The four edge values are kept while samples stay in one y cell. Their gradients
                // thus use the fy of the first sample in that run, and later ones change only the
                // blend v: for fractions 0.1, 0.35 and 0.6 the gradients all use 0.1. Recomputing
                // per sample would change the output.
                if (iy == 0 || Y != lastY) {
                    lastY = Y;
                    const int32_t A = perm[X] + Y;
                    const int32_t AA = perm[A] + Z;
                    const int32_t AB = perm[A + 1] + Z;
                    const int32_t B = perm[X + 1] + Y;
                    const int32_t BA = perm[B] + Z;
                    const int32_t BB = perm[B + 1] + Z;
                    // e0 to e3 are already blended along x; they stand for the corners (y, z), (y
                    // + 1, z), (y, z + 1) and (y + 1, z + 1).
                    e0 = lerp(u, grad(perm[AA], fx, fy, fz), grad(perm[BA], fx - 1.0f, fy, fz));
                    e1 = lerp(u, grad(perm[AB], fx, fy - 1.0f, fz), grad(perm[BB], fx - 1.0f, fy - 1.0f, fz));
                    e2 = lerp(u, grad(perm[AA + 1], fx, fy, fz - 1.0f),
                              grad(perm[BA + 1], fx - 1.0f, fy, fz - 1.0f));
                    e3 = lerp(u, grad(perm[AB + 1], fx, fy - 1.0f, fz - 1.0f),
                              grad(perm[BB + 1], fx - 1.0f, fy - 1.0f, fz - 1.0f));
                }
                const float v = vs[iy];
                const float value = lerp(w, lerp(v, e0, e1), lerp(v, e2, e3));
                // Adds rather than assigns, so several noises can be summed into one buffer; the
                // caller sets its starting values.
                buffer[index++] += value * amp;
            }
        }
    }
}

// Gives the same sums as the tabled loop in add but works out each lattice in place, so it takes
// any size. A change to the formula in one loop belongs in the other as well.
void ImprovedNoise::_addRegion(float* buffer, float x, float y, float z, int xSize, int ySize, int zSize,
                               float xScale, float yScale, float zScale, float amp) const {
    const int32_t* perm = p.data();
    int index = 0;
    for (int ix = 0; ix < xSize; ++ix) {
        const Lattice lx = lattice((x + static_cast<float>(ix)) * xScale + xo);
        const int32_t X = lx.index;
        const float fx = lx.fraction;
        const float u = fade(fx);
        for (int iz = 0; iz < zSize; ++iz) {
            const Lattice lz = lattice((z + static_cast<float>(iz)) * zScale + zo);
            const int32_t Z = lz.index;
            const float fz = lz.fraction;
            const float w = fade(fz);
            int32_t lastY = -1;
            float e0 = 0.0f;
            float e1 = 0.0f;
            float e2 = 0.0f;
            float e3 = 0.0f;
            for (int iy = 0; iy < ySize; ++iy) {
                const Lattice ly = lattice((y + static_cast<float>(iy)) * yScale + yo);
                const int32_t Y = ly.index;
                const float fy = ly.fraction;
                // Carries edge values along a y run just as add does, so the first sample's fy
                // counts here too.
                if (iy == 0 || Y != lastY) {
                    lastY = Y;
                    const int32_t A = perm[X] + Y;
                    const int32_t AA = perm[A] + Z;
                    const int32_t AB = perm[A + 1] + Z;
                    const int32_t B = perm[X + 1] + Y;
                    const int32_t BA = perm[B] + Z;
                    const int32_t BB = perm[B + 1] + Z;
                    e0 = lerp(u, grad(perm[AA], fx, fy, fz), grad(perm[BA], fx - 1.0f, fy, fz));
                    e1 = lerp(u, grad(perm[AB], fx, fy - 1.0f, fz), grad(perm[BB], fx - 1.0f, fy - 1.0f, fz));
                    e2 = lerp(u, grad(perm[AA + 1], fx, fy, fz - 1.0f),
                              grad(perm[BA + 1], fx - 1.0f, fy, fz - 1.0f));
                    e3 = lerp(u, grad(perm[AB + 1], fx, fy - 1.0f, fz - 1.0f),
                              grad(perm[BB + 1], fx - 1.0f, fy - 1.0f, fz - 1.0f));
                }
                const float v = fade(fy);
                const float value = lerp(w, lerp(v, e0, e1), lerp(v, e2, e3));
                buffer[index++] += value * amp;
            }
        }
    }
}

void ImprovedNoise::_addPlane(float* buffer, float x, float z, int xSize, int zSize, float xScale,
                              float zScale, float amp) const {
    // Each z sample's lattice, worked out once where the row is short enough.
    constexpr int kTabled = 64;
    const bool tabled = zSize <= kTabled;
    Lattice zs[kTabled];
    float ws[kTabled];
    // Longer rows skip this loop and leave both arrays unset; the sampling loop then computes its
    // values directly.
    for (int iz = 0; tabled && iz < zSize; ++iz) {
        zs[iz] = lattice((z + static_cast<float>(iz)) * zScale + zo);
        ws[iz] = fade(zs[iz].fraction);
    }
    const int32_t* perm = p.data();
    int index = 0;
    for (int ix = 0; ix < xSize; ++ix) {
        const Lattice lx = lattice((x + static_cast<float>(ix)) * xScale + xo);
        const int32_t X = lx.index;
        const float fx = lx.fraction;
        const float u = fade(fx);
        // The y cell is fixed at 0, so the hash up to y depends on x alone and is taken out of the
        // z loop.
        const int32_t pa = perm[perm[X]];
        const int32_t pb = perm[perm[X + 1]];
        for (int iz = 0; iz < zSize; ++iz) {
            const Lattice lz = tabled ? zs[iz] : lattice((z + static_cast<float>(iz)) * zScale + zo);
            const int32_t Z = lz.index;
            const float fz = lz.fraction;
            const float w = tabled ? ws[iz] : fade(fz);
            const int32_t AA = pa + Z;
            const int32_t BA = pb + Z;
            // With a y fraction of 0 the fade along y is 0 as well, so the upper corners would
            // have no weight: four gradients are enough instead of eight.
            const float e0 = lerp(u, grad(perm[AA], fx, 0.0f, fz), grad(perm[BA], fx - 1.0f, 0.0f, fz));
            const float e2 = lerp(u, grad(perm[AA + 1], fx, 0.0f, fz - 1.0f),
                                  grad(perm[BA + 1], fx - 1.0f, 0.0f, fz - 1.0f));
            buffer[index++] += lerp(w, e0, e2) * amp;
        }
    }
}
