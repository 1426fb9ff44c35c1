/*
 * Checks leaf decay, drops, colours, spider spawning and the deep-leaf test for both leaf tiles,
 * ids 18 and 161. Decay runs in two stages: removing a log or a leaf marks nearby leaves with the
 * check bit, and a later tick on a marked leaf looks for a log, then clears the bit or removes the
 * leaf. The tests place tiles by hand in a PlantWorld and call tick themselves, so they decide
 * which stage runs and in what order.
 */
#include "world/level/tile/LeafTile.h"

#include "support/PlantWorld.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/tile/NewLeafTile.h"
#include "world/level/tile/OldLeafTile.h"

#include <gtest/gtest.h>

namespace {

const TilePos kLog(0, 64, 0);
const FullTile kOakLog(17, 0);

// A log with a row of leaves along +x from it, each of `data`.
void leafRow(PlantWorld& w, int length, int data) {
    w.set(kLog, kOakLog);
    w.fill({1, 64, 0}, {length, 64, 0}, FullTile(18, static_cast<uint8_t>(data)));
}

// Drops of `times` decaying (or broken) leaves of (id, data) with `bonus`.
std::map<std::pair<int, int>, int> dropsOf(PlantWorld& w, TileID id, int data, int bonus, int times) {
    // Drops pile up in the world between calls, so they are cleared first to make the returned
    // counts belong to this batch alone.
    w.clearDrops();
    for (int i = 0; i < times; ++i) {
        Tile::tiles[id]->spawnResources(w.region, 0, 64, 0, data, 1.0f, bonus);
    }
    return w.drops();
}

} // namespace

TEST(LeafTileTest, FourStepsFromALogSurvivesFiveDecays) {
    PlantWorld w;
    leafRow(w, 6, LeafTile::kCheckBit);
    // The leaf at x 4 is read before x 5 ticks, because a decaying leaf marks its neighbours and
    // would set the bit again.
    w.tick({4, 64, 0});
    EXPECT_EQ(w.at({4, 64, 0}), FullTile(18, 0)) << "check done, bit cleared";
    w.tick({5, 64, 0});
    EXPECT_EQ(w.at({5, 64, 0}), FullTile::AIR);
}

TEST(LeafTileTest, OnlyFaceNeighboursConnect) {
    PlantWorld w;
    w.set(kLog, kOakLog);
    w.set({1, 64, 1}, FullTile(18, 4));
    w.set({1, 65, 1}, FullTile(18, 4));
    w.tick({1, 64, 1});
    EXPECT_EQ(w.at({1, 64, 1}), FullTile::AIR) << "a diagonal neighbour of the log";
    // This leaf touches the log and the leaf under test, giving a path of two face steps:
    // (0,64,0), (1,64,0), (1,64,1).
    w.set({1, 64, 0}, FullTile(18, 0));
    w.set({1, 65, 0}, FullTile(18, 0));
    w.set({1, 64, 1}, FullTile(18, 4));
    w.tick({1, 64, 1});
    EXPECT_EQ(w.at({1, 64, 1}), FullTile(18, 0)) << "through a leaf beside the log";
}

TEST(LeafTileTest, PersistentOrUncheckedLeavesNeverDecay) {
    PlantWorld w;
    // 8, 9, 12 and 15 carry the persistent bit 8, which wins even where check bit 4 is set too (12
    // and 15); 0 and 3 carry neither. No log stands near, so a leaf that did check would vanish.
    for (const int data : {8, 9, 12, 15, 0, 3}) {
        SCOPED_TRACE(data);
        w.set({10, 64, 10}, FullTile(18, static_cast<uint8_t>(data)));
        for (int i = 0; i < 10; ++i) {
            w.tick({10, 64, 10});
        }
        EXPECT_EQ(w.at({10, 64, 10}), FullTile(18, static_cast<uint8_t>(data)));
    }
}

TEST(LeafTileTest, RemovingALogMarksTheLeavesWithinFour) {
    PlantWorld w;
    leafRow(w, 6, 0);
    w.set({0, 68, 0}, FullTile(161, 1));
    w.set({0, 69, 0}, FullTile(161, 1));
    // No tick runs before the checks below, so the marks come from the removal itself. The leaf at
    // y 68 is four away and goes from 1 to 1 + 4 = 5; the one at y 69 is five away and keeps 1.
    w.write(kLog, FullTile::AIR);
    for (int x = 1; x <= 4; ++x) {
        EXPECT_EQ(w.at({x, 64, 0}), FullTile(18, 4)) << x;
    }
    EXPECT_EQ(w.at({5, 64, 0}), FullTile(18, 0));
    EXPECT_EQ(w.at({0, 68, 0}), FullTile(161, 5)) << "both families";
    EXPECT_EQ(w.at({0, 69, 0}), FullTile(161, 1));

    // Each decayed leaf marks its own neighbours: the whole row goes.
    for (int round = 0; round < 6; ++round) {
        // Leaves 5 and 6 start unmarked, so they can go only after the leaf before them has
        // decayed and marked them.
        for (int x = 1; x <= 6; ++x) {
            w.tick({x, 64, 0});
        }
    }
    for (int x = 1; x <= 6; ++x) {
        EXPECT_EQ(w.at({x, 64, 0}), FullTile::AIR) << x;
    }
}

TEST(LeafTileTest, SaplingAndAppleChances) {
    PlantWorld w;
    struct Case {
        TileID id;
        int data;
        int bonus;
        // The check bit does not reach the sapling (18:4 gives 0), and id 161 adds 4 to the wood
        // type, so 161:1 gives 5.
        int saplingAux;
        // The ranges bracket the expected counts: 4000 / 20 = 200 saplings or 4000 / 10 = 400 with
        // bonus 3, and 4000 / 200 = 20 apples or 4000 / 120 = 33.
        int saplingsLow, saplingsHigh;
        int applesLow, applesHigh;
    };
    // 4000 leaves each: saplings 1 in 20 (1 in 10 with bonus 3), apples 1 in
    // 200 (1 in 120), and apples only from the variant that bears them with
    // its data unmarked.
    const Case cases[] = {
        {18, 0, 0, 0, 150, 250, 8, 35},  {18, 4, 0, 0, 150, 250, 0, 0},   {18, 2, 0, 2, 150, 250, 0, 0},
        {18, 0, 3, 0, 330, 470, 18, 52}, {161, 1, 0, 5, 150, 250, 8, 35}, {161, 0, 0, 4, 150, 250, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.id) << ":" << c.data << " bonus " << c.bonus);
        const auto drops = dropsOf(w, c.id, c.data, c.bonus, 4000);
        // An item that never dropped has no key, and at() would throw, so its absence is read as
        // 0.
        const int saplings = drops.contains({6, c.saplingAux}) ? drops.at({6, c.saplingAux}) : 0;
        const int apples = drops.contains({260, 0}) ? drops.at({260, 0}) : 0;
        EXPECT_GE(saplings, c.saplingsLow);
        EXPECT_LE(saplings, c.saplingsHigh);
        EXPECT_GE(apples, c.applesLow);
        EXPECT_LE(apples, c.applesHigh);
        // dropped(6) is compared with the count for one aux value, so a sapling of another wood
        // type would make the two differ.
        EXPECT_EQ(w.dropped(6), saplings) << "every sapling has the leaf's wood type";
    }
}

TEST(LeafTileTest, ShearsTakeTheLeafItself) {
    PlantWorld w;
    w.hold(Tile::kShearsId);
    // The item keeps wood type 1 but loses the check bit, and the exact map shows that no sapling
    // comes with it.
    Tile::leaves2->playerDestroy(w.player, 0, 64, 0, 1 | LeafTile::kCheckBit);
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{161, 1}, 1}}));
}

TEST(LeafTileTest, ColoursOfTheTwoGraphicsModes) {
    PlantWorld w;
    // The tile is a shared static object, so a graphics mode set on it outlives this world; the
    // test turns fancy mode off again further down.
    auto& leaves = static_cast<OldLeafTile&>(*Tile::leaves);
    w.set({0, 64, 0}, FullTile(18, 0));
    w.set({1, 64, 0}, FullTile(18, 1));
    w.set({2, 64, 0}, FullTile(18, 2));
    w.set({2, 70, 0}, FullTile(1, 0));
    const Biome& biome = w.region.getBiome({0, 64, 0});
    EXPECT_EQ(leaves.getColor(w.region, 0, 64, 0), biome.getGrassColor({4, 64, 4}) & 0xFFFFFF);
    EXPECT_EQ(leaves.getColor(w.region, 1, 64, 0), 0x619961);
    EXPECT_EQ(leaves.getColor(w.region, 2, 64, 0), 0x80A755);
    EXPECT_EQ(leaves.getTexture(0, 1), leaves.opaqueTextures[1]);

    leaves.onGraphicsModeChanged(true, false);
    EXPECT_TRUE(leaves.usesSeasonColorMap());
    EXPECT_EQ(leaves.getTexture(0, 1), leaves.fancyTextures[1]);
    EXPECT_EQ(leaves.renderLayer, 6);
    // Spruce: low = high = 1, no noise; red (1 + 8) / 16 + 1/32 in the open.
    const uint32_t open = static_cast<uint32_t>(leaves.getColor(w.region, 1, 64, 0));
    // With alpha 0xFF the colour is a negative int; the cast to unsigned keeps the shifts from
    // dragging the sign along.
    EXPECT_EQ(open >> 24, 0xFFu);
    // (1 + 8) / 16 + 1/32 = 0.59375, and 0.59375 * 255 = 151.4, cut to 151.
    EXPECT_EQ(open >> 16 & 0xFF, 151u);
    EXPECT_EQ(open >> 8 & 0xFF, static_cast<uint32_t>(biome.id));
    // Cover takes the 8 down to 0: 1/16 + 1/32 = 0.09375, times 255 is 23.9, cut to 23.
    w.set({1, 66, 0}, FullTile(1, 0));
    EXPECT_EQ(static_cast<uint32_t>(leaves.getColor(w.region, 1, 64, 0)) >> 16 & 0xFF, 23u) << "under stone";
    leaves.onGraphicsModeChanged(false, false);
    EXPECT_EQ(leaves.renderLayer, 2);

    const auto& newLeaves = static_cast<const NewLeafTile&>(*Tile::leaves2);
    EXPECT_EQ(newLeaves.getTexture(0, 2), TextureUVSet()) << "no third variant";
}

TEST(LeafTileTest, SpidersSpawnInTheDark) {
    PlantWorld w;
    w.set({0, 64, 0}, FullTile(18, 0));
    EXPECT_EQ(Tile::leaves->getMobToSpawn(w.region, {0, 65, 0}), nullptr);
    // The roof is the one change between the two queries, so it alone turns the null answer into a
    // spider entry.
    w.set({0, 70, 0}, FullTile(1, 0));
    const MobSpawnerData* spider = Tile::leaves->getMobToSpawn(w.region, {0, 65, 0});
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->type, 0x40B23);
    EXPECT_EQ(spider->weight, 100);
}

TEST(LeafTileTest, EnclosedLeavesAreDeepEvenUnderSnow) {
    PlantWorld w;
    const TilePos leaf(0, 64, 0);
    w.fill({-1, 63, -1}, {1, 65, 1}, FullTile(18, 0));
    EXPECT_TRUE(LeafTile::isDeepLeafTile(w.region, leaf));
    w.set(leaf.above(), FullTile(78, 0));
    EXPECT_TRUE(LeafTile::isDeepLeafTile(w.region, leaf)) << "a snow layer on top";
    w.set(leaf.below(), FullTile(78, 0));
    EXPECT_FALSE(LeafTile::isDeepLeafTile(w.region, leaf)) << "but not below";
    // Stone takes the place of the snow below, so the false that follows is not owed to the snow.
    w.set(leaf.below(), FullTile(1, 0));
    w.set({1, 64, 0}, FullTile(20, 0));
    EXPECT_FALSE(LeafTile::isDeepLeafTile(w.region, leaf)) << "glass beside it";
}
