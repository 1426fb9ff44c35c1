/*
 * Lays single stone columns, runs a biome's surface builder over them and compares the tiles with
 * values worked out beforehand. The fixture writes a column into its one chunk, the biome rewrites
 * it, and at() reads it back. Where the result hangs on chance, a mirror Random with the same seed
 * repeats the builder's draws, so they must be taken in the builder's order. The mesa tests also
 * check the clay band table against a separate computation on std::mt19937.
 */
#include "world/level/biome/Biome.h"

#include "support/ChunkNeighborhood.h"
#include "support/DrawCount.h"
#include "util/Random.h"
#include "world/level/biome/MesaBiome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

using namespace BiomeId;

constexpr TileID kStone = 1;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kBedrock = 7;
constexpr TileID kWater = 9;
constexpr TileID kSand = 12;
constexpr TileID kGravel = 13;
constexpr TileID kSandstone = 24;
constexpr TileID kIce = 79;
constexpr TileID kSnowBlock = 80;
constexpr TileID kWaterlily = 111;
constexpr TileID kStainedClay = 159;
constexpr TileID kHardenedClay = 172;
constexpr TileID kPodzol = 243;

// One column of chunk (0, 0) to build surfaces on: stone from y 1 to `top`,
// water over it up to y 62 when asked, air above.
class BiomeSurfaceTest : public testing::Test {
protected:
    BiomeSurfaceTest() : world({.radius = 0, .state = ChunkState::Generated}), chunk(world.chunk(0, 0)) {}

    // Only the low four bits of x and z pick the column, so x 35 lands at x 3 of the one chunk.
    // The full height is rewritten and its data cleared, so a column can be reused without
    // leftovers from an earlier build.
    void column(int x, int z, int top, bool water = false) {
        for (int y = 0; y < kChunkHeight; ++y) {
            const TileID id = y >= 1 && y <= top ? kStone : (water && y <= 62 ? kWater : 0);
            chunk.tiles[static_cast<size_t>(LevelChunk::tileIndex(x & 15, y, z & 15))] = id;
            chunk.data.set(LevelChunk::tileIndex(x & 15, y, z & 15), 0);
        }
    }
    FullTile at(int x, int y, int z) const { return chunk.getTileAndData(ChunkTilePos(x & 15, y, z & 15)); }
    // The draws of the default builder before its first run: the depth,
    // then the bedrock layers.
    static int32_t depthOf(Random& mirror, float noise) {
        // With noise 0 the sum runs from 3.0 to about 3.25, and the cast cuts it to 3 whatever the
        // draw.
        const int32_t depth = static_cast<int32_t>(mirror.nextFloat() * 0.25f + (noise * 0.33333334f + 3.0f));
        return depth;
    }
    void expectBedrock(int x, int z, uint32_t draw) const {
        // The low two bits give 1 to 4 layers on top of y 0, which is bedrock too: a draw ending
        // in binary 10 gives 3, so y 0 to 3 are bedrock and y 4 must not be.
        const int layers = static_cast<int>(draw & 3u) + 1;
        for (int y = 0; y <= layers; ++y) {
            EXPECT_EQ(at(x, y, z).id, kBedrock) << y;
        }
        EXPECT_NE(at(x, layers + 1, z).id, kBedrock);
    }

    // Members are initialised in this order and chunk refers into world, so world has to come
    // first.
    ChunkNeighborhood world;
    LevelChunk& chunk;
};

TEST_F(BiomeSurfaceTest, TheDefaultBuilderLaysTopFillerAndBedrock) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        column(3, 4, 70);
        Random random(seed);
        Random mirror(seed);
        Biome::plains->buildSurfaceAt(random, chunk, TilePos(3, 0, 4), 0.0f);
        const int32_t depth = depthOf(mirror, 0.0f);
        expectBedrock(3, 4, mirror._genRandInt32());
        EXPECT_EQ(drawsBetween(mirror, random), 0) << "two draws before the first run";
        EXPECT_EQ(at(3, 70, 4), FullTile(kGrass, 0));
        // Depth 3 puts dirt at y 67 to 69, and stone starts again at 66.
        for (int y = 70 - depth; y < 70; ++y) {
            EXPECT_EQ(at(3, y, 4).id, kDirt) << y;
        }
        EXPECT_EQ(at(3, 69 - depth, 4).id, kStone);
        EXPECT_EQ(at(3, 71, 4).id, 0);
    }
}

TEST_F(BiomeSurfaceTest, SeaFloorsBelowFiftySixLessTheDepthTurnToGravel) {
    // The depth is 3, so the limit is 56 - 3 = 53 and a floor at 50 lies under it.
    column(5, 5, 50, true);
    Random random(7u);
    Biome::plains->buildSurfaceAt(random, chunk, TilePos(5, 0, 5), 0.0f);
    EXPECT_EQ(at(5, 50, 5).id, kGravel);
    EXPECT_EQ(at(5, 49, 5).id, kStone) << "after gravel the filler is stone";
    EXPECT_EQ(at(5, 51, 5).id, kWater);

    // A floor at 58 keeps the run rule: below y 62 it takes the filler.
    column(6, 5, 58, true);
    Random again(7u);
    Biome::plains->buildSurfaceAt(again, chunk, TilePos(6, 0, 5), 0.0f);
    EXPECT_EQ(at(6, 58, 5).id, kDirt);
}

TEST_F(BiomeSurfaceTest, ANoiseThatLeavesNoDepthGivesNoTopTile) {
    // depth 0: the first stone becomes the top, which is air (water or ice
    // below y 63), and the run below stays stone.
    struct Case {
        int32_t biome;
        int top;
        TileID expected;
    };
    const Case cases[] = {
        {kPlains, 70, 0}, {kPlains, 62, kWater}, {kIcePlains, 62, kIce}, {kIcePlains, 64, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        column(8, 8, c.top);
        Random random(5u);
        // A third of -12 plus 3 is -1, and the draw adds at most 0.25, so no filler depth is left.
        Biome::getBiome(c.biome)->buildSurfaceAt(random, chunk, TilePos(8, 0, 8), -12.0f);
        EXPECT_EQ(at(8, c.top, 8).id, c.expected);
        EXPECT_EQ(at(8, c.top - 1, 8).id, kStone);
    }
}

TEST_F(BiomeSurfaceTest, ARunThatEndsInSandContinuesAsSandstone) {
    column(2, 2, 70);
    Random random(11u);
    Random mirror(11u);
    Biome::getBiome(kDesert)->buildSurfaceAt(random, chunk, TilePos(2, 0, 2), 0.0f);
    const int32_t depth = depthOf(mirror, 0.0f);
    // The bedrock draw falls between the depth and the sandstone draw; taking it here keeps the
    // mirror in step.
    mirror._genRandInt32();
    // Height above y 63 lengthens the sandstone: 70 - 3 - 63 = 4, plus 0 to 3 from the draw. With
    // 5 layers it fills y 62 to 66 and stone returns at 61.
    const int32_t sandstone = static_cast<int32_t>(mirror._genRandInt32() & 3u) + (70 - depth - 63);
    for (int y = 70 - depth; y <= 70; ++y) {
        EXPECT_EQ(at(2, y, 2).id, kSand) << y;
    }
    for (int y = 70 - depth - sandstone; y < 70 - depth; ++y) {
        EXPECT_EQ(at(2, y, 2).id, kSandstone) << y;
    }
    EXPECT_EQ(at(2, 70 - depth - sandstone - 1, 2).id, kStone);
}

TEST_F(BiomeSurfaceTest, KindsPickTheColumnsTopByTheNoise) {
    struct Case {
        const char* what;
        int32_t biome;
        float noise;
        FullTile top;
    };
    const Case cases[] = {
        {"mega taiga podzol", kMegaTaiga, 0.0f, {kPodzol, 0}},
        {"mega taiga coarse dirt", kMegaTaiga, 2.0f, {kDirt, 1}},
        {"mega taiga grass", kMegaTaiga, -1.0f, {kGrass, 0}},
        {"mega spruce podzol", kMegaTaiga + kMutated, 0.5f, {kPodzol, 0}},
        {"taiga grass", BiomeId::kTaiga, 2.0f, {kGrass, 0}},
        {"hills stone", kExtremeHills, 1.5f, {kStone, 0}},
        {"hills edge grass", kExtremeHillsEdge, 1.5f, {kGrass, 0}},
        {"hills plus grass", kExtremeHillsPlus, 1.5f, {kGrass, 0}},
        {"hills M gravel", kExtremeHills + kMutated, 0.5f, {kGravel, 0}},
        {"hills M gravel below", kExtremeHillsPlus + kMutated, -0.5f, {kGravel, 0}},
        {"hills M grass", kExtremeHills + kMutated, 0.0f, {kGrass, 0}},
        {"savanna M stone", kSavanna + kMutated, 2.0f, {kStone, 0}},
        {"savanna M coarse dirt", kSavanna + kMutated, 0.0f, {kDirt, 1}},
        {"savanna M grass", kSavannaPlateau + kMutated, -1.0f, {kGrass, 0}},
        {"spikes snow", kIcePlains + kMutated, 0.0f, {kSnowBlock, 0}},
        {"mutated forwards to its base", BiomeId::kTaiga + kMutated, 0.0f, {kGrass, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column(1, 9, 75);
        Random random(3u);
        Biome::getBiome(c.biome)->buildSurfaceAt(random, chunk, TilePos(1, 0, 9), c.noise);
        EXPECT_EQ(at(1, 75, 9), c.top);
    }
}

TEST_F(BiomeSurfaceTest, SwampsFloodTheirLowShoresWhereNoiseARisesAboveZero) {
    const Biome& swamp = *Biome::getBiome(kSwampland);
    int flooded = 0;
    int lilies = 0;
    int dry = 0;
    for (int x = 0; x < 64; ++x) {
        for (int z = 0; z < 64; z += 3) {
            // Sampling the swamp's own noise at a quarter of the tile position predicts the
            // outcome: 0.05 means water at 62 under a lily, 0.3 water alone, -0.1 dry grass.
            const float m =
                swamp.noiseA->getValue(static_cast<float>(x) * 0.25f, static_cast<float>(z) * 0.25f);
            column(x, z, 62);
            Random random(1u);
            swamp.buildSurfaceAt(random, chunk, TilePos(x, 0, z), 0.0f);
            if (m > 0.0f) {
                EXPECT_EQ(at(x, 62, z).id, kWater) << x << "," << z;
                EXPECT_EQ(at(x, 63, z).id, m < 0.12f ? kWaterlily : 0) << x << "," << z;
                ++flooded;
                lilies += m < 0.12f ? 1 : 0;
            } else {
                EXPECT_EQ(at(x, 62, z).id, kGrass) << x << "," << z;
                ++dry;
            }
        }
    }
    // Without these counts the loop would also pass if the noise never produced one of the three
    // outcomes.
    EXPECT_GT(flooded, 0);
    EXPECT_GT(lilies, 0);
    EXPECT_GT(dry, 0);
    // Water already at 62 gets no lily.
    column(0, 0, 61, true);
    Random random(1u);
    swamp.buildSurfaceAt(random, chunk, TilePos(0, 0, 0), 0.0f);
    EXPECT_EQ(at(0, 63, 0).id, 0);
}

// The band table as the mesa's rules give it, from the reference generator.
std::array<uint8_t, 64> referenceBands(uint32_t seed) {
    std::mt19937 mt(seed);
    for (int i = 0; i < 259; ++i) {
        mt(); // the band-offset noise's one octave
    }
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(mt()) % n; };
    std::array<uint8_t, 64> bands;
    // 16 marks tiles that no colour has reached; the colours written below lie between 0 and 14.
    bands.fill(16);
    for (uint32_t i = 0; i < 64;) {
        // Remainders 0 and 4 put colour 1 at index 1 and then at 2 + 5 = 7. The extra step after a
        // hit keeps two such tiles from touching, and i can pass 63 before the write, hence the
        // check.
        i += below(5) + 1;
        if (i < 64) {
            bands[i] = 1;
        }
        ++i;
    }
    // Paints two to five runs of base to base + 2 tiles. The length is drawn before the start, and
    // a run is cut at the table's end instead of wrapping: length 3 from 62 fills only 62 and 63.
    const auto runs = [&](uint32_t base, uint8_t colour) {
        const uint32_t count = (mt() & 3u) + 2u;
        for (uint32_t r = 0; r < count; ++r) {
            const uint32_t length = below(3) + base;
            const uint32_t start = mt() & 63u;
            for (uint32_t k = start; k < 64 && k < start + length; ++k) {
                bands[k] = colour;
            }
        }
    };
    // Later runs paint over earlier ones and all of them advance the generator, so these calls
    // cannot change places.
    runs(1, 4);
    runs(2, 12);
    runs(1, 14);
    const uint32_t whites = below(3) + 3;
    uint32_t k = 0;
    for (uint32_t w = 0; w < whites; ++w) {
        // The steps of 4 to 19 add up, so k can leave the table; after that only the step itself
        // is drawn.
        k += (mt() & 15u) + 4u;
        if (k < 64) {
            bands[k] = 0;
            // Bit 27 of a fresh draw decides each edge. The bounds test short-circuits, so a white
            // tile at 63 takes no draw for the edge after it.
            if (k > 1 && (mt() & 0x8000000u) != 0) {
                bands[k - 1] = 8;
            }
            if (k < 63 && (mt() & 0x8000000u) != 0) {
                bands[k + 1] = 8;
            }
        }
    }
    return bands;
}

TEST_F(BiomeSurfaceTest, TheMesaBandsEqualTheReferenceForEverySeed) {
    // Two of these seeds turn negative in the cast to int32_t and must still seed the generator
    // with the same 32 bits.
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu, 0x80000000u, 987654321u}) {
        SCOPED_TRACE(seed);
        const MesaBiome::Strata strata(static_cast<int32_t>(seed));
        EXPECT_EQ(strata.bands, referenceBands(seed));
    }
    // Every mesa builds the same table for a seed; the lookup repeats every
    // 64 tiles.
    auto& mesa = static_cast<MesaBiome&>(*Biome::getBiome(kMesa));
    auto& plateau = static_cast<MesaBiome&>(*Biome::getBiome(kMesaPlateau + kMutated));
    mesa.refreshBiome(424242);
    plateau.refreshBiome(424242);
    EXPECT_EQ(mesa.strata().bands, plateau.strata().bands);
    EXPECT_EQ(mesa.strata().bands, referenceBands(424242u));
    for (int x : {0, 100, -3000}) {
        EXPECT_EQ(mesa.getBand(x, 0, 17), mesa.getBand(x, 64, 17));
    }
}

class MesaSurfaceTest : public BiomeSurfaceTest {
protected:
    // The biomes are shared and the strata test refreshes two mesas with seed 424242, so a fixed
    // seed is set again before each test.
    void SetUp() override { Biome::refreshBiomes(2024); }
};

TEST_F(MesaSurfaceTest, RedSandOverOrangeClayNearTheSea) {
    column(4, 4, 64);
    Random random(8u);
    Random mirror(8u);
    Biome::getBiome(kMesa)->buildSurfaceAt(random, chunk, TilePos(4, 0, 4), 0.0f);
    // The mesa draws bedrock first and the depth second, the reverse of the default builder. The
    // depth comes to 3, so the clay covers y 60 to 63 and stone follows at 59.
    mirror._genRandInt32();
    const int32_t m = static_cast<int32_t>(mirror.nextFloat() * 0.25f + 3.0f);
    EXPECT_EQ(at(4, 64, 4), FullTile(kSand, 1));
    for (int y = 64 - (m + 1); y < 64; ++y) {
        EXPECT_EQ(at(4, y, 4), FullTile(kStainedClay, 1)) << y;
    }
    EXPECT_EQ(at(4, 64 - (m + 2), 4).id, kStone);
}

TEST_F(MesaSurfaceTest, HighGroundTakesTheBandsForFifteenLayersAndKeepsTheRestStone) {
    const auto& mesa = static_cast<const MesaBiome&>(*Biome::getBiome(kMesa));
    for (float noise : {0.0f, 0.5f}) {
        SCOPED_TRACE(noise);
        column(7, 2, 110);
        Random random(4u);
        mesa.buildSurfaceAt(random, chunk, TilePos(7, 0, 2), noise);
        // Noise 0 gives a cosine of 1 and a top tile of plain hardened clay; noise 0.5 gives one
        // near 0, and the top takes its band like the tiles below.
        const bool plain = std::cos(noise * 3.1415927f) > 0.5f;
        for (int y = 96; y <= 110; ++y) {
            const uint8_t band = plain && y == 110 ? MesaBiome::kHardenedClayBand : mesa.getBand(7, y, 2);
            const FullTile expected = band == MesaBiome::kHardenedClayBand ? FullTile(kHardenedClay, 0)
                                                                           : FullTile(kStainedClay, band);
            EXPECT_EQ(at(7, y, 2), expected) << y;
        }
        EXPECT_EQ(at(7, 95, 2).id, kStone) << "fifteen layers at most";
    }
}

TEST_F(MesaSurfaceTest, TheForestPlateauPutsGrassOrCoarseDirtOnItsHeights) {
    for (float noise : {0.0f, 0.5f}) {
        column(3, 3, 100);
        Random random(6u);
        Biome::getBiome(kMesaPlateauF)->buildSurfaceAt(random, chunk, TilePos(3, 0, 3), noise);
        EXPECT_EQ(at(3, 100, 3), noise == 0.0f ? FullTile(kDirt, 1) : FullTile(kGrass, 0));
        const TileID below = at(3, 99, 3).id;
        EXPECT_TRUE(below == kStainedClay || below == kHardenedClay) << "bands continue below";
    }
}

TEST_F(MesaSurfaceTest, OnlyTheBryceVariantRaisesPillars) {
    int pillars = 0;
    for (int32_t id : {kMesa, kMesa + kMutated}) {
        for (int x = 0; x < 48; ++x) {
            for (int z = 0; z < 48; z += 4) {
                // Positions 16 apart share a column of the chunk, so it is laid afresh before each
                // build; otherwise a pillar raised at x 0 would still stand at x 16.
                column(x, z, 64);
                Random random(static_cast<uint32_t>(x * 31 + z));
                Biome::getBiome(id)->buildSurfaceAt(random, chunk, TilePos(x, 0, z), 1.5f);
                const bool raised = at(x, 65, z).id != 0;
                if (id == kMesa) {
                    EXPECT_FALSE(raised) << x << "," << z;
                } else {
                    pillars += raised ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(pillars, 0);
}

} // namespace
