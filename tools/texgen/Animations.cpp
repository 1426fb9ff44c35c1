/*
 * Advances small grids of floats step by step and colours them as 16 by 16 images. Fire, water and
 * lava read one buffer while writing another, then swap the two, so a step does not see its own
 * partial results in that buffer. The portal keeps no state between frames and is worked out from
 * a phase. Random numbers come from a seeded Rng or a position hash, so the order of draws is part
 * of the picture: moving a draw changes the output for the same seed.
 */
#include "texgen/Animations.h"

#include "texgen/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace texgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Drops the fraction, then limits to a byte. The portal relies on the limit: its red reaches 200 +
// 60 = 260 and is stored as 255. The value must fit an int, since the cast comes first.
uint8_t _byte(float v) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
}

// Starts at zero throughout. current and next are swapped after each tick, while heat and velocity
// are updated in place.
struct Field {
    std::array<float, 256> current{};
    std::array<float, 256> next{};
    std::array<float, 256> heat{};
    std::array<float, 256> velocity{};
};

// Wraps both coordinates, so the simulated tiles join at their edges. Negative values work too:
// row -1, column 16 gives row 15, column 0, index 240.
int _at(int row, int col) {
    return ((row & 15) << 4) | (col & 15);
}

} // namespace

std::vector<Image> fireFrames(uint64_t seed, int count, int warmup) {
    // 20 rows of 16 cells, of which the picture shows the first 16. The four below stay hidden,
    // with the random source in row 19.
    std::array<float, 320> current{};
    std::array<float, 320> next{};
    Rng rng(seed);
    std::vector<Image> frames;
    for (int step = 0; step < warmup + count; ++step) {
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 16; ++j) {
                // The cell below dominates, which makes heat climb. The modulo keeps row 19 inside
                // the array; the wrapped result is replaced by the source row further down.
                float s = 18.0f * current[static_cast<size_t>(((i + 1) % 20) * 16 + j)];
                for (int r = i; r <= i + 1; ++r) {
                    for (int c = j - 1; c <= j + 1; ++c) {
                        if (c >= 0 && c < 16 && r < 20) {
                            s += current[static_cast<size_t>(r * 16 + c)];
                        }
                    }
                }
                // The weights add up to 18 + 6 = 24 against a divisor of 25.2, so an even area
                // keeps about 95 percent per step. In the side columns two neighbours are missing
                // and about 87 percent remains, so flames thin out there.
                next[static_cast<size_t>(i * 16 + j)] = s / (24.0f * 1.05f);
            }
        }
        // Must follow the spreading loop, which also writes row 19. Multiplying three bytes of one
        // draw makes most sources weak with rare hot spots, between 0.2 and about 4.25.
        for (int j = 0; j < 16; ++j) {
            const uint32_t d = rng.next();
            next[static_cast<size_t>(19 * 16 + j)] =
                static_cast<float>((d >> 8) & 255) / 256.0f * (static_cast<float>(d & 255) / 256.0f) *
                    (static_cast<float>((d >> 16) & 255) / 256.0f) * 4.0f +
                static_cast<float>(d >> 24) / 256.0f * 0.1f + 0.2f;
        }
        std::swap(current, next);
        if (step < warmup) {
            continue;
        }
        Image frame(16, 16);
        for (int k = 0; k < 256; ++k) {
            const float v = std::clamp(current[static_cast<size_t>(k)] * 1.8f, 0.0f, 1.0f);
            // Alpha is all or nothing, so the flame has a hard edge. At v = 0.5 the texel is (177,
            // 63, 0, 255); just below that it is fully transparent.
            frame.set(k % 16, k / 16,
                      {_byte(v * 155.0f + 100.0f), _byte(v * v * 255.0f), _byte(std::pow(v, 10.0f) * 255.0f),
                       static_cast<uint8_t>(v >= 0.5f ? 255 : 0)});
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

Image waterFrame(uint64_t seed, bool flowing, int ticks) {
    Field f;
    Rng rng(seed);
    int counter = 0;
    for (int t = 0; t < ticks; ++t) {
        for (int r = 0; r < 16; ++r) {
            for (int x = 0; x < 16; ++x) {
                const size_t k = static_cast<size_t>(_at(r, x));
                if (flowing) {
                    // Pulls from the two rows above and the cell itself, so waves travel down. The
                    // three weights total 0.9375, below 1, so the level dies away without heat.
                    // Still water spreads sideways instead, with a total of about 0.91.
                    f.next[k] =
                        f.heat[k] * 0.8f + (f.current[static_cast<size_t>(_at(r - 2, x))] +
                                            f.current[static_cast<size_t>(_at(r - 1, x))] + f.current[k]) *
                                               0.3125f;
                } else {
                    f.next[k] =
                        f.heat[k] * 0.8f + (f.current[static_cast<size_t>(_at(r, x - 1))] + f.current[k] +
                                            f.current[static_cast<size_t>(_at(r, x + 1))]) *
                                               0.3030303f;
                }
            }
        }
        for (size_t k = 0; k < 256; ++k) {
            // Heat uses the velocity from before this tick's drop. In still water a kick of 0.5
            // adds 0.025, 0.020, 0.015, 0.010 and 0.005, then heat sinks back to its floor of
            // zero.
            f.heat[k] = std::max(0.0f, f.heat[k] + f.velocity[k] * 0.05f);
            f.velocity[k] -= flowing ? 0.3f : 0.1f;
            if (rng.unit() < (flowing ? 0.2f : 0.05f)) {
                f.velocity[k] = 0.5f;
            }
        }
        std::swap(f.current, f.next);
        ++counter;
    }
    Image img(16, 16);
    for (int k = 0; k < 256; ++k) {
        // Shifts the picture down one row per tick. After 60 ticks that is 12 rows modulo 16, so k
        // = 0 reads index 64, the start of row 4. The mask also brings negative indices back into
        // range.
        const int src = flowing ? ((k - 16 * counter) & 255) : k;
        const float v = std::clamp(f.current[static_cast<size_t>(src)], 0.0f, 1.0f);
        img.set(k % 16, k / 16, {_byte(v * v * 32.0f + 112.0f), _byte(v * v * 64.0f + 130.0f), 255, 255});
    }
    return img;
}

Image lavaFrame(uint64_t seed, bool flowing, int ticks) {
    Field f;
    Rng rng(seed);
    int counter = 0;
    for (int t = 0; t < ticks; ++t) {
        if (flowing) {
            ++counter;
        }
        for (int i = 0; i < 16; ++i) {
            for (int x = 0; x < 16; ++x) {
                const float si = std::sin(static_cast<float>(i) * kTwoPi / 16.0f);
                const float sx = std::sin(static_cast<float>(x) * kTwoPi / 16.0f);
                float sum = 0.0f;
                for (int a = -1; a <= 1; ++a) {
                    for (int b = -1; b <= 1; ++b) {
                        // The 3 by 3 window is pushed sideways by the row and up or down by the
                        // column, which bends the blobs. The casts leave offsets of -1, 0 or 1:
                        // rows 3 to 5 give 1, rows 11 to 13 give -1, the rest 0.
                        sum += f.current[static_cast<size_t>(
                            _at(i + a + static_cast<int>(sx * 1.2f), x + b + static_cast<int>(si * 1.2f)))];
                    }
                }
                const size_t k = static_cast<size_t>(_at(i, x));
                f.next[k] = (f.heat[k] + f.heat[static_cast<size_t>(_at(i, x + 1))] +
                             f.heat[static_cast<size_t>(_at(i + 1, x))] +
                             f.heat[static_cast<size_t>(_at(i + 1, x + 1))]) *
                                0.25f * 0.8f +
                            sum * 0.1f;
                // Heat ages inside the same pass, so the neighbours read above still hold last
                // tick's heat, except where the index wraps to a cell already visited. Splitting
                // the loop would change the result.
                f.heat[k] = std::max(0.0f, f.heat[k] + f.velocity[k] * 0.01f);
                f.velocity[k] -= 0.06f;
                if (rng.unit() < 0.005f) {
                    // A rare but long kick: velocity falls by 0.06 per tick, so heat rises for
                    // about 25 ticks, by roughly 0.195 in total.
                    f.velocity[k] = 1.5f;
                }
            }
        }
        std::swap(f.current, f.next);
    }
    Image img(16, 16);
    for (int k = 0; k < 256; ++k) {
        const int src = flowing ? ((k - (counter / 3) * 16) & 255) : k;
        const float v = std::clamp(f.current[static_cast<size_t>(src)] * 2.0f, 0.0f, 1.0f);
        img.set(k % 16, k / 16,
                {_byte(v * 100.0f + 155.0f), _byte(v * v * 255.0f), _byte(v * v * v * v * 128.0f), 255});
    }
    return img;
}

std::vector<Image> portalFrames(uint64_t seed, int count) {
    std::vector<Image> frames;
    for (int n = 0; n < count; ++n) {
        // Divides by count, not count - 1, so the frame after the last would equal the first and
        // the loop has no doubled frame.
        const float phase = static_cast<float>(n) / static_cast<float>(count) * kTwoPi;
        Image img(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                float v = 0.0f;
                // Two swirls turning in opposite directions, each tiling.
                for (int s = 0; s < 2; ++s) {
                    const float cx = s == 0 ? 4.0f : 12.0f;
                    const float cy = s == 0 ? 4.0f : 12.0f;
                    float dx = x + 0.5f - cx;
                    float dy = y + 0.5f - cy;
                    // Takes the shorter way round the tile. For x = 15 and a centre at 4, 11.5
                    // becomes -4.5, so a swirl carries on across the edge.
                    dx -= 16.0f * std::round(dx / 16.0f);
                    dy -= 16.0f * std::round(dy / 16.0f);
                    const float d = std::sqrt(dx * dx + dy * dy);
                    const float a = std::atan2(dy, dx);
                    const float dir = s == 0 ? 1.0f : -1.0f;
                    v += (std::sin(a * 2.0f + d * 0.9f * dir - phase * 2.0f * dir) + 1.0f) * 0.5f *
                         std::max(0.0f, 1.0f - d / 11.0f);
                }
                // The grain depends on position and not on n, so it stands still while the swirls
                // turn.
                v = std::clamp(v + (hash01(seed, x, y) - 0.5f) * 0.15f, 0.0f, 1.0f);
                img.set(x, y,
                        {_byte(v * v * 200.0f + 60.0f), _byte(v * v * v * 90.0f + 10.0f),
                         _byte(v * 120.0f + 120.0f), _byte(v * 110.0f + 140.0f)});
            }
        }
        frames.push_back(std::move(img));
    }
    return frames;
}

Image tile2x2(const Image& frame) {
    Image out(32, 32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            out.draw(frame, x * 16, y * 16, true);
        }
    }
    return out;
}

} // namespace texgen
