/*
 * Checks how snow layers are placed: on top of each other, beside a clicked tile, over a small
 * plant, or not at all. Each test sets tiles, clicks through use() and reads back the target tile
 * and the shared stack of 10, whose count falls by one for each layer placed.
 */
#include "world/item/TopSnowTileItem.h"

#include "support/TestTileWorld.h"
#include "support/TileTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class TopSnowTileItemTest : public testing::Test {
protected:
    void SetUp() override {
        TileTestEnvironment::registerTiles();
        // Assigned here rather than in the member's initialiser, because members are built before
        // SetUp has registered the tiles.
        stack = ItemInstance(78, 10, 0);
    }

    // The cast to a reference throws if id 78 holds another kind of item, so a wrong registration
    // fails the test at once. The hit point is fixed; only the face and the tile vary.
    bool use(int8_t face, const TilePos& clicked) {
        return dynamic_cast<const TopSnowTileItem&>(*Item::items[78])
            .placeOn(stack, world, clicked.x, clicked.y, clicked.z, face, 0.5f, 1.0f, 0.5f);
    }

    TestTileWorld world;
    ItemInstance stack;
    const TilePos ground{0, 63, 0};
    const TilePos snow{0, 64, 0};
};

} // namespace

TEST_F(TopSnowTileItemTest, LayersStackToEightThenStartAbove) {
    world.set(ground, {1, 0});
    world.set(snow, {78, 0});
    // Data is the number of layers less one. Seven uses take it from 0 to 7, eight layers, and the
    // stack from 10 to 3.
    for (int data = 1; data <= 7; ++data) {
        ASSERT_TRUE(use(1, snow));
        EXPECT_EQ(world.at(snow), FullTile(78, static_cast<uint8_t>(data)));
    }
    EXPECT_EQ(stack.count, 3);
    ASSERT_TRUE(use(1, snow));
    EXPECT_EQ(world.at(snow), FullTile(78, 7)) << "full";
    EXPECT_EQ(world.at(snow.above()), FullTile(78, 0)) << "a new layer on top";
    EXPECT_EQ(stack.count, 2);
    EXPECT_EQ(world.sounds.size(), 8u);
    EXPECT_EQ(world.sounds.back().name, "step.cloth");
}

TEST_F(TopSnowTileItemTest, AFullLayerClickedOnItsSideTakesNoMore) {
    world.set(snow, {78, 7});
    // Face 4 of this stone looks back at the full snow, so the snow is the target. Unlike a click
    // on its top, this starts no new layer above.
    const TilePos beside = snow.relative(5);
    world.set(beside, {1, 0});
    EXPECT_FALSE(use(4, beside));
    EXPECT_EQ(world.at(snow), FullTile(78, 7));
    EXPECT_EQ(stack.count, 10);
}

TEST_F(TopSnowTileItemTest, SideClicks) {
    const TilePos wall(5, 64, 5);
    world.set(wall, {1, 0});
    ASSERT_TRUE(use(2, wall));
    EXPECT_EQ(world.at(wall.relative(2)), FullTile(78, 0)) << "a new layer next to it";
    ASSERT_TRUE(use(2, wall));
    EXPECT_EQ(world.at(wall.relative(2)), FullTile(78, 1)) << "the layer next to it gains one";
    EXPECT_EQ(stack.count, 8);
}

TEST_F(TopSnowTileItemTest, CoversASmallPlantInItsOwnPlace) {
    const TilePos flower(7, 64, 7);
    world.set(flower, {38, 4});
    ASSERT_TRUE(use(3, flower));
    EXPECT_EQ(world.at(flower), FullTile(78, 8)) << "one layer keeping a covered tile";
    // The covered plant is packed into one number, its data above its id: 4 * 256 + 38 = 1062.
    EXPECT_EQ(world.extraData.at(flower), (4 << 8) | 38);
    EXPECT_EQ(world.at(flower.relative(3)), FullTile::AIR);
}

TEST_F(TopSnowTileItemTest, RefusedPlacements) {
    EXPECT_FALSE(use(1, snow)) << "clicking air";
    world.set(snow, {78, 2});
    world.entityBoxes.push_back(AABB(0.2f, 64.1f, 0.2f, 0.8f, 65.9f, 0.8f));
    EXPECT_FALSE(use(1, snow)) << "an entity in the way";
    EXPECT_EQ(world.at(snow), FullTile(78, 2));
    // Cleared so that the last refusal can come only from the empty stack.
    world.entityBoxes.clear();
    stack.count = 0;
    EXPECT_FALSE(use(1, snow));
}
