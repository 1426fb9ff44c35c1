/*
 * Checks where reeds may stand, how they grow and how a column breaks. Every test but the first
 * sets sand with water beside it and a reed at kBottom, acts by random ticks, bone meal or a
 * neighbour change, and measures the outcome with columnHeight().
 */
#include "world/level/tile/ReedTile.h"

#include "support/PlantWorld.h"

#include <gtest/gtest.h>

namespace {

const TilePos kBottom(0, 64, 0);
const FullTile kSand(12, 0);
const FullTile kWater(9, 0);
const FullTile kReed(83, 0);

// Counts unbroken reeds upwards whatever their data. A missing bottom reed gives 0 even if others
// still hang above it.
int columnHeight(PlantWorld& w) {
    int height = 0;
    while (w.at(kBottom.above(height)).id == 83) {
        ++height;
    }
    return height;
}

} // namespace

TEST(ReedTileTest, NeedsWaterBesideItsGround) {
    PlantWorld w;
    const Tile& reed = *Tile::reeds;
    w.set(kBottom.below(), kSand);
    w.set({1, 62, 1}, kWater);
    w.set({1, 63, 1}, kWater);
    EXPECT_FALSE(reed.mayPlace(w.region, 0, 64, 0)) << "water only diagonally";
    w.set({0, 63, 1}, kWater);
    EXPECT_TRUE(reed.mayPlace(w.region, 0, 64, 0));
    // The water stays in place, so the ground alone causes this refusal.
    w.set(kBottom.below(), FullTile(1, 0));
    EXPECT_FALSE(reed.mayPlace(w.region, 0, 64, 0)) << "not on stone";
    w.set(kBottom, kReed);
    EXPECT_TRUE(reed.mayPlace(w.region, 0, 65, 0)) << "on another reed";
}

TEST(ReedTileTest, GrowsATilePerSixteenTicksToThree) {
    PlantWorld w;
    w.set(kBottom.below(), kSand);
    w.set({1, 63, 0}, kWater);
    w.set(kBottom, kReed);
    for (int i = 0; i < 15; ++i) {
        w.tick(kBottom);
    }
    // Data counts the ticks: 15 of them take it from 0 to 15, and the next one adds a reed above
    // and returns it to 0.
    EXPECT_EQ(w.at(kBottom), FullTile(83, 15));
    EXPECT_EQ(columnHeight(w), 1);
    w.tick(kBottom);
    EXPECT_EQ(columnHeight(w), 2);
    EXPECT_EQ(w.at(kBottom), kReed);
    for (int i = 0; i < 16; ++i) {
        w.tick(kBottom.above());
    }
    EXPECT_EQ(columnHeight(w), 3);
    // 40 ticks would be enough for two more reeds at 16 each.
    for (int i = 0; i < 40; ++i) {
        w.tick(kBottom.above(2));
    }
    EXPECT_EQ(columnHeight(w), 3) << "never taller than three";
    EXPECT_FALSE(Tile::reeds->onFertilized(w.region, 0, 65, 0));
}

TEST(ReedTileTest, BoneMealFillsTheColumnAtOnce) {
    PlantWorld w;
    w.set(kBottom.below(), kSand);
    w.set({1, 63, 0}, kWater);
    w.set(kBottom, kReed);
    EXPECT_TRUE(Tile::reeds->onFertilized(w.region, 0, 64, 0));
    EXPECT_EQ(columnHeight(w), 3);
    w.fill(kBottom.above(), kBottom.above(2), FullTile::AIR);
    // Leaves one air cell between reed and stone, so there is still something to grow and the call
    // returns true.
    w.set(kBottom.above(2), FullTile(1, 0));
    EXPECT_TRUE(Tile::reeds->onFertilized(w.region, 0, 64, 0));
    EXPECT_EQ(columnHeight(w), 2) << "stops at the first tile that is not air";
}

TEST(ReedTileTest, TheColumnBreaksWhenTheWaterGoes) {
    PlantWorld w;
    w.set(kBottom.below(), kSand);
    w.set({1, 63, 0}, kWater);
    w.fill(kBottom, kBottom.above(2), kReed);
    w.write({1, 63, 0}, FullTile::AIR);
    EXPECT_EQ(columnHeight(w), 3) << "the water's neighbours are the sand, not the reed";
    // The bottom reed is told of the change by hand; the two above it must follow through the
    // updates its removal causes.
    Tile::reeds->neighborChanged(w.region, 0, 64, 0, 1, 63, 0);
    EXPECT_EQ(columnHeight(w), 0) << "each reed breaks as its footing goes";
    EXPECT_EQ(w.dropped(338), 3);
}
