/*
 * Checks flowers and the water lily: names by kind, spreading by bone meal, the water a lily
 * needs, and what a boat does to it. PlantWorld holds the few tiles each test needs, and the tile
 * or item is then called directly. The lily tests go through both ways of placing it, setting the
 * tile and using the item, which refuse the same flowing water.
 */
#include "world/level/tile/FlowerTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "support/TileTestEnvironment.h"
#include "world/item/ItemInstance.h"
#include "world/item/WaterLilyTileItem.h"
#include "world/level/tile/WaterlilyTile.h"

#include <gtest/gtest.h>

namespace {

const FullTile kStillWater(9, 0);

} // namespace

TEST(FlowerTileTest, NamesFollowTheKind) {
    TileTestEnvironment::registerTiles();
    const ItemInstance tulip(38, 1, 4);
    // The two flowers treat an unknown kind differently: flower1 leaves the word empty, which
    // gives two dots in a row, while flower2 falls back to its first kind.
    const ItemInstance odd(37, 1, 2);
    const ItemInstance far(38, 1, 40);
    EXPECT_EQ(Tile::flower2->getName(&tulip), "tile.flower2.tulipRed.name");
    EXPECT_EQ(Tile::flower1->getName(&odd), "tile.flower1..name") << "an empty kind word";
    EXPECT_EQ(Tile::flower2->getName(&far), "tile.flower2.poppy.name");
    EXPECT_EQ(Tile::flower2->getSpawnResourcesAuxValue(6), 6);
}

TEST(FlowerTileTest, BoneMealSpreadsMostlyTheSameFlower) {
    PlantWorld w;
    int same = 0;
    int other = 0;
    // The walks start above the flower, so only those that step down onto the
    // flower's level plant anything.
    for (int round = 0; round < 80; ++round) {
        // Each round starts from bare grass with one flower, so earlier plants do not take up
        // room.
        w.fill({-8, 64, -8}, {8, 64, 8}, FullTile::AIR);
        w.fill({-8, 63, -8}, {8, 63, 8}, FullTile(2, 0));
        w.set({0, 64, 0}, FullTile(37, 0));
        EXPECT_TRUE(Tile::flower1->onFertilized(w.region, 0, 64, 0));
        for (int x = -8; x <= 8; ++x) {
            for (int z = -8; z <= 8; ++z) {
                const FullTile there = w.at({x, 64, z});
                // The flower in the middle is counted as well, one for each round.
                same += there == FullTile(37, 0) ? 1 : 0;
                other += there == FullTile(38, 0) ? 1 : 0;
            }
        }
    }
    // Enough flowers for the share below to mean something: one in eight is 0.125, and 0.065 to
    // 0.185 is accepted.
    ASSERT_GT(same + other, 250);
    EXPECT_NEAR(static_cast<float>(other) / static_cast<float>(same + other), 0.125f, 0.06f);
}

TEST(FlowerTileTest, WaterLilyStaysOnlyOnAWaterSource) {
    PlantWorld w;
    const Tile& lily = *Tile::waterLily;
    w.set({0, 63, 0}, kStillWater);
    EXPECT_TRUE(lily.canSurvive(w.region, 0, 64, 0));
    w.set({0, 63, 0}, FullTile(8, 3));
    EXPECT_FALSE(lily.canSurvive(w.region, 0, 64, 0));
    w.set({0, 64, 0}, FullTile(111, 0));
    // A lily set on flowing water is cleared by its tick, which checks its support.
    w.tick({0, 64, 0});
    EXPECT_EQ(w.at({0, 64, 0}), FullTile::AIR);
    AABB box;
    // The box is 1/64 = 0.015625 high.
    EXPECT_EQ(lily.getAABB(w.region, 0, 64, 0, box, 0, false, 0), AABB(0, 64, 0, 1, 64.015625f, 1))
        << "a thin box that boats and walkers meet";
}

TEST(FlowerTileTest, ABoatBreaksALilyAndLosesHalfItsSpeed) {
    PlantWorld w;
    w.set({0, 63, 0}, kStillWater);
    w.set({0, 64, 0}, FullTile(111, 0));
    TestEntity boat(w.region, kEntityTypeBoat);
    boat.motion = Vec3(0.4f, 0.0f, -0.2f);
    TestEntity swimmer(w.region, 0x10D);
    swimmer.motion = Vec3(0.4f, 0.0f, 0.0f);
    // The swimmer goes first, because the boat takes the lily away.
    Tile::waterLily->entityInside(w.region, 0, 64, 0, swimmer);
    EXPECT_EQ(w.at({0, 64, 0}), FullTile(111, 0));
    Tile::waterLily->entityInside(w.region, 0, 64, 0, boat);
    EXPECT_EQ(w.at({0, 64, 0}), FullTile::AIR);
    EXPECT_EQ(boat.motion, Vec3(0.2f, 0.0f, -0.1f));
    EXPECT_EQ(w.dropped(111), 1);
}

TEST(FlowerTileTest, LilyItemPlacesOnAWaterSourceWithAirAbove) {
    PlantWorld w;
    const auto& item = static_cast<const WaterLilyTileItem&>(*Item::items[111]);
    ItemInstance stack(111, 3, 0);
    w.set({0, 63, 0}, FullTile(8, 2));
    EXPECT_FALSE(item.useOn(stack, w.player, 0, 63, 0, 1, 0, 0, 0)) << "flowing water";
    w.set({0, 63, 0}, kStillWater);
    w.set({0, 64, 0}, FullTile(1, 0));
    EXPECT_FALSE(item.useOn(stack, w.player, 0, 63, 0, 1, 0, 0, 0)) << "no air above";
    w.set({0, 64, 0}, FullTile::AIR);
    EXPECT_TRUE(item.useOn(stack, w.player, 0, 63, 0, 1, 0, 0, 0));
    EXPECT_EQ(w.at({0, 64, 0}), FullTile(111, 0));
    // The two refused uses cost nothing, so one placed lily leaves 2 of 3.
    EXPECT_EQ(stack.count, 2);
}
