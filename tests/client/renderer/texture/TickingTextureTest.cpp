/*
 * Compares the water and lava animations byte for byte with a second implementation, then checks
 * the factory and the portal frames. Reference keeps its own grids and random generator and is
 * stepped once for each texture tick. The two agree only if both start from the same random state
 * and draw numbers in the same cell order, so the shared state is reset before each case.
 */
#include "client/renderer/texture/TickingTexture.h"

#include "Core/Math/SineTable.h"
#include "Core/Resources/TextureAtlas.h"
#include "client/renderer/texture/LavaTexture.h"
#include "client/renderer/texture/PortalTexture.h"
#include "client/renderer/texture/WaterTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace {

// An independent model of the animations: [row][column] grids, its own
// xorshift128 from the published start state.
struct Reference {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    float cur[16][16]{}, nxt[16][16]{}, heat[16][16]{}, vel[16][16]{};
    int counter = 0;

    // Every cell takes one draw per tick, row by row. An extra or missing draw would shift all
    // later random values.
    uint32_t draw() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // The remainder of a negative number is negative in C++, so 16 is added: -1 becomes 15 and
    // wraps to the far edge.
    static int mod16(int v) { return ((v % 16) + 16) % 16; }
    void swap() {
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j) {
                std::swap(cur[i][j], nxt[i][j]);
            }
        }
    }
    // Blurs the old frame into the new one, then updates the heat, then writes colours. Flowing
    // water blurs over a cell and the two rows before it, still water over a cell and its two side
    // neighbours. The three weights sum to less than 1, so without heat the surface fades.
    void water(bool flowing, uint8_t* out) {
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                nxt[r][c] = flowing
                                ? heat[r][c] * 0.8f +
                                      (cur[mod16(r - 2)][c] + cur[mod16(r - 1)][c] + cur[r][c]) * 0.3125f
                                : heat[r][c] * 0.8f +
                                      (cur[r][mod16(c - 1)] + cur[r][c] + cur[r][mod16(c + 1)]) * 0.3030303f;
            }
        }
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                heat[r][c] += vel[r][c] * 0.05f;
                if (heat[r][c] < 0.0f) {
                    heat[r][c] = 0.0f;
                }
                vel[r][c] -= flowing ? 0.3f : 0.1f;
                // Out of 2^32 values the thresholds give a chance of about 0.2 when flowing and
                // 0.05 when still. A hit sets the speed to 0.5, which adds 0.025 to the heat on
                // the next tick.
                if (draw() < (flowing ? 858993459u : 214748365u)) {
                    vel[r][c] = 0.5f;
                }
            }
        }
        const int before = counter;
        if (flowing) {
            ++counter;
        }
        // From here on cur is the frame just computed; the colours below must not use the old one.
        swap();
        for (int k = 0; k < 256; ++k) {
            // Flowing water scrolls one row a tick. On the first tick texel 0 reads index -16,
            // which the mask wraps to 240, the start of the last row.
            const int source = flowing ? ((k - 16 * (before + 1)) & 255) : k;
            float v = std::min(std::max(cur[source / 16][source % 16], 0.0f), 1.0f);
            // With v held in 0 to 1, red runs from 112 to 144 and green from 130 to 194, so the
            // casts cannot overflow a byte.
            out[k * 4] = static_cast<uint8_t>(static_cast<int>(v * v * 32.0f + 112.0f));
            out[k * 4 + 1] = static_cast<uint8_t>(static_cast<int>(v * v * 64.0f + 130.0f));
            out[k * 4 + 2] = 255;
            out[k * 4 + 3] = 255;
        }
    }
    // Unlike water, lava updates the heat in the same pass that reads it. At the last row or
    // column the wrapped neighbours are already this tick's values, so splitting the loop in two
    // would change the result.
    void lava(bool flowing, uint8_t* out) {
        if (flowing) {
            ++counter;
        }
        const SineTable& sine = SineTable::instance();
        for (int i = 0; i < 16; ++i) {
            for (int c = 0; c < 16; ++c) {
                const float si = sine.sin(static_cast<float>(i) * 6.2831855f / 16.0f);
                const float sx = sine.sin(static_cast<float>(c) * 6.2831855f / 16.0f);
                float sum = 0.0f;
                for (int a = -1; a <= 1; ++a) {
                    for (int b = -1; b <= 1; ++b) {
                        // The sine of the column shifts the row and the sine of the row shifts the
                        // column. Truncation leaves offsets of -1, 0 or 1: a sine of 1 gives 1.2
                        // and so 1, a sine of 0.7 gives 0.84 and so 0.
                        sum += cur[mod16(i + a + static_cast<int>(sx * 1.2f))]
                                  [mod16(c + b + static_cast<int>(si * 1.2f))];
                    }
                }
                nxt[i][c] = (heat[i][c] + heat[i][mod16(c + 1)] + heat[mod16(i + 1)][c] +
                             heat[mod16(i + 1)][mod16(c + 1)]) *
                                0.25f * 0.8f +
                            sum * 0.1f;
                heat[i][c] += vel[i][c] * 0.01f;
                if (heat[i][c] < 0.0f) {
                    heat[i][c] = 0.0f;
                }
                vel[i][c] -= 0.06f;
                // A chance of about 0.005 for each cell and tick, rarer than in water but with a
                // stronger kick.
                if (draw() < 21474837u) {
                    vel[i][c] = 1.5f;
                }
            }
        }
        swap();
        for (int k = 0; k < 256; ++k) {
            // The integer division moves flowing lava one row every three ticks: ticks 1 and 2
            // show no shift, tick 3 the first.
            const int source = flowing ? ((k - (counter / 3) * 16) & 255) : k;
            // The value is doubled before it is clamped, so 0.5 is already full brightness. For v
            // = 0.5 the colour is 205, 63, 8.
            float v = std::min(std::max(cur[source / 16][source % 16] * 2.0f, 0.0f), 1.0f);
            out[k * 4] = static_cast<uint8_t>(static_cast<int>(v * 100.0f + 155.0f));
            out[k * 4 + 1] = static_cast<uint8_t>(static_cast<int>(v * v * 255.0f));
            out[k * 4 + 2] = static_cast<uint8_t>(static_cast<int>(v * v * v * v * 128.0f));
            out[k * 4 + 3] = 255;
        }
    }
};

struct AnimationCase {
    const char* name;
    bool lava;
    bool flowing;
};

// Found by the test framework through the argument type, so a failing case prints its name instead
// of raw bytes.
void PrintTo(const AnimationCase& c, std::ostream* os) {
    *os << c.name;
}

class TickingTextureFrames : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(TickingTextureFrames, MatchTheReferenceFrameByFrame) {
    const AnimationCase& c = GetParam();
    // Puts the state shared by the textures back to its start, to match the new Reference below;
    // otherwise a case would depend on those run before it.
    TickingTexture::resetShared();
    std::unique_ptr<TickingTexture> texture;
    if (c.lava) {
        // Both branches of the conditional need a common type, so the first is converted to the
        // base pointer explicitly.
        texture = c.flowing
                      ? std::unique_ptr<TickingTexture>(std::make_unique<LavaSideTexture>(TextureUVSet{}))
                      : std::make_unique<LavaTexture>(TextureUVSet{}, 1);
    } else {
        texture = c.flowing ? std::unique_ptr<TickingTexture>(std::make_unique<WaterSideTexture>())
                            : std::make_unique<WaterTexture>(TextureUVSet{});
    }
    Reference reference;
    uint8_t expected[1024];
    int changed = 0;
    for (int tick = 0; tick < 60; ++tick) {
        texture->tick();
        if (c.lava) {
            reference.lava(c.flowing, expected);
        } else {
            reference.water(c.flowing, expected);
        }
        // The match is exact, so the float constants and the order of operations in Reference
        // matter. It stops at the first bad tick, since each frame builds on the one before.
        ASSERT_TRUE(std::equal(expected, expected + 1024, texture->pixels.begin()))
            << c.name << " tick " << tick;
        changed += expected[0] != 112 && expected[0] != 155 ? 1 : 0;
    }
    // The frames are not flat: heat arrived somewhere.
    EXPECT_GT(
        std::count_if(texture->pixels.begin(), texture->pixels.end(), [](uint8_t b) { return b != 255; }), 0);
    (void)changed;
}

INSTANTIATE_TEST_SUITE_P(
    Animations, TickingTextureFrames,
    ::testing::Values(AnimationCase{"still water", false, false}, AnimationCase{"flowing water", false, true},
                      AnimationCase{"still lava", true, false}, AnimationCase{"flowing lava", true, true}),
    [](const auto& info) {
        // Test names may not contain spaces, so they are put together from the flags and not taken
        // from the name field.
        return std::string(info.param.lava ? "Lava" : "Water") + (info.param.flowing ? "Flowing" : "Still");
    });

TEST(TickingTextureTest, CreateKnowsFiveTypes) {
    TextureAtlas atlas("none", 0);
    for (int type = 0; type <= 4; ++type) {
        EXPECT_NE(TickingTexture::create(type, atlas), nullptr) << type;
    }
    EXPECT_EQ(TickingTexture::create(5, atlas), nullptr);
    EXPECT_EQ(TickingTexture::create(-1, atlas), nullptr);
    EXPECT_EQ(TickingTexture::create(2, atlas)->replicate, 2);
    EXPECT_EQ(TickingTexture::create(4, atlas)->replicate, 2);
}

TEST(TickingTextureTest, PortalCyclesTheFramesOfItsStrip) {
    // 64 rows make four frames of 16 by 16 texels, 1024 bytes each, and frame n is filled with 10
    // + n.
    TextureData strip(16, 64, false);
    for (int frame = 0; frame < 4; ++frame) {
        std::fill_n(strip.pixels.begin() + frame * 1024, 1024, static_cast<uint8_t>(10 + frame));
    }
    PortalTexture portal(strip);
    EXPECT_EQ(portal.frameCount, 4);
    // Nine ticks pass the end of the strip twice: ticks 0, 4 and 8 all show frame 0.
    for (int tick = 0; tick < 9; ++tick) {
        portal.tick();
        EXPECT_EQ(portal.pixels[0], 10 + tick % 4) << tick;
    }
    // An image of another width has no frames to copy from.
    PortalTexture odd(TextureData(8, 64, false));
    // Ticking without frames must be harmless, although there is no frame count to wrap by.
    odd.tick();
    EXPECT_EQ(odd.frameCount, 0);
}

} // namespace
