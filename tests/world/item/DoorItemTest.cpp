/*
 * Places doors through the item and checks the two tiles that result. Most tests click the stone
 * floor at y 63 through ItemInstance::useOn, so the lower half lands at y 64 and the upper at y
 * 65; the player's yaw picks the direction and the surroundings pick the hinge. The last test
 * calls DoorItem::place directly to compare two tile sources.
 */
#include "world/item/DoorItem.h"

#include "support/ItemUseWorld.h"
#include "support/ScopedItem.h"
#include "support/ScopedTile.h"
#include "world/item/ItemInstance.h"
#include "world/level/material/Material.h"

#include <gtest/gtest.h>

namespace {

class DoorItemTest : public testing::Test {
protected:
    void SetUp() override {
        world.world.fill({-8, 63, -8}, {8, 63, 8}, {1, 0});
        // floor(-90 * 4 / 360 + 1.5) & 3: direction 0, whose side step
        // (dx, dz) is (0, 1).
        world.player.yRot = -90.0f;
    }

    // Face 1 is the top, and the hit point defaults to the middle of that face.
    bool use(ItemInstance& stack, const TilePos& floor, int8_t face = 1) {
        return stack.useOn(world.player, floor.x, floor.y, floor.z, face, 0.5f, 1.0f, 0.5f);
    }

    ItemUseWorld world;
    ScopedItem<DoorItem> woodDoor{324, *Material::wood};
    ScopedItem<DoorItem> ironDoor{330, *Material::metal};
};

} // namespace

TEST_F(DoorItemTest, OnlyTheTopFacePlacesBothHalves) {
    ItemInstance stack(*woodDoor, 2, 0);
    const TilePos floor(0, 63, 0);
    EXPECT_FALSE(use(stack, floor, 2));
    EXPECT_EQ(world.at(floor.above()), FullTile::AIR);
    EXPECT_EQ(stack.count, 2);
    ASSERT_TRUE(use(stack, floor));
    EXPECT_EQ(world.at(floor.above()), FullTile(DoorItem::kWoodDoor, 0));
    // The lower half stores the direction. The upper half stores 8, plus 1 when the hinge is
    // switched, which is where the 9 in the hinge test comes from.
    EXPECT_EQ(world.at(floor.above(2)), FullTile(DoorItem::kWoodDoor, 8));
    EXPECT_EQ(stack.count, 1);

    ItemInstance iron(*ironDoor, 1, 0);
    world.player.yRot = 0.0f;
    ASSERT_TRUE(use(iron, TilePos(4, 63, 0)));
    // floor(0 * 4 / 360 + 1.5) is 1, and 1 & 3 leaves direction 1.
    EXPECT_EQ(world.at(TilePos(4, 64, 0)), FullTile(DoorItem::kIronDoor, 1)) << "yaw 0: direction 1";
    EXPECT_TRUE(iron.isNull());
}

TEST_F(DoorItemTest, TheHingeFollowsSolidTilesAndNeighbouringDoors) {
    // Direction 0: the right side is +z, the left -z.
    const TilePos lower(0, 64, 0);
    world.set(TilePos(0, 64, 1), {1, 0});
    ItemInstance stack(*woodDoor, 3, 0);
    ASSERT_TRUE(use(stack, lower.below()));
    EXPECT_EQ(world.at(lower.above()).data, 9) << "a solid tile on the right only";

    const TilePos first(4, 64, 0);
    // One step towards +z from the first door, so the first door is on this one's left.
    const TilePos second(4, 64, 1);
    ASSERT_TRUE(use(stack, first.below()));
    EXPECT_EQ(world.at(first.above()).data, 8);
    ASSERT_TRUE(use(stack, second.below()));
    EXPECT_EQ(world.at(second.above()).data, 9) << "a door on the left and none on the right";
}

TEST_F(DoorItemTest, PlacingTellsTheNeighboursOnlyInPostProcessedChunksOfNormalRegions) {
    const TilePos lower(0, 64, 0);
    const std::unique_ptr<TileSource> generation = world.world.makeSource(false, true);
    // Stands next to the lower half and records the calls it receives, so an empty list means that
    // placing the door sent it no notice.
    ScopedTile<RecordingTile> watcher(ScopedTileSlot::spareId(), *Material::stone);
    world.set(lower.relative(4), {watcher->id, 0});
    DoorItem::place(*generation, lower.x, lower.y, lower.z, 0, *Tile::woodDoor);
    EXPECT_TRUE(watcher->calls.empty());
    DoorItem::place(*world.world.region, lower.x, lower.y, lower.z, 0, *Tile::woodDoor);
    EXPECT_FALSE(watcher->calls.empty());
}
