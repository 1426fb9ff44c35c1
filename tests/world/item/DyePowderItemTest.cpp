/*
 * Uses the dye item on tiles, on animals and for its names, with the aux value choosing the dye.
 * Tile uses go through ItemInstance::useOn and animal uses through interactEnemy. The stack count
 * is checked beside the outcome, because a dye may be spent only when it changes something.
 */
#include "world/item/DyePowderItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/Wolf.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

namespace {

class DyePowderItemTest : public testing::Test {
protected:
    ItemActionWorld world;
    ScopedItem<DyePowderItem> dye{351};
};

} // namespace

TEST_F(DyePowderItemTest, BoneMealGrowsWhatGrowsAndOnlyThen) {
    ItemInstance meal(*dye, 3, DyePowderItem::kBoneMeal);
    EXPECT_FALSE(meal.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "stone";
    EXPECT_FALSE(meal.useOn(world.player, 0, 70, 0, 1, 0.5f, 1.0f, 0.5f)) << "air";
    EXPECT_EQ(meal.count, 3);

    world.set({2, 63, 2}, {60, 0});
    world.set({2, 64, 2}, {59, 0});
    ASSERT_TRUE(meal.useOn(world.player, 2, 64, 2, 1, 0.5f, 0.5f, 0.5f));
    // Asks only that the data rose from 0, not by how much.
    EXPECT_GT(world.at({2, 64, 2}).data, 0) << "the wheat grew";
    EXPECT_EQ(meal.count, 2);
}

TEST_F(DyePowderItemTest, CocoaBeansGoOnTheSideOfJungleLogs) {
    const TilePos log(4, 64, 4);
    // Data 3 makes log 17 a jungle log. The same tile with data 0 is the oak log refused further
    // down.
    world.set(log, {17, 3});
    ItemInstance beans(*dye, 3, DyePowderItem::kCocoaBeans);
    EXPECT_FALSE(beans.useOn(world.player, log.x, log.y, log.z, 1, 0.5f, 1.0f, 0.5f)) << "the top";
    ASSERT_TRUE(beans.useOn(world.player, log.x, log.y, log.z, 2, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(world.at(log.relative(2)).id, 127);
    EXPECT_EQ(beans.count, 2);

    // The use counts as handled although nothing is placed, so the result is true while the stack
    // stays as it was.
    EXPECT_TRUE(beans.useOn(world.player, log.x, log.y, log.z, 2, 0.5f, 0.5f, 0.0f)) << "occupied";
    EXPECT_EQ(beans.count, 2) << "no bean used";

    world.set({8, 64, 8}, {17, 0});
    EXPECT_FALSE(beans.useOn(world.player, 8, 64, 8, 2, 0.5f, 0.5f, 0.0f)) << "oak";
    ItemInstance red(*dye, 1, 1);
    // Face 3 is still free, so the refusal comes from the dye and not from an occupied side.
    EXPECT_FALSE(red.useOn(world.player, log.x, log.y, log.z, 3, 0.5f, 0.5f, 1.0f)) << "another dye";
}

TEST_F(DyePowderItemTest, DyesColourSheepAndTameWolves) {
    Sheep sheep(*world.world.region);
    ItemInstance red(*dye, 3, 1);
    dye->interactEnemy(red, &sheep, &world.player);
    // Wool colours count in the opposite direction to dye aux values: red is 15 - 1 = 14, and the
    // blue collar below is 15 - 4 = 11.
    EXPECT_EQ(sheep.getColor(), 14);
    EXPECT_EQ(red.count, 2);
    dye->interactEnemy(red, &sheep, &world.player);
    EXPECT_EQ(red.count, 2) << "already red";

    Sheep sheared(*world.world.region);
    sheared.setSheared(true);
    dye->interactEnemy(red, &sheared, &world.player);
    EXPECT_EQ(sheared.getColor(), 0);
    EXPECT_EQ(red.count, 2);

    Wolf wolf(*world.world.region);
    ItemInstance blue(*dye, 3, 4);
    dye->interactEnemy(blue, &wolf, &world.player);
    EXPECT_NE(wolf.getCollarColor(), 11) << "untamed";
    EXPECT_EQ(blue.count, 3);
    // Having an owner is what makes the wolf count as tame, so the same dye now takes effect.
    wolf.setOwner(5);
    dye->interactEnemy(blue, &wolf, &world.player);
    EXPECT_EQ(wolf.getCollarColor(), 11);
    EXPECT_EQ(blue.count, 2);
}

TEST_F(DyePowderItemTest, NamesClampTheAux) {
    dye->setDescriptionId("dyePowder");
    // Aux 20 lies past the last colour and is clamped to it, giving white, while 12 is in range
    // and keeps its own name.
    const ItemInstance odd(*dye, 1, 20);
    const ItemInstance light(*dye, 1, 12);
    EXPECT_EQ(dye->getName(&odd), "item.dyePowder.white.name");
    EXPECT_EQ(dye->getName(&light), "item.dyePowder.lightBlue.name");
    EXPECT_TRUE(dye->isDye());
}
