/*
 * Tests the whole chain of biome layers as the game builds it, at its two outputs: the
 * quarter-resolution grid and the column grid. Cells are compared with a separate reference
 * implementation for several seeds, world types and places, and with themselves when asked through
 * overlapping rectangles. A wide sparse sample checks that the world is a plausible mix of sea and
 * many biomes. One test covers the seed itself, which reaches the layers widened from 32 bits
 * without a sign.
 */
#include "world/level/levelgen/layer/Layer.h"

#include "support/FunctionLayer.h"
#include "support/ReferenceBiomeLayers.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/BiomeSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The stack reads the biome table and its snow, so both are set before it is built. No test here
// changes them, hence no tear-down.
class LayerStackTest : public testing::Test {
protected:
    void SetUp() override {
        Biome::initBiomes();
        Biome::resetSnow();
    }
};

struct Stack {
    // Both pointers start out null, although they are declared below, and buildLayerStack fills
    // them through its reference parameters.
    Stack(int64_t seed, int32_t type) { Layer::buildLayerStack(seed, quarter, column, type); }
    std::shared_ptr<Layer> quarter;
    std::shared_ptr<Layer> column;
};

// The column biomes of two chunk-sized rectangles, one far out on the
// negative side, for three seeds and both world sizes, and a 10 x 10 sample
// of the quarter-resolution grid.
TEST_F(LayerStackTest, MatchesTheReferencePort) {
    struct Rectangle {
        int32_t x, z, width, height;
    };
    const Rectangle rectangles[] = {{0, 0, 16, 16}, {-70001, 12347, 16, 16}};
    // The seeds are unsigned, so 4294967295 stays a positive 64-bit number through the cast and
    // does not become -1.
    for (const uint64_t seed : {0ull, 1234567ull, 4294967295ull}) {
        for (const int32_t type : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " type " << type);
            Stack stack(static_cast<int64_t>(seed), type);
            ReferenceBiomeLayers reference(seed, type);
            for (const Rectangle& r : rectangles) {
                const std::vector<int32_t> expected = reference.columns(r.x, r.z, r.width, r.height);
                EXPECT_EQ(fillCells(*stack.column, r.x, r.z, r.width, r.height), expected)
                    << r.x << ',' << r.z;
                // A quarter cell covers four columns, and the shift rounds down: -70001 >> 2 is
                // -17501, where a division would give -17500 and miss the matching cell.
                const int32_t qx = r.x >> 2;
                const int32_t qz = r.z >> 2;
                EXPECT_EQ(fillCells(*stack.quarter, qx, qz, 10, 10), reference.quarters(qx, qz, 10, 10));
            }
        }
    }
}

TEST_F(LayerStackTest, OceansAndManyBiomes) {
    // A sparse sample over 5120 x 5120 columns.
    Stack stack(1234567, 1);
    std::vector<int32_t> seen;
    int32_t ocean = 0;
    // 1280 quarter cells in steps of 64 make 20 per side, so 400 samples in all.
    for (int32_t z = -640; z < 640; z += 64) {
        for (int32_t x = -640; x < 640; x += 64) {
            const int32_t v = fillCells(*stack.quarter, x, z, 1, 1).at(0);
            // Every value must belong to a biome; a mark or intermediate climate value left in a
            // cell would tend to show here.
            ASSERT_NE(Layer::biomeOf(v), nullptr) << v;
            ocean += Layer::isOceanic(v) ? 1 : 0;
            if (std::find(seen.begin(), seen.end(), v) == seen.end()) {
                seen.push_back(v);
            }
        }
    }
    EXPECT_GE(seen.size(), 10u);
    EXPECT_GT(ocean, 20);
    // Of the 400 samples, between 21 and 359 may be ocean: wide limits that catch a world of
    // nothing but sea or land without fixing the share.
    EXPECT_LT(ocean, 360);
}

TEST_F(LayerStackTest, ASeedOfMinusOneIsReadUnsigned) {
    // The source takes a uint32_t, so -1 becomes 4294967295. It must match the stack built from
    // that number and differ from the one built from a 64-bit -1.
    BiomeSource source(static_cast<uint32_t>(-1), 1);
    Stack unsignedStack(4294967295, 1);
    Stack signedStack(-1, 1);
    const std::vector<int32_t> fromSource = fillCells(*source.getColumnResolutionLayer(), 48, -96, 16, 16);
    EXPECT_EQ(fromSource, fillCells(*unsignedStack.column, 48, -96, 16, 16));
    EXPECT_EQ(fromSource, ReferenceBiomeLayers(4294967295ull, 1).columns(48, -96, 16, 16));
    EXPECT_NE(source.getQuarterResolutionLayer()->getWorldSeed(), signedStack.quarter->getWorldSeed());
}

TEST_F(LayerStackTest, OverlappingRequestsAgree) {
    Stack stack(42, 1);
    const std::vector<int32_t> whole = fillCells(*stack.column, -8, -8, 24, 24);
    // Each 9 x 9 part lies within -8 to 15, the span of `whole`; the starts are odd and even,
    // negative and not, so they cut the zoomed blocks in different ways.
    for (const auto& [x, z] : {std::pair{-8, -8}, std::pair{-1, 3}, std::pair{5, -7}, std::pair{0, 0}}) {
        const std::vector<int32_t> part = fillCells(*stack.column, x, z, 9, 9);
        for (int32_t j = 0; j < 9; ++j) {
            for (int32_t i = 0; i < 9; ++i) {
                // Shifts by 8 because `whole` starts at -8: cell (0, 0) sits at index 8 * 24 + 8 =
                // 200.
                ASSERT_EQ(part[static_cast<size_t>(j * 9 + i)],
                          whole[static_cast<size_t>((z + 8 + j) * 24 + x + 8 + i)])
                    << x + i << ',' << z + j;
            }
        }
    }
    // Asked again, a cell is the same.
    EXPECT_EQ(fillCells(*stack.column, 3, 4, 1, 1).at(0), whole[static_cast<size_t>(12 * 24 + 11)]);
}

} // namespace
