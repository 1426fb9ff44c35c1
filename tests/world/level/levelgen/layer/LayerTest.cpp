/*
 * Checks the random machinery shared by the layers, then the island layer that starts the chain
 * and the size limits on requests. Seeding runs in three steps: a constant gives the base seed,
 * initWorldSeed mixes in the world, and initChunkSeed sets the state for a cell, from which
 * nextRandom draws. Expected values come from literals, from the reference port or from a second
 * layer seeded alike. The order of these calls matters, since a draw depends on the state that the
 * earlier ones left.
 */
#include "world/level/levelgen/layer/Layer.h"

#include "support/FunctionLayer.h"
#include "support/ReferenceBiomeLayers.h"
#include "world/level/levelgen/layer/AddIslandLayer.h"
#include "world/level/levelgen/layer/IslandLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A layer for reaching the random operations alone.
class BareLayer : public Layer {
public:
    // No parent, so seeding ends at this layer and only its own state is involved.
    explicit BareLayer(int32_t constant) : Layer(constant, nullptr) {}
    bool fillArea(LayerWorkArea&, int32_t, int32_t, int32_t, int32_t) override { return false; }
};

TEST(LayerTest, BaseSeedOfAConstant) {
    // A fixed literal, so that a mistake made alike in the layer and in the reference port would
    // still be seen.
    EXPECT_EQ(BareLayer(1).getBaseSeed(), 3107951898966440229);
    for (const int32_t constant : {0, 2, 100, 1000, 2003}) {
        EXPECT_EQ(static_cast<uint64_t>(BareLayer(constant).getBaseSeed()),
                  ReferenceBiomeLayers::baseSeed(constant))
            << constant;
    }
}

TEST(LayerTest, WorldSeedIsTheSameWhenSetAgainAndParentsAreSeededToo) {
    auto parent = std::make_shared<IslandLayer>(1);
    AddIslandLayer layer(2, parent);
    const int64_t first = layer.initWorldSeed(12345);
    EXPECT_EQ(layer.initWorldSeed(12345), first);
    EXPECT_EQ(layer.getWorldSeed(), first);
    // The test never seeds the parent itself, so a seed found there was passed on by the child.
    EXPECT_NE(parent->getWorldSeed(), 0);
    EXPECT_NE(layer.initWorldSeed(12346), first);
}

TEST(LayerTest, DrawsAreNeverNegative) {
    BareLayer layer(7);
    layer.initWorldSeed(-987654321);
    int negativeStates = 0;
    for (int32_t x = -50; x < 50; ++x) {
        layer.initChunkSeed(x, -3 * x);
        // Sampled before the draws, because each draw moves the state on.
        negativeStates += layer.getChunkSeed() < 0 ? 1 : 0;
        for (const int32_t n : {2, 3, 10, 57, 299999}) {
            // In C++ a remainder takes the sign of the dividend, so a negative state would give a
            // negative result if it were not lifted: -7 % 3 is -1, and adding 3 makes it 2.
            const int32_t r = layer.nextRandom(n);
            EXPECT_GE(r, 0);
            EXPECT_LT(r, n);
        }
    }
    EXPECT_GT(negativeStates, 10) << "negative states are what the test is about";
}

TEST(LayerTest, ADrawComesFromTheStateBeforeItsStep) {
    BareLayer layer(5);
    layer.initWorldSeed(77);
    layer.initChunkSeed(-4, 9);
    const int64_t state = layer.getChunkSeed();
    // Recomputes the draw from the state as it was before the call: the low 24 bits are dropped,
    // then the remainder is taken.
    const int64_t r = (state >> 24) % 1000;
    EXPECT_EQ(layer.nextRandom(1000), r < 0 ? r + 1000 : r);
    const uint64_t s = static_cast<uint64_t>(state);
    // The step is done on unsigned numbers, where it wraps modulo 2^64; the same products in
    // int64_t could overflow, which is undefined.
    const uint64_t next =
        s * (s * Layer::kMultiplier + Layer::kIncrement) + static_cast<uint64_t>(layer.getWorldSeed());
    EXPECT_EQ(static_cast<uint64_t>(layer.getChunkSeed()), next);
}

TEST(LayerTest, ModeOrRandomRules) {
    struct Case {
        int32_t a, b, c, d;
        int32_t expected; // -1: a draw decides
    };
    // The number before each colon is the rule that should decide, and the values are chosen so
    // that the expected one can be told from the others.
    const Case cases[] = {
        {1, 2, 2, 2, 2},  // 1: b = c = d
        {3, 3, 3, 4, 3},  // 2: a = b = c
        {3, 3, 4, 3, 3},  // 3: a = b = d
        {3, 4, 3, 3, 3},  // 4: a = c = d
        {5, 5, 6, 6, -1}, // two pairs: no rule but the last holds
        {5, 5, 6, 7, 5},  // 5: a = b, c != d
        {5, 6, 5, 7, 5},  // 6: a = c, b != d
        {5, 6, 7, 5, 5},  // 7: a = d, b != c
        {5, 6, 6, 7, 6},  // 8: b = c, a != d
        {5, 6, 7, 6, 6},  // 9: b = d, a != c
        {5, 6, 7, 7, 7},  // 10: c = d, a != b
        {1, 2, 3, 4, -1}, // 11: all different
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ' ' << c.b << ' ' << c.c << ' ' << c.d);
        BareLayer layer(9);
        layer.initWorldSeed(1);
        layer.initChunkSeed(3, 4);
        const int64_t before = layer.getChunkSeed();
        const int32_t result = layer.selectModeOrRandom(c.a, c.b, c.c, c.d);
        if (c.expected >= 0) {
            EXPECT_EQ(result, c.expected);
            EXPECT_EQ(layer.getChunkSeed(), before) << "only the last rule draws";
        } else {
            EXPECT_NE(layer.getChunkSeed(), before);
            // The twin has the same constant and seeds, hence the same state, so its first draw of
            // 0 to 3 is the index the layer must have used among a, b, c, d.
            BareLayer twin(9);
            twin.initWorldSeed(1);
            twin.initChunkSeed(3, 4);
            const int32_t values[4] = {c.a, c.b, c.c, c.d};
            EXPECT_EQ(result, values[twin.nextRandom(4)]);
        }
    }
}

TEST(LayerTest, IslandsOfSeedZero) {
    // Computed independently; rows are z = -4 ... 3, columns x = -4 ... 3.
    const std::vector<int32_t> expected = {
        0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 1, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 1, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 1, 0, 0, 0, //
    };
    IslandLayer islands(1);
    islands.initWorldSeed(0);
    // The rectangle starts at (-4, -4), so the origin is at index 4 * 8 + 4 = 36, the 1 in the
    // fifth row.
    EXPECT_EQ(fillCells(islands, -4, -4, 8, 8), expected);
    EXPECT_EQ(ReferenceBiomeLayers::islands(0, -4, -4, 8, 8), expected);
}

TEST(LayerTest, IslandAtTheOriginWhateverTheDraw) {
    for (const int64_t seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        IslandLayer islands(1);
        islands.initWorldSeed(seed);
        for (const auto& [x, z, w, h] :
             {std::tuple{0, 0, 1, 1}, std::tuple{-3, 0, 4, 2}, std::tuple{-1, -5, 2, 6}}) {
            const std::vector<int32_t> cells = fillCells(islands, x, z, w, h);
            // Finds the origin's index in each rectangle: for (-1, -5) with width 2 it is 5 * 2 +
            // 1 = 11, the last of 12 cells.
            EXPECT_EQ(cells[static_cast<size_t>(-z * w - x)], 1) << seed;
        }
        // This rectangle leaves the origin out, so the comparison rests on the drawn cells alone.
        EXPECT_EQ(fillCells(islands, 1, 1, 6, 6),
                  ReferenceBiomeLayers::islands(static_cast<uint64_t>(seed), 1, 1, 6, 6));
    }
}

TEST(LayerTest, RequestsBeyondTheWorkAreaAreRefused) {
    auto parent = std::make_shared<FunctionLayer>(1);
    AddIslandLayer layer(2, parent);
    LayerWorkArea area;
    // The layer asks its parent for one more cell on each side, so 22 x 22 becomes 24 x 24 = 576
    // cells, which still fit.
    EXPECT_TRUE(layer.fillArea(area, 0, 0, 22, 22));
    EXPECT_FALSE(layer.fillArea(area, 0, 0, 23, 23)) << "the bordered request is 25 x 25 cells";
    EXPECT_FALSE(layer.fillArea(area, 0, 0, 0, 5));
    EXPECT_FALSE(layer.fillArea(area, 0, 0, -4, -4));
    // Two sides of 1 << 30 multiply to 2^60, which would wrap to 0 in 32 bits and pass for a small
    // request.
    EXPECT_FALSE(layer.fillArea(area, 0, 0, 1 << 30, 1 << 30));
}

} // namespace
