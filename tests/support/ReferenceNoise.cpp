/*
 * Draws noise tables from a Mersenne Twister, then evaluates improved noise over regions and
 * simplex noise at single points. Each drawTable call advances the generator, so the order of
 * those calls decides the tables; the evaluators only read a table and can share it in any order.
 * Octave sums go through improvedRegion, which splits coordinates into lattice cell and fraction,
 * gathers corner gradients and blends them. simplex2 picks a cell and leaves the sum to
 * simplex2InCell, while simplex3 does both. Regrouping the float arithmetic can change the last
 * bits of a result.
 */
#include "support/ReferenceNoise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ReferenceNoise {

namespace {

// Consumes one draw. The division is exact in double, and the cast to float can round the very
// largest draws up to 1.0.
float nextFloat(std::mt19937& mt) {
    return static_cast<float>(static_cast<double>(mt()) / 4294967296.0);
}

// The remainder of a negative number is negative in C++, hence the added 256: -1 gives 255, and
// -256 gives 0.
int32_t wrap256(int32_t cell) {
    return ((cell % 256) + 256) % 256;
}

// The 16 gradient directions of the improved noise, by hash & 15.
constexpr float kImprovedGradients[16][3] = {
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {0, -1, 1}, {-1, 1, 0}, {0, -1, -1},
};

float dot(const float* g, float x, float y, float z) {
    // Terms with a zero component contribute nothing; skipping them keeps
    // the sums exact in the same way as a two-term gradient.
    float sum = 0.0f;
    // The first kept term is assigned, not added to 0, because 0.0f + -0.0f would lose the sign of
    // a negative zero.
    bool first = true;
    const float terms[3] = {g[0] * x, g[1] * y, g[2] * z};
    for (int i = 0; i < 3; ++i) {
        if (g[i] == 0.0f) {
            continue;
        }
        sum = first ? terms[i] : sum + terms[i];
        first = false;
    }
    return sum;
}

// Eases a fraction so that the slope is zero at both ends of a cell: 0 stays 0, 0.5 stays 0.5 and
// 1 stays 1.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The weight comes first, unlike in std::lerp. Weight 0 gives a, and weight 1 gives b up to
// rounding.
float mix(float t, float a, float b) {
    return (b - a) * t + a;
}

struct Axis {
    int32_t lattice;
    float fraction;
};

// The fraction is taken from the unwrapped floor, so it stays right for negative coordinates: c =
// -0.25 gives lattice 255 and fraction 0.75.
Axis axis(float start, int index, float scale, float offset) {
    const float c = (start + static_cast<float>(index)) * scale + offset;
    const float cell = std::floor(c);
    return {wrap256(static_cast<int32_t>(cell)), c - cell};
}

// The sums need no wrapping as long as X, Y and Z are in 0..255: the largest index is 255 + 255 +
// 1 = 511, the last entry of the doubled table.
int32_t corner(const Table& t, int32_t X, int32_t Y, int32_t Z, int a, int b, int c) {
    return t.p[t.p[t.p[X + a] + Y + b] + Z + c];
}

// The eight corner products of a cell, [a][b][c] for the +1 corners.
struct Corners {
    float g[2][2][2];
};

Corners corners(const Table& t, Axis ax, Axis ay, Axis az) {
    Corners out{};
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            for (int c = 0; c < 2; ++c) {
                const int32_t h = corner(t, ax.lattice, ay.lattice, az.lattice, a, b, c) & 15;
                // Each gradient is dotted with the vector from its own corner to the point, so the
                // +1 corners see the fraction less 1.
                out.g[a][b][c] =
                    dot(kImprovedGradients[h], ax.fraction - static_cast<float>(a),
                        ay.fraction - static_cast<float>(b), az.fraction - static_cast<float>(c));
            }
        }
    }
    return out;
}

// 2D and 3D simplex gradient rows.
constexpr int32_t kSimplexGradients[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                              {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                              {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

} // namespace

Table drawTable(std::mt19937& mt) {
    Table t;
    t.xo = nextFloat(mt) * 256.0f;
    t.yo = nextFloat(mt) * 256.0f;
    t.zo = nextFloat(mt) * 256.0f;
    std::vector<int32_t> perm(256);
    for (int32_t i = 0; i < 256; ++i) {
        perm[static_cast<size_t>(i)] = i;
    }
    // Each step swaps entry i with one from i..255. The last step can only pick itself, yet it
    // still takes a draw, which keeps the generator in step for whatever is drawn next.
    for (int32_t i = 0; i < 256; ++i) {
        const auto j = static_cast<size_t>(i + static_cast<int32_t>(mt() % static_cast<uint32_t>(256 - i)));
        std::swap(perm[static_cast<size_t>(i)], perm[j]);
    }
    // The second copy of the permutation lets lookups add a corner step and a hash without
    // wrapping the index.
    for (int32_t i = 0; i < 512; ++i) {
        t.p[i] = perm[static_cast<size_t>(i % 256)];
    }
    return t;
}

std::vector<float> improvedRegion(const Table& t, float x, float y, float z, int xSize, int ySize, int zSize,
                                  float xScale, float yScale, float zScale, float pow) {
    std::vector<float> out;
    const float amp = 1.0f / pow;
    // The nesting sets the buffer order: y runs fastest, then z, then x, so sample (ix, iy, iz)
    // lands at (ix * zSize + iz) * ySize + iy.
    for (int ix = 0; ix < xSize; ++ix) {
        const Axis ax = axis(x, ix, xScale, t.xo);
        for (int iz = 0; iz < zSize; ++iz) {
            const Axis az = axis(z, iz, zScale, t.zo);
            // A single layer is blended in x and z alone, at lattice 0 and fraction 0. Neither y
            // nor the table's y offset has a part in it, so the result differs from a one-sample
            // column of the 3D path.
            if (ySize == 1) {
                const Axis flat{0, 0.0f};
                const Corners g = corners(t, ax, flat, az);
                const float u = fade(ax.fraction);
                const float w = fade(az.fraction);
                out.push_back(mix(w, mix(u, g.g[0][0][0], g.g[1][0][0]), mix(u, g.g[0][0][1], g.g[1][0][1])) *
                              amp);
                continue;
            }
            Axis held{-1, 0.0f};
            Corners g{};
            for (int iy = 0; iy < ySize; ++iy) {
                const Axis ay = axis(y, iy, yScale, t.yo);
                // The first sample must load the corners, whatever the lattice index. After that,
                // samples at y = 3.0, 3.25 and 3.5 all use gradients computed with fraction 0.
                if (iy == 0 || ay.lattice != held.lattice) {
                    held = ay;
                    g = corners(t, ax, held, az);
                }
                const float u = fade(ax.fraction);
                // The blend weight follows the current sample, even while the gradients come from
                // the held one.
                const float v = fade(ay.fraction);
                const float w = fade(az.fraction);
                const float near =
                    mix(v, mix(u, g.g[0][0][0], g.g[1][0][0]), mix(u, g.g[0][1][0], g.g[1][1][0]));
                const float far =
                    mix(v, mix(u, g.g[0][0][1], g.g[1][0][1]), mix(u, g.g[0][1][1], g.g[1][1][1]));
                out.push_back(mix(w, near, far) * amp);
            }
        }
    }
    return out;
}

std::vector<float> octaveImprovedRegion(const std::vector<Table>& octaves, float x, float y, float z,
                                        int xSize, int ySize, int zSize, float xScale, float yScale,
                                        float zScale) {
    // Starts at zero, so an empty octave list yields a region of zeros.
    std::vector<float> sum(static_cast<size_t>(xSize * ySize * zSize), 0.0f);
    for (size_t i = 0; i < octaves.size(); ++i) {
        // Powers of two are exact here. For i = 2, f is 0.25: the scales are quartered and the
        // octave is weighted by 4.
        const float f = std::ldexp(1.0f, -static_cast<int>(i));
        const std::vector<float> octave =
            improvedRegion(octaves[i], x, y, z, xSize, ySize, zSize, xScale * f, yScale * f, zScale * f, f);
        for (size_t k = 0; k < sum.size(); ++k) {
            sum[k] += octave[k];
        }
    }
    return sum;
}

int32_t simplexFloor(float v) {
    const float f = std::floor(v);
    const bool wholeAndNotPositive = v <= 0.0f && f == v;
    return static_cast<int32_t>(f) - (wholeAndNotPositive ? 1 : 0);
}

// Skews the point so that the triangular grid becomes squares. At (0, 0) the cell is (-1, -1), and
// the point then lies on that cell's far corner.
float simplex2(const Table& t, float x, float y) {
    const float f2 = (1.7320508f - 1.0f) * 0.5f;
    const float s = (x + y) * f2;
    return simplex2InCell(t, x, y, simplexFloor(x + s), simplexFloor(y + s));
}

// Works from the given cell without checking that it holds the point; corners too far away simply
// contribute nothing.
float simplex2InCell(const Table& t, float x, float y, int32_t i, int32_t j) {
    const float g2 = (3.0f - 1.7320508f) * 0.16666667f;
    const float tt = static_cast<float>(i + j) * g2;
    const float x0 = x - (static_cast<float>(i) - tt);
    const float y0 = y - (static_cast<float>(j) - tt);
    // Chooses which of the cell's two triangles holds the point. On a tie, x0 == y0, the middle
    // corner is the one a step along y.
    const int32_t middle[2] = {x0 > y0 ? 1 : 0, x0 > y0 ? 0 : 1};
    const int32_t cornerCells[3][2] = {{0, 0}, {middle[0], middle[1]}, {1, 1}};
    const float offsets[3][2] = {
        {x0, y0},
        {x0 - static_cast<float>(middle[0]) + g2, y0 - static_cast<float>(middle[1]) + g2},
        {x0 - 1.0f + 2.0f * g2, y0 - 1.0f + 2.0f * g2}};
    const int32_t ii = wrap256(i);
    const int32_t jj = wrap256(j);
    float sum = 0.0f;
    for (int c = 0; c < 3; ++c) {
        // The inner lookup adds at most 255 to an index of at most 256, so the sum stays within
        // the 512 entries.
        const int32_t row = t.p[ii + cornerCells[c][0] + t.p[jj + cornerCells[c][1]]] % 12;
        const float a = offsets[c][0];
        const float b = offsets[c][1];
        float r = 0.5f - a * a - b * b;
        float contribution = 0.0f;
        // Beyond the corner's radius r is negative, and squaring it would turn it into a false
        // positive weight, so the contribution stays zero.
        if (r >= 0.0f) {
            r *= r;
            contribution = r * r *
                           (static_cast<float>(kSimplexGradients[row][0]) * a +
                            static_cast<float>(kSimplexGradients[row][1]) * b);
        }
        sum = c == 0 ? contribution : sum + contribution;
    }
    return 70.0f * sum;
}

float simplex3(const Table& t, float x, float y, float z) {
    const float s = (x + y + z) * 0.33333334f;
    const int32_t i = simplexFloor(x + s);
    const int32_t j = simplexFloor(y + s);
    const int32_t k = simplexFloor(z + s);
    const float g3 = 0.16666667f;
    const float tt = static_cast<float>(i + j + k) * g3;
    const float p0[3] = {x - (static_cast<float>(i) - tt), y - (static_cast<float>(j) - tt),
                         z - (static_cast<float>(k) - tt)};
    // The walk from the origin corner takes one step along the largest
    // offset, then one along the next largest (ties decided as the
    // generators decide them).
    int32_t second[3] = {0, 0, 0};
    int32_t third[3] = {0, 0, 0};
    const float a = p0[0];
    const float b = p0[1];
    const float c = p0[2];
    // Offsets (0.5, 0.1, 0.3) fail this test and take the next branch: x is largest and z second,
    // so the corners are (1, 0, 0) and (1, 0, 1). Three equal offsets take this branch.
    if (a >= b && b >= c) {
        second[0] = 1, third[0] = 1, third[1] = 1;
    } else if (a >= b && a >= c) {
        second[0] = 1, third[0] = 1, third[2] = 1;
    } else if (a >= b) {
        second[2] = 1, third[0] = 1, third[2] = 1;
    } else if (b < c) {
        second[2] = 1, third[1] = 1, third[2] = 1;
    } else if (a < c) {
        second[1] = 1, third[1] = 1, third[2] = 1;
    } else {
        second[1] = 1, third[0] = 1, third[1] = 1;
    }
    const int32_t* cells[4] = {nullptr, second, third, nullptr};
    const int32_t origin[3] = {0, 0, 0};
    const int32_t last[3] = {1, 1, 1};
    cells[0] = origin;
    cells[3] = last;
    // Unskewing gives back a sixth on each axis per step walked, so the corners reached after 0,
    // 1, 2 and 3 steps add 0, 1/6, 1/3 and 1/2.
    const float adds[4] = {0.0f, g3, 0.33333334f, 0.5f};
    const int32_t ii = wrap256(i);
    const int32_t jj = wrap256(j);
    const int32_t kk = wrap256(k);
    float sum = 0.0f;
    for (int n = 0; n < 4; ++n) {
        const int32_t* cell = cells[n];
        float o[3];
        for (int d = 0; d < 3; ++d) {
            o[d] = n == 0 ? p0[d] : p0[d] - static_cast<float>(cell[d]) + adds[n];
        }
        // Hashes from z inward to x, the reverse of the nesting in corner.
        const int32_t row = t.p[ii + cell[0] + t.p[jj + cell[1] + t.p[kk + cell[2]]]] % 12;
        float r = 0.6f - o[0] * o[0] - o[1] * o[1] - o[2] * o[2];
        float contribution = 0.0f;
        if (r >= 0.0f) {
            r *= r;
            contribution = r * r *
                           (static_cast<float>(kSimplexGradients[row][0]) * o[0] +
                            static_cast<float>(kSimplexGradients[row][1]) * o[1] +
                            static_cast<float>(kSimplexGradients[row][2]) * o[2]);
        }
        sum = n == 0 ? contribution : sum + contribution;
    }
    return 32.0f * sum;
}

} // namespace ReferenceNoise
