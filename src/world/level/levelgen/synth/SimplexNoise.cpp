/*
 * Computes simplex noise by skewing a point onto a square or cubic lattice, finding the simplex
 * that holds it, and summing one fading gradient term per corner: three in 2D, four in 3D. The
 * constructor fills the offsets and the permutation table that choose those gradients, and nothing
 * changes them afterwards. Point sampling ignores the offsets; add applies them itself before it
 * calls the 3D getValue for each of its 256 samples.
 */
#include "world/level/levelgen/synth/SimplexNoise.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"

#include <utility>

namespace {

constexpr int32_t kGradients[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                       {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                       {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

// Skew and unskew factors: in 2D (sqrt(3) - 1) / 2 and (3 - sqrt(3)) / 6, in 3D 1/3 and 1/6. Each
// pair must stay matched, or the corner offsets no longer fit the cell that was found.
constexpr float kF2 = (1.7320508f - 1.0f) * 0.5f;
constexpr float kG2 = (3.0f - 1.7320508f) * 0.16666667f;
constexpr float kF3 = 0.33333334f;
constexpr float kG3 = 0.16666667f;

// Integer sums of cells wrap rather than overflow far out.
int32_t wrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// One less than the floor for exact zero and negative integers, as the
// generators have always computed it.
int32_t fastFloor(float v) {
    const int32_t truncated = Mth::truncToInt(v);
    // 2.5 gives 2 and -0.5 truncates to 0 and gives -1, both true floors; 0.0 gives -1 and -2.0
    // gives -3.
    return v > 0.0f ? truncated : wrappingSum(truncated, -1);
}

float cornerContribution(int32_t gradient, float x, float y) {
    float r = 0.5f - x * x - y * y;
    // The early return is needed for the result, not just for speed: the fourth power below would
    // turn a negative r into a positive weight for a corner out of reach.
    if (r < 0.0f) {
        return 0.0f;
    }
    r *= r;
    const int32_t* g = kGradients[gradient];
    return r * r * (static_cast<float>(g[0]) * x + static_cast<float>(g[1]) * y);
}

float cornerContribution(int32_t gradient, float x, float y, float z) {
    // Same falloff as in 2D, but starting from 0.6 instead of 0.5.
    float r = 0.6f - x * x - y * y - z * z;
    if (r < 0.0f) {
        return 0.0f;
    }
    r *= r;
    const int32_t* g = kGradients[gradient];
    return r * r *
           (static_cast<float>(g[0]) * x + static_cast<float>(g[1]) * y + static_cast<float>(g[2]) * z);
}

} // namespace

SimplexNoise::SimplexNoise(Random& random) {
    // The order of the draws is part of the output: the three offsets come before the table, and
    // swapping any of them changes the noise for a given seed.
    xo = random.nextFloat() * 256.0f;
    yo = random.nextFloat() * 256.0f;
    zo = random.nextFloat() * 256.0f;
    for (int32_t i = 0; i < 256; ++i) {
        p[static_cast<size_t>(i)] = i;
    }
    for (int32_t i = 0; i < 256; ++i) {
        // The partner comes from i..255, so slot i is final after its swap and can be copied to
        // the upper half at once. The last pass has only itself to choose but still draws, which
        // keeps the total at 3 + 256.
        const int32_t j = i + static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(256 - i)));
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(j)]);
        p[static_cast<size_t>(i + 256)] = p[static_cast<size_t>(i)];
    }
}

float SimplexNoise::getValue(float x, float y) const {
    const float s = (x + y) * kF2;
    const int32_t i = fastFloor(x + s);
    const int32_t j = fastFloor(y + s);
    // Unskews the cell's corner to get the point's distance from it. At (0, 0) both cells are -1,
    // t is about -0.42, and x0 and y0 are both about 0.58.
    const float t = static_cast<float>(wrappingSum(i, j)) * kG2;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);
    // Picks which of the cell's two triangles holds the point, and so its middle corner: (1, 0)
    // when x0 is larger, otherwise (0, 1), ties included.
    const int32_t i1 = x0 > y0 ? 1 : 0;
    const int32_t j1 = 1 - i1;
    const float x1 = x0 - static_cast<float>(i1) + kG2;
    const float y1 = y0 - static_cast<float>(j1) + kG2;
    const float x2 = x0 - 1.0f + 2.0f * kG2;
    const float y2 = y0 - 1.0f + 2.0f * kG2;

    const auto at = [this](int32_t index) { return p[static_cast<size_t>(index)]; };
    // Masking also brings negative cells into 0..255 (-1 becomes 255). The largest index below is
    // then 255 + 1 + 255 = 511, the last entry of the doubled table, so no further wrapping is
    // needed.
    const int32_t ii = i & 255;
    const int32_t jj = j & 255;
    const int32_t g0 = at(ii + at(jj)) % 12;
    const int32_t g1 = at(ii + i1 + at(jj + j1)) % 12;
    const int32_t g2 = at(ii + 1 + at(jj + 1)) % 12;
    return 70.0f *
           (cornerContribution(g0, x0, y0) + cornerContribution(g1, x1, y1) + cornerContribution(g2, x2, y2));
}

float SimplexNoise::getValue(float x, float y, float z) const {
    const float s = (x + y + z) * kF3;
    const int32_t i = fastFloor(x + s);
    const int32_t j = fastFloor(y + s);
    const int32_t k = fastFloor(z + s);
    const float t = static_cast<float>(wrappingSum(wrappingSum(i, j), k)) * kG3;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);
    const float z0 = z - (static_cast<float>(k) - t);

    int32_t i1, j1, k1, i2, j2, k2;
    // Ranks the three distances to choose one of six tetrahedra. The second corner steps along the
    // largest axis, the third along the two largest: for (0.5, 0.2, 0.3) they are (1, 0, 0) and
    // (1, 0, 1).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else if (y0 < z0) {
        i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
    } else if (x0 < z0) {
        i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
    } else {
        i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    }

    const float x1 = x0 - static_cast<float>(i1) + kG3;
    const float y1 = y0 - static_cast<float>(j1) + kG3;
    const float z1 = z0 - static_cast<float>(k1) + kG3;
    // Each corner further along adds kG3 once more: 0.33333334 here is twice kG3, and the 0.5 for
    // the last corner is three times.
    const float x2 = x0 - static_cast<float>(i2) + 0.33333334f;
    const float y2 = y0 - static_cast<float>(j2) + 0.33333334f;
    const float z2 = z0 - static_cast<float>(k2) + 0.33333334f;
    const float x3 = x0 - 1.0f + 0.5f;
    const float y3 = y0 - 1.0f + 0.5f;
    const float z3 = z0 - 1.0f + 0.5f;

    const auto at = [this](int32_t index) { return p[static_cast<size_t>(index)]; };
    const int32_t ii = i & 255;
    const int32_t jj = j & 255;
    const int32_t kk = k & 255;
    // The lookups nest from z through y to x; each index again stays within 511, because a masked
    // cell, a step of 1 and a table value add up to at most that.
    const int32_t g0 = at(ii + at(jj + at(kk))) % 12;
    const int32_t g1 = at(ii + i1 + at(jj + j1 + at(kk + k1))) % 12;
    const int32_t g2 = at(ii + i2 + at(jj + j2 + at(kk + k2))) % 12;
    const int32_t g3 = at(ii + 1 + at(jj + 1 + at(kk + 1))) % 12;

    const float sum = cornerContribution(g0, x0, y0, z0) + cornerContribution(g1, x1, y1, z1) +
                      cornerContribution(g2, x2, y2, z2) + cornerContribution(g3, x3, y3, z3);
    return 32.0f * sum;
}

void SimplexNoise::add(float* buffer, float x, float z, float xScale, float yScale, float zScale,
                       float amplitude) const {
    // The height is the same for the whole region, a slice at y = 10 before scaling, so it is
    // worked out once.
    const float sampleY = 10.0f * yScale + yo;
    for (int ix = 0; ix < 16; ++ix) {
        const float sampleX = (x + static_cast<float>(ix)) * xScale + xo;
        for (int iz = 0; iz < 16; ++iz) {
            const float sampleZ = (z + static_cast<float>(iz)) * zScale + zo;
            buffer[ix * 16 + iz] += getValue(sampleX, sampleY, sampleZ) * amplitude;
        }
    }
}
