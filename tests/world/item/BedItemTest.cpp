/*
 * Places beds with BedItem and checks where the foot and head land, which way they point and when
 * placing is refused. The fixture lays a stone floor at y 63, so a click on its top face, face 1,
 * puts the foot at y 64. The player's yaw, or that of the vehicle being ridden, then chooses the
 * neighbouring cell for the head.
 */
#include "world/item/BedItem.h"

#include "support/ItemUseWorld.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

namespace {

class BedItemTest : public testing::Test {
protected:
    void SetUp() override { world.world.fill({-8, 63, -8}, {8, 63, 8}, {1, 0}); }

    ItemUseWorld world;
    ScopedItem<BedItem> bed{355};
};

} // namespace

TEST_F(BedItemTest, TheHeadLiesInTheDirectionThePlayerFaces) {
    struct Case {
        float yaw;
        int direction;
        TilePos head;
    };
    const TilePos foot(0, 64, 0);
    // Yaw is rounded to the nearest quarter turn: 44 / 90 is still under one half, so it gives
    // direction 0.
    for (const Case& c :
         {Case{0.0f, 0, {0, 64, 1}}, Case{90.0f, 1, {-1, 64, 0}}, Case{180.0f, 2, {0, 64, -1}},
          Case{-90.0f, 3, {1, 64, 0}}, Case{44.0f, 0, {0, 64, 1}}}) {
        SCOPED_TRACE(c.yaw);
        // The cases share the foot cell, and the last one also reuses the first one's head cell,
        // so both are emptied of the earlier bed.
        world.set(foot, FullTile::AIR);
        world.set(c.head, FullTile::AIR);
        world.player.yRot = c.yaw;
        ItemInstance stack(*bed, 1, 0);
        ASSERT_TRUE(stack.useOn(world.player, foot.x, foot.y - 1, foot.z, 1, 0.5f, 1.0f, 0.5f));
        EXPECT_EQ(world.at(foot), FullTile(BedItem::kBed, static_cast<uint8_t>(c.direction)));
        // The head carries the same direction as the foot with 8 added, so direction 1 is stored
        // as 9.
        EXPECT_EQ(world.at(c.head), FullTile(BedItem::kBed, static_cast<uint8_t>(c.direction + 8)));
        EXPECT_TRUE(stack.isNull());
    }
}

TEST_F(BedItemTest, TheVehiclesYawTurnsARider) {
    auto boat = std::make_unique<TestEntity>(*world.world.region, 90);
    boat->yRot = 90.0f;
    world.player.riding = boat.get();
    world.player.yRot = 0.0f;
    ItemInstance stack(*bed, 1, 0);
    ASSERT_TRUE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    // The player's own yaw of 0 would have put the head at z 1; the boat's 90 puts it at x -1.
    EXPECT_EQ(world.at(TilePos(-1, 64, 0)), FullTile(BedItem::kBed, 9));
    // The boat is a local that dies before the fixture's player, so the pointer to it is dropped
    // first.
    world.player.riding = nullptr;
}

TEST_F(BedItemTest, AWallFacePlacesBesideTheWallAndWaterOrAHoleRefuses) {
    world.player.yRot = 0.0f;
    const TilePos wall(0, 64, 0);
    world.set(wall, {1, 0});
    ItemInstance stack(*bed, 3, 0);
    ASSERT_TRUE(stack.useOn(world.player, wall.x, wall.y, wall.z, 5, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(TilePos(1, 64, 0)), FullTile(BedItem::kBed, 0));
    EXPECT_EQ(world.at(TilePos(1, 64, 1)), FullTile(BedItem::kBed, 8));
    EXPECT_EQ(stack.count, 2);

    world.set(TilePos(4, 64, 1), {Tile::stillWater->id, 0});
    EXPECT_FALSE(stack.useOn(world.player, 4, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "water at the head";
    // A refusal over the head cell must not leave a lone foot behind.
    EXPECT_EQ(world.at(TilePos(4, 64, 0)), FullTile::AIR);

    world.set(TilePos(6, 63, 1), FullTile::AIR);
    EXPECT_FALSE(stack.useOn(world.player, 6, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "nothing under the head";
    world.set(TilePos(6, 64, 1), {Tile::tallGrass->id, 1});
    world.set(TilePos(6, 63, 1), {1, 0});
    EXPECT_TRUE(stack.useOn(world.player, 6, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "tall grass is replaceable";
    // Two beds were left after the wall, and just one of the three later attempts succeeded, so
    // the refusals used up nothing.
    EXPECT_EQ(stack.count, 1);
}
