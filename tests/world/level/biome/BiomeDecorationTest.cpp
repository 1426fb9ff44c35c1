// The decoration that belongs to one biome kind: a biome with it adds its
// tiles to a plain grassy chunk, its plain counterpart never does.

#include "support/GroundAround.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/MutatedBiome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace BiomeId;

constexpr TileID kLog = 17;
constexpr TileID kMonsterEgg = 97;
constexpr TileID kMossyCobblestone = 48;
constexpr TileID kMelon = 103;
constexpr TileID kVine = 106;
constexpr TileID kEmeraldOre = 129;
constexpr TileID kLog2 = 162;
constexpr TileID kPackedIce = 174;
constexpr TileID kHugeBrownMushroom = 99;
constexpr TileID kHugeRedMushroom = 100;

constexpr TileID kSnowBlock = 80;

// The tiles of `id` that decorating one chunk of the biome added, summed
// over the seeds 1..seeds; the ground's top is grass, or `surface`.
int added(int32_t biomeId, TileID id, uint32_t seeds, int data = -1, TileID surface = 0) {
    const Biome* biome = Biome::getBiome(biomeId);
    EXPECT_NE(biome, nullptr) << biomeId;
    if (biome == nullptr) {
        return 0;
    }
    int n = 0;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        GroundAround ground(TilePos(32, 0, -48));
        if (surface != 0) {
            ground.world.fill({16, 63, -64}, {63, 63, -17}, FullTile(surface, 0));
            ground.world.snapshot();
        }
        ground.decorate(*biome, false, seed);
        n += ground.world.changed(id, data);
    }
    return n;
}

} // namespace

TEST(BiomeDecorationTest, EachBiomeAddsItsOwnTilesAndItsPlainCounterpartNone) {
    FeatureWorld registries(0);
    struct Case {
        const char* what;
        int32_t biome;
        int32_t counterpart;
        TileID tile;
        uint32_t seeds;
        TileID surface = 0;
    };
    const Case cases[] = {
        {"emerald ore in the hills' stone", kExtremeHills, kPlains, kEmeraldOre, 2},
        {"silverfish stone in the hills", kExtremeHills, kPlains, kMonsterEgg, 2},
        {"ice spikes on snow", kIcePlains + kMutated, kIcePlains, kPackedIce, 2, kSnowBlock},
        {"jungle vines", kJungle, kForest, kVine, 2},
        {"jungle melons", kJungle, kForest, kMelon, 60},
        {"the roofed forest's dark oaks", kRoofedForest, kForest, kLog2, 2},
        {"mossy boulders of the mega taiga", kMegaTaiga, kTaiga, kMossyCobblestone, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(added(c.biome, c.tile, c.seeds, -1, c.surface), 0);
        EXPECT_EQ(added(c.counterpart, c.tile, c.seeds, -1, c.surface), 0);
    }
}

TEST(BiomeDecorationTest, EmeraldsStayInTheStoneBelowThirtyTwo) {
    FeatureWorld registries(0);
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        GroundAround ground(TilePos(32, 0, -48));
        ground.decorate(*Biome::getBiome(kExtremeHills), false, seed);
        int emeralds = 0;
        for (const FeatureWorld::Change& c : ground.world.changes()) {
            if (c.tile.id != kEmeraldOre) {
                continue;
            }
            ++emeralds;
            EXPECT_GE(c.pos.y, 4);
            EXPECT_LT(c.pos.y, 32);
            EXPECT_EQ(ChunkPos(c.pos), ChunkPos(TilePos(32, 0, -48))) << "inside the decorated chunk";
        }
        EXPECT_LE(emeralds, 8) << "3 to 8 tries";
    }
}

TEST(BiomeDecorationTest, TheRoofedForestFillsItsFourByFourGrid) {
    FeatureWorld registries(0);
    // Every 4 x 4 cell of the chunk gets a tree or a huge mushroom whose
    // trunk or stem stands in the cell's middle 3 x 3 (x, z = 4i + 1 .. 4i + 3).
    GroundAround ground(TilePos(32, 0, -48));
    ground.decorate(*Biome::getBiome(kRoofedForest), false, 9u);
    bool cells[4][4] = {};
    for (const FeatureWorld::Change& c : ground.world.changes()) {
        const bool trunk = c.tile.id == kLog2 || c.tile.id == kLog || c.tile.id == kHugeBrownMushroom ||
                           c.tile.id == kHugeRedMushroom;
        const int lx = c.pos.x - 32;
        const int lz = c.pos.z + 48;
        if (trunk && c.pos.y == 64 && lx >= 0 && lx < 16 && lz >= 0 && lz < 16 && lx % 4 != 0 && lz % 4 != 0) {
            cells[lx / 4][lz / 4] = true;
        }
    }
    int filled = 0;
    for (const auto& row : cells) {
        for (const bool cell : row) {
            filled += cell ? 1 : 0;
        }
    }
    // A tree may fail where a neighbour's crown already stands.
    EXPECT_GE(filled, 10);
}

TEST(BiomeDecorationTest, AMutatedBiomeDecoratesWithItsBasesDecoratorOnly) {
    FeatureWorld registries(0);
    // Jungle M takes the jungle's decorator (its jungle trees) but not the
    // jungle's own extras: no melons.
    const auto* jungleM = dynamic_cast<const MutatedBiome*>(Biome::getBiome(kJungle + kMutated));
    ASSERT_NE(jungleM, nullptr);
    EXPECT_EQ(jungleM->base, Biome::getBiome(kJungle));
    EXPECT_GT(added(kJungle + kMutated, kLog, 2, 3), 0) << "jungle logs";
    EXPECT_EQ(added(kJungle + kMutated, kMelon, 60), 0);
}
