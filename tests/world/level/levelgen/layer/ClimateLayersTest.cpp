/*
 * Checks the layers that shape climates and enlarge the grid: island growth, climate edges, the
 * doubling zoom and the Voronoi zoom. Each test fills a rectangle from a layer whose parent is a
 * plain function of x and z, so the expected cell can be worked out from the parent. The zoom
 * tests compare small requests with pieces cut from one large request, because a cell must not
 * depend on the rectangle it was asked in. Others read the requests the parent recorded to check
 * how much a layer asks for.
 */
#include "support/FunctionLayer.h"
#include "world/level/levelgen/layer/AddEdgeLayer.h"
#include "world/level/levelgen/layer/AddIslandLayer.h"
#include "world/level/levelgen/layer/VoronoiZoom.h"
#include "world/level/levelgen/layer/ZoomLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Varied cell values, so that every choice of a zoom shows.
int32_t _scattered(int32_t x, int32_t z) {
    // The products are formed in uint32_t, where they wrap; in int32_t they could overflow, which
    // is undefined. Negative coordinates convert to large unsigned values, so the result stays in
    // 0 to 6 for them as well.
    return static_cast<int32_t>(
        (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) % 7u);
}

// The cells of `inner` cut from `outer`, both row by row.
std::vector<int32_t> _cut(const std::vector<int32_t>& outer, int32_t outerWidth, int32_t dx, int32_t dz,
                          int32_t width, int32_t height) {
    std::vector<int32_t> cells;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            // `dx` and `dz` are offsets inside `outer`, not world coordinates, so callers subtract
            // the origin of the outer rectangle first.
            cells.push_back(outer[static_cast<size_t>((dz + j) * outerWidth + dx + i)]);
        }
    }
    return cells;
}

TEST(ClimateLayersTest, AnOceanCellWithOneLandDiagonalTakesItOneTimeInThree) {
    int32_t targetX = 0;
    int32_t diagonal = 0;
    // The lambda holds `targetX` and `diagonal` by reference, so moving them changes the parent
    // without building a new layer. The only cell that can be land is the one diagonally before
    // the target, at (targetX - 1, -1).
    auto parent = std::make_shared<FunctionLayer>(
        [&](int32_t x, int32_t z) { return x == targetX - 1 && z == -1 ? diagonal : 0; });
    AddIslandLayer layer(3, parent);
    layer.initWorldSeed(99);
    for (const int32_t value : {1, 4}) {
        diagonal = value;
        int32_t copied = 0;
        for (targetX = 0; targetX < 600; ++targetX) {
            // One cell per request, at 600 different positions, so each gets its own seed and its
            // own draw.
            const int32_t cell = fillCells(layer, targetX, 0, 1, 1).at(0);
            ASSERT_TRUE(cell == 0 || cell == value);
            copied += cell == value ? 1 : 0;
        }
        if (value == 4) {
            EXPECT_EQ(copied, 600) << "a frozen diagonal survives either way";
        } else {
            // One in three of 600 is 200. The standard deviation is about 11.5, so a margin of 50
            // on either side is more than four of them.
            EXPECT_GT(copied, 150);
            EXPECT_LT(copied, 250);
        }
    }
}

TEST(ClimateLayersTest, SpecialMarksOnlyLandAndOnlyBitsEightToEleven) {
    auto parent = std::make_shared<FunctionLayer>(_scattered);
    AddEdgeLayer layer(3, parent, AddEdgeLayer::Mode::SpecialMarks);
    layer.initWorldSeed(5);
    const std::vector<int32_t> in = fillCells(*parent, -10, -10, 24, 24);
    const std::vector<int32_t> out = fillCells(layer, -10, -10, 24, 24);
    ASSERT_EQ(out.size(), in.size());
    int32_t marked = 0;
    for (size_t k = 0; k < in.size(); ++k) {
        // Clearing bits 8 to 11 must give the parent's value back, so the mark is the only change
        // allowed.
        EXPECT_EQ(out[k] & ~0xF00, in[k]);
        // Without this a marked ocean cell would pass the check above, since masking hides the
        // mark.
        if (in[k] == 0) {
            EXPECT_EQ(out[k], 0);
        }
        marked += out[k] != in[k] ? 1 : 0;
    }
    EXPECT_GT(marked, 10) << "about one land cell in 13";
    // The parent was also read directly above, but the layer asked later, so back() is the layer's
    // request.
    EXPECT_EQ(parent->requests.back().width, 24) << "the same rectangle, no border";
}

TEST(ClimateLayersTest, ClimateEdges) {
    struct Case {
        AddEdgeLayer::Mode mode;
        int32_t centre, around, expected;
    };
    // In the first mode a 1 beside a 3 or 4 becomes 2; in the second a 4 beside a 1 or 2 becomes
    // 3. The remaining rows hold pairs that must stay as they are.
    const Case cases[] = {
        {AddEdgeLayer::Mode::WarmToTemperate, 1, 3, 2}, {AddEdgeLayer::Mode::WarmToTemperate, 1, 4, 2},
        {AddEdgeLayer::Mode::WarmToTemperate, 1, 2, 1}, {AddEdgeLayer::Mode::WarmToTemperate, 3, 4, 3},
        {AddEdgeLayer::Mode::FrozenToCold, 4, 1, 3},    {AddEdgeLayer::Mode::FrozenToCold, 4, 2, 3},
        {AddEdgeLayer::Mode::FrozenToCold, 4, 3, 4},    {AddEdgeLayer::Mode::FrozenToCold, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << ' ' << c.centre << ' ' << c.around);
        // One orthogonal neighbour differs; diagonals do not count.
        auto parent = std::make_shared<FunctionLayer>([&](int32_t x, int32_t z) {
            if (x == 0 && z == 0) {
                return c.centre;
            }
            // The diagonal always holds 3. With centre 1 and neighbour 2 in the first mode the
            // expected result is still 1, which would be 2 if that diagonal counted.
            return x == 1 && z == 0 ? c.around : (x == -1 && z == -1 ? 3 : c.centre);
        });
        AddEdgeLayer layer(2, parent, c.mode);
        EXPECT_EQ(fillCells(layer, 0, 0, 1, 1).at(0), c.expected);
    }
}

TEST(ClimateLayersTest, ZoomCellsDoNotDependOnTheRectangle) {
    auto parent = std::make_shared<FunctionLayer>(_scattered);
    ZoomLayer layer(2001, parent);
    layer.initWorldSeed(-42);
    const std::vector<int32_t> whole = fillCells(layer, -8, -8, 20, 20);
    // Odd and even origins and sizes are mixed, since a doubled grid treats the two differently.
    // All rectangles lie within -8 to 11, the span of `whole`.
    for (const auto& [x, z, w, h] :
         {std::tuple{-7, -8, 9, 5}, std::tuple{-8, -7, 4, 4}, std::tuple{-5, -3, 11, 13},
          std::tuple{3, 3, 1, 1}, std::tuple{0, 0, 12, 12}}) {
        SCOPED_TRACE(testing::Message() << x << ',' << z << ' ' << w << 'x' << h);
        EXPECT_EQ(fillCells(layer, x, z, w, h), _cut(whole, 20, x + 8, z + 8, w, h));
    }
    // Each parent cell's own value stays at the even corner.
    for (int32_t z = -8; z < 12; z += 2) {
        for (int32_t x = -8; x < 12; x += 2) {
            // Cell (-6, 4), for example, holds the parent's cell (-3, 2) and sits at index 12 * 20
            // + 2 = 242.
            EXPECT_EQ(whole[static_cast<size_t>((z + 8) * 20 + x + 8)], _scattered(x >> 1, z >> 1));
        }
    }
}

TEST(ClimateLayersTest, ZoomOfCountZeroIsTheParentItself) {
    auto parent = std::make_shared<FunctionLayer>(1);
    EXPECT_EQ(ZoomLayer::zoom(parent, 0), parent);
    const std::shared_ptr<Layer> twice = ZoomLayer::zoom(parent, 2);
    ASSERT_NE(twice, parent);
    // The base seed depends on the layer's constant, so equality with a layer built from 1001
    // shows which constant the outer of the two zooms received.
    EXPECT_EQ(twice->getBaseSeed(), ZoomLayer(1001, nullptr).getBaseSeed());
    // Two steps up lead back to the parent, so exactly two layers were added.
    EXPECT_EQ(twice->getParent()->getParent(), parent);
}

TEST(ClimateLayersTest, VoronoiAsksSixBySixParentCellsForAChunk) {
    auto parent = std::make_shared<FunctionLayer>(_scattered);
    VoronoiZoom layer(10, parent);
    layer.initWorldSeed(3);
    LayerWorkArea area;
    // The parent column is (x - 2) >> 2: 32 gives 7 and the last column, 47, gives 11, plus the
    // point beyond it, 12, which makes six. In z, -48 gives -50 >> 2 = -13, rounded down, and -33
    // gives -9, plus -8.
    ASSERT_TRUE(layer.fillArea(area, 32, -48, 16, 16));
    ASSERT_EQ(parent->requests.size(), 1u);
    const FunctionLayer::Request& request = parent->requests[0];
    EXPECT_EQ(request.x, 7);
    EXPECT_EQ(request.z, -13);
    EXPECT_EQ(request.width, 6);
    EXPECT_EQ(request.height, 6);
}

TEST(ClimateLayersTest, VoronoiCellsComeFromTheFourPointsAround) {
    // Each parent cell in a 16 x 16 range has its own value, so a match names one point. The
    // values stop at 255 because the zoom keeps only the low eight bits of most cells.
    auto parent =
        std::make_shared<FunctionLayer>([](int32_t x, int32_t z) { return (x & 15) * 16 + (z & 15); });
    VoronoiZoom layer(10, parent);
    layer.initWorldSeed(8);
    const std::vector<int32_t> cells = fillCells(layer, -20, 9, 20, 20);
    for (int32_t j = 0; j < 20; ++j) {
        for (int32_t i = 0; i < 20; ++i) {
            // The shift rounds down for negative numbers too: column -20 gives -22 >> 2 = -6,
            // where a division would give -5.
            const int32_t cx = (-20 + i - 2) >> 2;
            const int32_t cz = (9 + j - 2) >> 2;
            const int32_t v = cells[static_cast<size_t>(j * 20 + i)];
            const bool around = v == parent->cell(cx, cz) || v == parent->cell(cx + 1, cz) ||
                                v == parent->cell(cx, cz + 1) || v == parent->cell(cx + 1, cz + 1);
            EXPECT_TRUE(around) << i << ',' << j;
        }
    }
}

TEST(ClimateLayersTest, VoronoiRequestsOfAnyWidthMatchALargerOne) {
    auto parent = std::make_shared<FunctionLayer>(_scattered);
    VoronoiZoom layer(10, parent);
    layer.initWorldSeed(11);
    const std::vector<int32_t> whole = fillCells(layer, 0, 0, 24, 24);
    // Four origins cover the positions inside a block of four, and widths up to 7 end both within
    // a block and past its edge.
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t w = 1; w <= 7; ++w) {
            SCOPED_TRACE(testing::Message() << x << ' ' << w);
            EXPECT_EQ(fillCells(layer, x, x, w, w), _cut(whole, 24, x, x, w, w));
            EXPECT_EQ(fillCells(layer, x + 1, x, w, 3), _cut(whole, 24, x + 1, x, w, 3));
        }
    }
}

TEST(ClimateLayersTest, VoronoiMasksAllButTheFirstBlocksWestCorners) {
    auto parent = std::make_shared<FunctionLayer>(300);
    VoronoiZoom layer(10, parent);
    layer.initWorldSeed(1);
    // Column 2 is where a block starts, as (2 - 2) >> 2 is 0, so the first four cells of the row
    // are exactly the first block.
    const std::vector<int32_t> cells = fillCells(layer, 2, 2, 16, 4);
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t v = cells[static_cast<size_t>(i)];
        // 300 & 255 is 44, the masked value. The full 300 is accepted only in the first block, and
        // not required there, since the nearest point may be one that is masked.
        EXPECT_TRUE(v == 44 || (i < 4 && v == 300)) << i << ": " << v;
    }
}

} // namespace
