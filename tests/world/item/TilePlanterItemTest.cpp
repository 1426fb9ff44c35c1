/*
 * Checks an item that plants a fixed tile, with the cake as the example. The aux becomes the
 * tile's data, and the step sound is played as for a tile item. Only an empty stack makes useOn
 * return false in these tests; a blocked target still returns true but changes nothing, so results
 * are judged by the tile, the count and the sounds.
 */
#include "world/item/TilePlanterItem.h"

#include "support/ItemUseWorld.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCakeItem = 354;

class TilePlanterItemTest : public testing::Test {
protected:
    // Gives each test a stone tile to plant on.
    void SetUp() override { world.set(ground, {1, 0}); }

    // Passes the same hit point, the middle of the top, whatever the face.
    bool use(ItemInstance& stack, const TilePos& clicked, int8_t face) {
        return stack.useOn(world.player, clicked.x, clicked.y, clicked.z, face, 0.5f, 1.0f, 0.5f);
    }

    // Declared before cake, so the world is already built when the next initialiser reads
    // Tile::cake.
    ItemUseWorld world;
    ScopedItem<TilePlanterItem> cake{kCakeItem, *Tile::cake};
    const TilePos ground{2, 63, 2};
};

} // namespace

TEST_F(TilePlanterItemTest, PlantsItsTileWithTheAuxAsItsItemValue) {
    ItemInstance stack(*cake, 2, 3);
    ASSERT_TRUE(use(stack, ground, 1));
    EXPECT_EQ(world.at(ground.above()), FullTile(Tile::cake->id, 3));
    EXPECT_EQ(stack.count, 1);
    ASSERT_EQ(world.sounds().size(), 1u);
    EXPECT_EQ(world.sounds()[0].name, Tile::cake->soundType->stepSound);
    EXPECT_EQ(world.sounds()[0].y, 64.5f);

    // The same setting that stops stone and planks placed by ordinary tile items.
    world.world.level.adventureSettings.immutableWorld = true;
    // The top of the first tile now holds a cake, so the second click needs a support of its own.
    const TilePos beside = ground.relative(5);
    world.set(beside, {1, 0});
    ASSERT_TRUE(use(stack, beside, 1)) << "no adventure restriction";
    EXPECT_EQ(world.at(beside.above()).id, Tile::cake->id);
    EXPECT_TRUE(stack.isNull());
}

TEST_F(TilePlanterItemTest, RefusalsAfterTheCountUseTheClick) {
    ItemInstance empty(*cake, 0, 0);
    EXPECT_FALSE(use(empty, ground, 1)) << "an empty stack does nothing";

    ItemInstance stack(*cake, 1, 0);
    // Face 3 leads from the ground tile to this position, and filling it with stone blocks the
    // target.
    const TilePos wall = ground.relative(3);
    world.set(wall, {1, 0});
    EXPECT_TRUE(use(stack, ground, 3)) << "the target holds stone: refused, but used";
    EXPECT_EQ(world.at(wall), FullTile(1, 0));

    auto blocker = TestEntity::at(*world.world.region, 0x10D, Vec3(2.5f, 64.0f, 2.5f));
    // Set before the entity is handed over; it stands at the centre of the tile above the ground,
    // inside the space the cake would take.
    blocker->blocksBuilding = true;
    world.addEntity(std::move(blocker));
    EXPECT_TRUE(use(stack, ground, 1)) << "an entity in the tile's box";
    EXPECT_EQ(world.at(ground.above()), FullTile::AIR);
    // After two refusals the single item is still there, and neither refusal made a sound.
    EXPECT_EQ(stack.count, 1);
    EXPECT_TRUE(world.sounds().empty());
}
