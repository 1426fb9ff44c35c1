/*
 * Fills, pours and drinks buckets, following the stack's aux value, which tells what the bucket
 * holds, 0 being empty. Most tests click a tile through ItemInstance::useOn and then compare the
 * tile, the stack and the recorded effects. An empty bucket acts on the clicked liquid itself,
 * while a full one pours into the cell beside the clicked face. The stacks are locals outside the
 * player's inventory, so a bucket found there was put there by the item.
 */
#include "world/item/BucketItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

namespace {

constexpr FullTile kWaterSource{9, 0};
// Data 0 marks a source; the 3 makes this a flowing tile, which a bucket cannot pick up.
constexpr FullTile kFlowingWater{8, 3};
constexpr FullTile kStone{1, 0};

class BucketItemTest : public testing::Test {
protected:
    ItemActionWorld world;
    ScopedItem<BucketItem> bucket{325};
    ScopedItem<Item> stick{280};
};

} // namespace

TEST_F(BucketItemTest, AnEmptyBucketTakesOnlyASource) {
    const TilePos pos(2, 64, 2);
    world.set(pos, kFlowingWater);
    ItemInstance stack(*bucket, 1, 0);
    EXPECT_FALSE(stack.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f)) << "flowing water";
    EXPECT_EQ(world.at(pos), kFlowingWater);

    world.set(pos, kWaterSource);
    ASSERT_TRUE(stack.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(pos), FullTile::AIR);
    EXPECT_EQ(stack.aux, BucketItem::kWater);
    EXPECT_EQ(stack.count, 1);

    world.set(pos, {11, 0});
    ItemInstance second(*bucket, 1, 0);
    ASSERT_TRUE(second.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(second.aux, BucketItem::kLava);
    // The top face of y 62 points at the floor layer, y 63, so the target cell is solid and the
    // lava has nowhere to go.
    EXPECT_FALSE(second.useOn(world.player, 5, 62, 5, 1, 0.5f, 1.0f, 0.5f)) << "a full bucket into stone";
}

TEST_F(BucketItemTest, FillingFromAStackNeedsRoomUnlessItIsTheLastBucket) {
    world.fillInventory(*stick);
    const TilePos pos(2, 64, 2);
    world.set(pos, kWaterSource);
    ItemInstance three(*bucket, 3, 0);
    // Filling one of three buckets needs a separate slot for the full one, and sticks occupy the
    // whole inventory. The refusal has to come before anything changes, so the source and the
    // count stay as they were.
    EXPECT_FALSE(three.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(pos), kWaterSource);
    EXPECT_EQ(three.count, 3);

    ItemInstance one(*bucket, 1, 0);
    // A single bucket is turned into the full one in place, so it needs no free slot.
    ASSERT_TRUE(one.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(one.aux, BucketItem::kWater);

    // Emptying the inventory makes room, so the same stack of three can now split into two empty
    // buckets and one full one.
    world.player.inventory.clearInventory(-1);
    world.set(pos, kWaterSource);
    ItemInstance stacked(*bucket, 3, 0);
    ASSERT_TRUE(stacked.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(stacked.count, 2);
    EXPECT_EQ(stacked.aux, 0);
    EXPECT_GE(world.player.inventory.findSlotWithId(325), 0) << "the water bucket went to the inventory";
}

TEST_F(BucketItemTest, AFullBucketPoursBesideTheFace) {
    const TilePos wall(3, 64, 3);
    world.set(wall, kStone);
    ItemInstance stack(*bucket, 1, BucketItem::kWater);
    ASSERT_TRUE(stack.useOn(world.player, wall.x, wall.y, wall.z, 5, 1.0f, 0.5f, 0.5f));
    // Face 5 points along x, so the water lands at x 4 as tile 8 with data 0, although the source
    // picked up elsewhere is tile 9.
    EXPECT_EQ(world.at(wall.relative(5)), FullTile(8, 0));
    EXPECT_EQ(stack.aux, 0) << "the last bucket becomes the empty bucket";
    EXPECT_TRUE(world.effects.sounds.empty());

    // Water on fire and on flowing lava replaces it and fizzes once.
    for (const FullTile old : {FullTile(51, 0), FullTile(10, 2)}) {
        SCOPED_TRACE(old.id);
        world.effects.clear();
        const TilePos target(6, 64, 6);
        world.set(target, old);
        ItemInstance water(*bucket, 1, BucketItem::kWater);
        ASSERT_TRUE(water.useOn(world.player, target.x, target.y - 1, target.z, 1, 0.5f, 1.0f, 0.5f));
        EXPECT_EQ(world.at(target), FullTile(8, 0));
        EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.fizz"});
    }

    // Milk pours nothing, nor does a bucket whose aux names another tile.
    for (const int aux : {BucketItem::kMilk, 46, 9}) {
        // Even 9, the id of still water, is refused, so being a liquid's tile id is not enough for
        // an aux value to pour.
        SCOPED_TRACE(aux);
        ItemInstance odd(*bucket, 1, aux);
        EXPECT_FALSE(odd.useOn(world.player, wall.x, wall.y, wall.z, 1, 0.5f, 1.0f, 0.5f));
        EXPECT_EQ(world.at(wall.above()), FullTile::AIR);
    }
}

TEST_F(BucketItemTest, WaterEvaporatesWhereTheDimensionSaysSo) {
    world.world.dimension.evaporatesWater = true;
    ItemInstance stack(*bucket, 1, BucketItem::kWater);
    // Evaporating still counts as a successful use: the bucket is emptied although no water is
    // placed.
    ASSERT_TRUE(stack.useOn(world.player, 2, 63, 2, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(TilePos(2, 64, 2)), FullTile::AIR);
    EXPECT_EQ(stack.aux, 0);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.fizz"});
    EXPECT_EQ(world.effects.count(ParticleType::Smoke), 8);
    // The smoke must stay inside the target cell, so x lies from 2 up to 3 and y from 64 up to 65.
    for (const auto& smoke : world.effects.particles) {
        EXPECT_GE(smoke.position.x, 2.0f);
        EXPECT_LT(smoke.position.x, 3.0f);
        EXPECT_GE(smoke.position.y, 64.0f);
        EXPECT_LT(smoke.position.y, 65.0f);
    }

    ItemInstance lava(*bucket, 1, BucketItem::kLava);
    ASSERT_TRUE(lava.useOn(world.player, 2, 63, 2, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(TilePos(2, 64, 2)), FullTile(10, 0)) << "lava pours anywhere";
}

TEST_F(BucketItemTest, ACreativePlayerKeepsTheFullBucketAndTakesLiquidForFree) {
    world.player.abilities.instabuild = true;
    ItemInstance water(*bucket, 1, BucketItem::kWater);
    ASSERT_TRUE(water.useOn(world.player, 2, 63, 2, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(water.aux, BucketItem::kWater);
    EXPECT_EQ(water.count, 1);
    const int slot = world.player.inventory.findSlotWithId(325);
    ASSERT_GE(slot, 0);
    // The full bucket in hand stays as it is, and the empty one that pouring would have left goes
    // to the inventory instead.
    EXPECT_EQ(world.player.inventory.getItem(slot)->aux, 0) << "an empty bucket was added";

    world.set(TilePos(4, 64, 4), kWaterSource);
    ItemInstance empty(*bucket, 1, 0);
    ASSERT_TRUE(empty.useOn(world.player, 4, 64, 4, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(TilePos(4, 64, 4)), FullTile::AIR);
    // The source is removed from the world, yet the bucket in hand stays empty.
    EXPECT_EQ(empty.aux, 0);
}

TEST_F(BucketItemTest, MilkClearsEveryEffectAndLeavesAnEmptyBucket) {
    for (const int id : {1, 10, 19, 23}) {
        world.player.addEffect(ActiveMobEffect(id, 600, 0));
    }
    // Confirms that an effect really took hold, since the loop below would also pass on a player
    // who never had one.
    ASSERT_TRUE(world.player.hasEffect(19));
    ItemInstance milk(*bucket, 1, BucketItem::kMilk);
    bucket->use(milk, world.player);
    EXPECT_TRUE(world.player.isUsingItem());
    // use() only starts the drinking; the effects are cleared when the use time runs out. The
    // stack is changed in place as well as returned, so both are checked.
    const ItemInstance result = milk.useTimeDepleted(world.world.level, world.player);
    for (int id = 0; id < 24; ++id) {
        EXPECT_FALSE(world.player.hasEffect(id)) << id;
    }
    EXPECT_EQ(milk.getId(), 325);
    EXPECT_EQ(milk.aux, 0);
    EXPECT_EQ(result.aux, 0);

    world.player.abilities.invulnerable = true;
    // The earlier drink is ended first, or the player might still count as using an item and the
    // check below would not show the refusal.
    world.player.stopUsingItem();
    ItemInstance again(*bucket, 1, BucketItem::kMilk);
    bucket->use(again, world.player);
    EXPECT_FALSE(world.player.isUsingItem()) << "an invulnerable player does not drink";
}

TEST_F(BucketItemTest, StackSizesIconsAndNames) {
    const ItemInstance empty(*bucket, 1, 0);
    const ItemInstance water(*bucket, 1, BucketItem::kWater);
    EXPECT_EQ(bucket->getMaxStackSize(&empty), 16);
    EXPECT_EQ(bucket->getMaxStackSize(&water), 1);
    EXPECT_TRUE(bucket->isLiquidClipItem(0));
    EXPECT_FALSE(bucket->isLiquidClipItem(BucketItem::kWater));
    EXPECT_TRUE(bucket->isEmissive(BucketItem::kLava));
    EXPECT_FALSE(bucket->isEmissive(BucketItem::kWater));
    EXPECT_EQ(bucket->getName(&water), "item.bucketWater.name");
    // An aux value that matches no known content falls back to the empty bucket's name.
    const ItemInstance odd(*bucket, 1, 5);
    EXPECT_EQ(bucket->getName(&odd), "item.bucket.name");
}
