/*
 * Turns seeds, text and integer coordinates into repeatable pseudo-random values and builds tiling
 * noise on top of them. The hashes and Rng all finish in one bit mixer; the noise functions hash
 * lattice points whose indices are wrapped, which makes the pattern repeat. The hash and noise
 * functions keep no state and can be called in any order. Rng advances its state with each draw,
 * so there the order of calls decides the result.
 */
#include "texgen/Noise.h"

#include <cmath>

namespace texgen {

namespace {

// Each step can be undone, so different inputs give different outputs, but 0 stays 0.
uint64_t _mix64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int _wrap(int v, int period) {
    // % keeps the sign of v, hence the second step: -1 with period 4 gives 3. A period of 0 would
    // divide by zero.
    return ((v % period) + period) % period;
}

float _smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

uint64_t hashText(std::string_view text, uint64_t seed) {
    uint64_t h = 0xCBF29CE484222325ull ^ seed;
    for (const char c : text) {
        // The cast gives bytes above 127 the same value whether char is signed or not.
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001B3ull;
    }
    return _mix64(h);
}

uint32_t hash2(uint64_t seed, int x, int y) {
    // Casting to 32 bits first stops a negative y from sign-extending over the half that holds x.
    const uint64_t k =
        seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) ^ static_cast<uint32_t>(y);
    return static_cast<uint32_t>(_mix64(k + 0x9E3779B97F4A7C15ull) >> 32);
}

float hash01(uint64_t seed, int x, int y) {
    // 24 bits fit a float exactly, so the result can't round up to 1.
    return static_cast<float>(hash2(seed, x, y) >> 8) * (1.0f / 16777216.0f);
}

uint32_t Rng::next() {
    state += 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(_mix64(state) >> 32);
}

float Rng::unit() {
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

int Rng::range(int lo, int hi) {
    if (hi <= lo) {
        // An empty range returns without drawing, so the sequence doesn't advance.
        return lo;
    }
    return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo));
}

float Rng::range(float lo, float hi) {
    return lo + (hi - lo) * unit();
}

float valueNoise(uint64_t seed, float x, float y, int cell, int period) {
    // Needs period >= cell; otherwise cells is 0 and _wrap divides by zero.
    const int cells = period / cell;
    const float fx = x / static_cast<float>(cell);
    const float fy = y / static_cast<float>(cell);
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = _smooth(fx - static_cast<float>(x0));
    const float ty = _smooth(fy - static_cast<float>(y0));
    auto at = [&](int i, int j) { return hash01(seed, _wrap(i, cells), _wrap(j, cells)); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

float fbm(uint64_t seed, float x, float y, int period, int baseCell, int octaves) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    int cell = baseCell;
    for (int i = 0; i < octaves && cell >= 1; ++i) {
        sum += valueNoise(seed + static_cast<uint64_t>(i) * 0x51ED27ull, x, y, cell, period) * weight;
        total += weight;
        weight *= 0.5f;
        cell /= 2;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the result in 0..1.
    return total > 0.0f ? sum / total : 0.0f;
}

CellSample cellular(uint64_t seed, float x, float y, int cell, int period) {
    const int cells = period / cell;
    const int cx = static_cast<int>(std::floor(x / static_cast<float>(cell)));
    const int cy = static_cast<int>(std::floor(y / static_cast<float>(cell)));
    CellSample out;
    out.d1 = 1e9f;
    out.d2 = 1e9f;
    // Looks two cells each way, since jitter can put a near point beyond the adjacent cells.
    // Positions use the unwrapped i and j and hashes the wrapped ones, so distances hold across
    // the tile seam.
    for (int j = cy - 2; j <= cy + 2; ++j) {
        for (int i = cx - 2; i <= cx + 2; ++i) {
            const int wi = _wrap(i, cells);
            const int wj = _wrap(j, cells);
            const float px =
                (static_cast<float>(i) + 0.15f + 0.7f * hash01(seed, wi, wj)) * static_cast<float>(cell);
            const float py = (static_cast<float>(j) + 0.15f + 0.7f * hash01(seed ^ 0xA5A5ull, wi, wj)) *
                             static_cast<float>(cell);
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < out.d1) {
                out.d2 = out.d1;
                out.d1 = d;
                out.id = hash2(seed ^ 0x77ull, wi, wj);
            } else if (d < out.d2) {
                out.d2 = d;
            }
        }
    }
    return out;
}

} // namespace texgen
