/*
 * Runs the biome-assigning layers one at a time over invented parents and compares single cells
 * with tables of expected ids. A parent is either one constant value or a repeating pattern of
 * lone cells, so the neighbourhood of the cell under test is known exactly. Layers that draw
 * random numbers get a world seed first, and some tests also compare the chunk seed before and
 * after a fill, which tells whether a draw took place. The biome table is shared by the whole
 * process, so the fixture prepares it and puts the snow values back around each test.
 */
#include "support/FunctionLayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/levelgen/layer/BiomeEdgeLayer.h"
#include "world/level/levelgen/layer/BiomeInitLayer.h"
#include "world/level/levelgen/layer/RegionHillsLayer.h"
#include "world/level/levelgen/layer/RiverLayer.h"
#include "world/level/levelgen/layer/RiverMixerLayer.h"
#include "world/level/levelgen/layer/ShoreLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace BiomeId;

// The layers look ids up in the global biome table, so it has to be filled before a layer runs.
// Snow is reset on both sides of a test because one of them writes to a shared Biome object, and
// the change would otherwise reach whichever test runs next.
class BiomeLayersTest : public testing::Test {
protected:
    void SetUp() override {
        Biome::initBiomes();
        Biome::resetSnow();
    }
    void TearDown() override { Biome::resetSnow(); }
};

// A parent with `centre` at every cell whose x and z are multiples of 3 and
// `around` elsewhere: each such cell has four `around` neighbours.
std::shared_ptr<FunctionLayer> _islands(int32_t centre, int32_t around) {
    // The lambda copies both values, so the parent stays valid after this function returns. The
    // pattern also holds at negative coordinates: -3 % 3 is 0 in C++, while -1 % 3 is -1 and -2 %
    // 3 is -2, neither of them 0.
    return std::make_shared<FunctionLayer>(
        [=](int32_t x, int32_t z) { return x % 3 == 0 && z % 3 == 0 ? centre : around; });
}

// The centres' results over a 21 x 21 area from (0, 0).
std::vector<int32_t> _centres(Layer& layer) {
    // 21 is 7 x 3, so the area holds 49 centres. They are returned row by row: index 3 is cell (9,
    // 0), index 7 is cell (0, 3).
    const std::vector<int32_t> cells = fillCells(layer, 0, 0, 21, 21);
    std::vector<int32_t> centres;
    for (int32_t z = 0; z < 21; z += 3) {
        for (int32_t x = 0; x < 21; x += 3) {
            centres.push_back(cells[static_cast<size_t>(z * 21 + x)]);
        }
    }
    return centres;
}

// Tells whether an id occurs at least once, for tests where a draw decides which cell gets it.
bool _has(const std::vector<int32_t>& cells, int32_t id) {
    return std::find(cells.begin(), cells.end(), id) != cells.end();
}

TEST_F(BiomeLayersTest, SameBiome) {
    struct Case {
        int32_t a, b;
        bool same;
    };
    // Pairs are listed in both orders where the order could matter, as with a plateau against the
    // plain mesa. Id 50 has no biome: it matches itself, since equal ids are the same, but not
    // kForest.
    const Case cases[] = {
        {kMesaPlateauF, kMesaPlateau, true},
        {kMesaPlateau, kMesaPlateauF, true},
        {kMesa, kMesaPlateauF, true},
        {kMesaPlateauF, kMesa, false}, // the plateaus only match each other
        {kForest, kBirchForest, true},
        {kTaiga, kTaiga + kMutated, true},
        {kOcean, kDeepOcean, true},
        {kOcean, -1, true}, // outside the table reads as Ocean
        {kForest, 50, false},
        {50, 50, true},
        {kDesert, kDesertHills, true},
        {kDesert, kSavanna, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Layer::isSameBiome(c.a, c.b), c.same) << c.a << ' ' << c.b;
    }
}

TEST_F(BiomeLayersTest, BiomeInitDrawsOnlyForClimatesWithAChoice) {
    struct Case {
        int32_t value;
        bool draws;
    };
    // Values above 0xFF carry a mark in bits 8 to 11 over the climate in the low bits. In these
    // cases the mark takes the choice away from climates 2 and 3 (0x200 | 2, 0x700 | 3), while
    // 0x100 | 1 and 0xF00 | 4 still draw.
    const Case cases[] = {{kOcean, false},
                          {kDeepOcean, false},
                          {kFrozenOcean, false},
                          {kMushroomIsland, false},
                          {0x200 | 2, false},
                          {0x700 | 3, false},
                          {1, true},
                          {0x100 | 1, true},
                          {2, true},
                          {3, true},
                          {4, true},
                          {0xF00 | 4, true}};
    for (const Case& c : cases) {
        BiomeInitLayer layer(200, std::make_shared<FunctionLayer>(c.value), 1);
        layer.initWorldSeed(17);
        // Seeds the same cell that is filled below. The fill seeds the cell again, so the chunk
        // seed ends equal to `seeded` when nothing was drawn and differs after a draw.
        layer.initChunkSeed(5, 6);
        const int64_t seeded = layer.getChunkSeed();
        const int32_t biome = fillCells(layer, 5, 6, 1, 1).at(0);
        EXPECT_EQ(layer.getChunkSeed() != seeded, c.draws) << c.value << " gave " << biome;
    }
}

TEST_F(BiomeLayersTest, RoofedForestOnlyInInfiniteWorlds) {
    // Type 1 is the one whose temperate list has an eighth entry, the roofed forest. The 576 cells
    // filled below give the draw ample room to hit it, and for types 0 and 2 they show that it
    // never turns up in the sample.
    for (const int32_t type : {0, 1, 2}) {
        BiomeInitLayer layer(200, std::make_shared<FunctionLayer>(2), type);
        layer.initWorldSeed(3);
        EXPECT_EQ(layer.temperate.size(), type == 1 ? 8u : 7u);
        EXPECT_EQ(_has(fillCells(layer, 0, 0, 24, 24), kRoofedForest), type == 1) << type;
    }
}

TEST_F(BiomeLayersTest, BiomeEdges) {
    struct Case {
        int32_t centre, around, type, expected;
    };
    // The two rows with kSwampland among kJungle differ in the type alone: type 1 gives the jungle
    // edge, type 0 leaves the swamp as it is. Rows whose expected id equals the centre check that
    // the rule for that biome does not fire too easily.
    const Case cases[] = {
        {kExtremeHills, kIcePlains, 1, kExtremeHills}, // cold beside temperate
        {kExtremeHills, kDesert, 1, kExtremeHills},    // temperate hills beside anything
        {kExtremeHills, 50, 1, kExtremeHillsEdge},     // but an id without a biome
        {kMesaPlateauF, kMesaPlateau, 1, kMesaPlateauF},
        {kMesaPlateau, kDesert, 1, kMesa},
        {kMegaTaiga, kTaiga, 1, kMegaTaiga},
        {kMegaTaiga, kPlains, 1, kTaiga},
        {kDesert, kIcePlains, 1, kExtremeHillsPlus},
        {kSwampland, kDesert, 1, kPlains},
        {kSwampland, kJungle, 1, kJungleEdge},
        {kSwampland, kJungle, 0, kSwampland},
        {kPlains, kIcePlains, 1, kPlains},
    };
    for (const Case& c : cases) {
        BiomeEdgeLayer layer(1000, _islands(c.centre, c.around), c.type);
        // Index 3 is cell (9, 0). The pattern repeats every three cells, so this centre has the
        // same neighbours as the others.
        EXPECT_EQ(_centres(layer).at(3), c.expected) << c.centre << " among " << c.around;
    }
    // Ice plains (cold) and savanna (warm) cannot be neighbours.
    EXPECT_FALSE(BiomeEdgeLayer::canBeNeighbours(kIcePlains, kSavanna));
    EXPECT_TRUE(BiomeEdgeLayer::canBeNeighbours(kIcePlains, kColdTaiga));
    // The check works on pairs and needs no layer object, so it is called on the class with ids
    // alone.
    EXPECT_TRUE(BiomeEdgeLayer::canBeNeighbours(kSavanna, kForest));
}

TEST_F(BiomeLayersTest, HillsVariantsWhereTheNoiseIsOneModulo29) {
    struct Case {
        int32_t biome, noise, expected;
    };
    // The remainder is taken of the noise less 2: 3 gives 1, and 3 + 29 = 32 gives 30, which is 1
    // modulo 29 again. Noise 2 gives 0 and takes the path of the hills instead, where kBirchForest
    // still ends at a mutated id, that of its hills.
    const Case cases[] = {
        {kPlains, 3, kPlains + kMutated},
        {kPlains, 3 + 29, kPlains + kMutated},
        {kTaiga, 3, kTaiga + kMutated},
        {kTaigaHills, 3, kTaigaHills}, // no variant: unchanged
        {kTaiga, 2, kTaiga},           // v = 0: TaigaHills has no variant
        {kBirchForest, 2, kBirchForestHills + kMutated},
    };
    for (const Case& c : cases) {
        RegionHillsLayer layer(1000, std::make_shared<FunctionLayer>(c.biome),
                               std::make_shared<FunctionLayer>(c.noise));
        layer.initWorldSeed(21);
        layer.initChunkSeed(1, 1);
        // Taken with the cell already seeded, so that a later difference can only come from a draw
        // during the fill.
        const int64_t seeded = layer.getChunkSeed();
        EXPECT_EQ(fillCells(layer, 1, 1, 1, 1).at(0), c.expected) << c.biome << " at " << c.noise;
        // Picks the noises 3 and 32, since 32 % 29 is 3 too. It includes kTaigaHills, which stays
        // unchanged and must not draw either.
        if (c.noise % 29 == 3) {
            EXPECT_EQ(layer.getChunkSeed(), seeded) << "variants are not drawn";
        }
    }
}

TEST_F(BiomeLayersTest, DeepOceanIslandsNeedOceanAround) {
    // Frozen ocean counts as ocean around a deep ocean cell, desert does not, so land may rise
    // only in the first round.
    for (const int32_t around : {kFrozenOcean, kDesert}) {
        // Noise 5 is not one of the variant values (5 % 29 is 5, not 3), so what happens to a
        // centre is left to the island rule.
        RegionHillsLayer layer(1000, _islands(kDeepOcean, around), std::make_shared<FunctionLayer>(5));
        layer.initWorldSeed(4);
        const std::vector<int32_t> centres = _centres(layer);
        // Whether one centre turns to land is a matter of chance, so the test asks for at least
        // one among the 49. The fixed world seed makes the outcome the same on every run.
        const bool land = _has(centres, kPlains) || _has(centres, kForest);
        EXPECT_EQ(land, around == kFrozenOcean) << around;
        for (const int32_t v : centres) {
            // Holds whatever the draws were: a centre stays deep ocean or becomes one of the two
            // land biomes, and nothing else.
            EXPECT_TRUE(v == kDeepOcean || v == kPlains || v == kForest) << v;
        }
    }
}

TEST_F(BiomeLayersTest, Shores) {
    struct Case {
        int32_t centre, around, expected;
    };
    // Ocean and deep ocean are not interchangeable here: a mushroom island gets its shore beside
    // kOcean but not beside kDeepOcean, while plains turn to beach beside kDeepOcean as well.
    const Case cases[] = {
        {kMushroomIsland, kOcean, kMushroomIslandShore},
        {kMushroomIsland, kDeepOcean, kMushroomIsland},
        {kJungle, kOcean, kBeach},
        {kJungle, kForest, kJungle},
        {kJungle, kPlains, kJungleEdge},
        {kExtremeHills, kOcean, kStoneBeach},
        {kIcePlains, kOcean, kColdBeach},
        {kFrozenOcean, kOcean, kFrozenOcean},
        {kMesa, kDesert, kDesert},
        {kMesa, kMesaPlateau, kMesa},
        {kMesaPlateauF, kOcean, kMesaPlateauF},
        {kPlains, kDeepOcean, kBeach},
        {kSwampland, kOcean, kSwampland},
        {kRiver, kOcean, kRiver},
        {kDesert, kPlains, kDesert},
    };
    for (const Case& c : cases) {
        ShoreLayer layer(1000, _islands(c.centre, c.around));
        // Index 5 is cell (15, 0), whose four neighbours all hold `around`.
        EXPECT_EQ(_centres(layer).at(5), c.expected) << c.centre << " among " << c.around;
    }
}

TEST_F(BiomeLayersTest, ColdBeachesFollowTheSnowOfTheMoment) {
    ShoreLayer layer(1000, _islands(kIcePlains, kOcean));
    EXPECT_EQ(_centres(layer).at(0), kColdBeach);
    // Writes to the shared Biome object while the layer already exists. The next fill has to give
    // a plain beach, so the layer must read the snow when it fills and not keep it from its
    // construction. TearDown restores the value.
    Biome::biomes[kIcePlains]->snowAccumulation = 0.0f;
    EXPECT_EQ(_centres(layer).at(0), kBeach);
}

TEST_F(BiomeLayersTest, RiversAlongParityChangesAndCoasts) {
    struct Case {
        int32_t centre, around, expected;
    };
    // Here -1 stands for no river. 2 and 4 are both even and 3 and 5 both odd, so no river runs
    // between them, while 2 and 5 differ in parity. 0 and 6 are both even and still give a river,
    // because a 0 beside another value is a coast.
    const Case cases[] = {
        {2, 4, -1}, {3, 5, -1}, {2, 5, kRiver}, {0, 0, -1}, {0, 6, kRiver}, {7, 0, kRiver},
    };
    for (const Case& c : cases) {
        RiverLayer layer(1, _islands(c.centre, c.around));
        EXPECT_EQ(_centres(layer).at(1), c.expected) << c.centre << " among " << c.around;
    }
}

TEST_F(BiomeLayersTest, RiversMixIntoEverythingButOceanAndDeepOcean) {
    struct Case {
        int32_t biome, river, expected;
    };
    const Case cases[] = {
        {kOcean, kRiver, kOcean},
        {kDeepOcean, kRiver, kDeepOcean},
        {kFrozenOcean, kRiver, kRiver},
        {kIcePlains, kRiver, kFrozenRiver},
        {kMushroomIsland, kRiver, kMushroomIslandShore},
        {kMushroomIslandShore, kRiver, kMushroomIslandShore},
        {kPlains, kRiver, kRiver},
        {kPlains, -1, kPlains},
    };
    for (const Case& c : cases) {
        RiverMixerLayer layer(100, std::make_shared<FunctionLayer>(c.biome),
                              std::make_shared<FunctionLayer>(c.river));
        // A 2 x 2 fill over constant parents has to give four equal cells. Starting at x = -3
        // takes in negative coordinates too.
        EXPECT_EQ(fillCells(layer, -3, 8, 2, 2), std::vector<int32_t>(4, c.expected))
            << c.biome << ' ' << c.river;
    }
}

} // namespace
