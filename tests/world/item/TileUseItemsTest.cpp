/*
 * Checks items that make something when used on a tile's face: a crop, a sign, a painting, a fire
 * or a filled bottle. Each test sets tiles in its own world, calls useOn with the clicked tile,
 * the face and the hit point, and then compares the return value, the tile or entity made and what
 * the stack lost. Faces are numbers: 0 is the bottom, 1 the top, and 2 to 5 the sides towards -z,
 * +z, -x and +x. The return value alone proves little, since a use can report success and do
 * nothing, or fill a bottle and report false.
 */
#include "world/item/BottleItem.h"
#include "world/item/FlintAndSteelItem.h"
#include "world/item/HangingEntityItem.h"
#include "world/item/SeedItem.h"
#include "world/item/SignItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/entity/item/Painting.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

namespace {

// A player that records the sign editors it is shown.
class EditingPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    void openTextEdit(SignTileEntity& sign) override {
        Player::openTextEdit(sign);
        edited = &sign;
    }
    // Null until an editor opens. The sign test clears it before each standing sign, so an earlier
    // editor cannot satisfy a later check.
    TileEntity* edited = nullptr;
};

class TileUseItemsTest : public testing::Test {
protected:
    ItemActionWorld world;
};

} // namespace

TEST_F(TileUseItemsTest, SeedsNeedTheirSoilsTop) {
    // The numbers are the item's id, the crop it plants and the soil it asks for: 59 on 60 here,
    // 115 on 88 below.
    ScopedItem<SeedItem> wheat(295, 59, 60);
    ScopedItem<SeedItem> wart(372, 115, 88);
    world.set({0, 63, 0}, {60, 0});
    world.set({2, 63, 0}, {88, 0});
    ItemInstance seeds(*wheat, 3, 0);
    ItemInstance warts(*wart, 3, 0);
    // The refusals run first and on the same stacks as the plantings, so the final count also
    // shows that a refusal costs nothing: 3 seeds, two refusals and one planting leave 2.
    EXPECT_FALSE(seeds.useOn(world.player, 0, 63, 0, 3, 0.5f, 0.5f, 1.0f)) << "a side of farmland";
    EXPECT_FALSE(seeds.useOn(world.player, 2, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "wheat on soul sand";
    EXPECT_FALSE(warts.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "nether wart on farmland";
    ASSERT_TRUE(seeds.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    ASSERT_TRUE(warts.useOn(world.player, 2, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({0, 64, 0}), FullTile(59, 0));
    EXPECT_EQ(world.at({2, 64, 0}), FullTile(115, 0));
    EXPECT_EQ(seeds.count, 2);
    EXPECT_TRUE(wheat->isSeed());
}

TEST_F(TileUseItemsTest, SignsStandTurnedOrHangOnTheWallAndOpenTheEditor) {
    EditingPlayer player(world.world.level, "writer", 9);
    // This player is made outside the world helper, so it is handed the region that world.at
    // reads; the signs have to land there.
    player.region = world.world.region.get();
    ScopedItem<SignItem> sign{323};
    EXPECT_EQ(sign->getMaxStackSize(nullptr), 16);
    struct Case {
        float yaw;
        int data;
    };
    int x = 0;
    // A standing sign keeps its turn in sixteenths of a circle and faces the player: (yaw + 180) *
    // 16 / 360. Yaw 90 gives 270 * 16 / 360 = 12, and yaw 180 gives 16, which wraps to 0.
    for (const Case& c : {Case{0.0f, 8}, Case{90.0f, 12}, Case{180.0f, 0}, Case{-90.0f, 4}}) {
        SCOPED_TRACE(c.yaw);
        player.yRot = c.yaw;
        player.edited = nullptr;
        ItemInstance stack(*sign, 2, 0);
        ASSERT_TRUE(stack.useOn(player, x, 63, 0, 1, 0.5f, 1.0f, 0.5f));
        EXPECT_EQ(world.at({x, 64, 0}), FullTile(63, static_cast<uint8_t>(c.data)));
        EXPECT_EQ(stack.count, 1);
        EXPECT_NE(player.edited, nullptr);
        // Two tiles on, so the next sign gets a free space of its own.
        x += 2;
    }
    const TilePos wall(4, 64, 4);
    world.set(wall, {1, 0});
    ItemInstance stack(*sign, 1, 0);
    // On a side the sign becomes tile 68 and its data is the face, 5. The yaw is still -90 from
    // the loop and would have given 4.
    ASSERT_TRUE(stack.useOn(player, wall.x, wall.y, wall.z, 5, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(wall.relative(5)), FullTile(68, 5));
    EXPECT_FALSE(stack.useOn(player, 0, 63, 6, 0, 0.5f, 0.0f, 0.5f)) << "the bottom face";
}

TEST_F(TileUseItemsTest, PaintingsHangOnWallsThatHoldThem) {
    ScopedItem<HangingEntityItem> painting(321, HangingEntityItem::kPainting);
    ItemInstance stack(*painting, 2, 0);
    EXPECT_FALSE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "a floor";
    const TilePos wall(3, 64, 3);
    world.set(wall, {1, 0});
    ASSERT_TRUE(stack.useOn(world.player, wall.x, wall.y, wall.z, 3, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(stack.count, 1);
    const std::vector<Entity*> hung = world.entities();
    ASSERT_EQ(hung.size(), 1u);
    auto* made = dynamic_cast<Painting*>(hung[0]);
    ASSERT_NE(made, nullptr);
    // Face 3 of the wall becomes direction 0 on the painting; the two are numbered differently.
    EXPECT_EQ(made->direction, 0);
    EXPECT_EQ(made->rendererId, 32);

    // Where no motive fits (a tile fills the space before the wall),
    // nothing hangs and nothing is used, yet the use reports success.
    world.set(wall.relative(4), {1, 0});
    EXPECT_TRUE(stack.useOn(world.player, wall.x, wall.y, wall.z, 4, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(stack.count, 1);
    // The one entity is still the painting from the first use.
    EXPECT_EQ(world.entities().size(), 1u);
}

TEST_F(TileUseItemsTest, FlintAndSteelLightsAirAndAlwaysWears) {
    ScopedItem<FlintAndSteelItem> flint{259};
    ItemInstance stack(*flint, 1, 0);
    ASSERT_TRUE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({0, 64, 0}), FullTile(51, 0));
    // A tool's aux is the damage it has taken, so it rises by 1 with each use.
    EXPECT_EQ(stack.aux, 1);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"fire.ignite"});

    // Emptied so that the last check hears only the second use, which wears the tool from 1 to 2
    // although it lights nothing.
    world.effects.clear();
    world.set({2, 64, 0}, {1, 0});
    EXPECT_TRUE(stack.useOn(world.player, 2, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "stone above";
    EXPECT_EQ(world.at({2, 64, 0}), FullTile(1, 0));
    EXPECT_EQ(stack.aux, 2);
    EXPECT_TRUE(world.effects.sounds.empty());
}

TEST_F(TileUseItemsTest, BottlesFillFromStillWater) {
    ScopedFixedItem<BottleItem> bottle{374};
    ScopedItem<Item> potion{373};
    ScopedItem<Item> stick{280};
    world.set({0, 64, 0}, {9, 0});
    world.set({2, 64, 0}, {8, 1});
    ItemInstance stack(*bottle, 3, 0);
    EXPECT_FALSE(stack.useOn(world.player, 2, 64, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(stack.count, 3) << "flowing water fills nothing";
    EXPECT_FALSE(stack.useOn(world.player, 0, 64, 0, 1, 0.5f, 1.0f, 0.5f)) << "always false";
    EXPECT_EQ(stack.count, 2);
    // The slot is asserted before it is used as an index, since a failed search would give no slot
    // to read.
    const int slot = world.player.inventory.findSlotWithId(373);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(world.player.inventory.getItem(slot)->aux, 0);
    EXPECT_TRUE(bottle->isLiquidClipItem(0));
}

// The last bottle turns into the water bottle in the hand, and a bottle
// filled from a stack that finds no room is dropped, never lost.
TEST_F(TileUseItemsTest, AFullInventoryNeverSwallowsTheWaterBottle) {
    ScopedFixedItem<BottleItem> bottle{374};
    ScopedItem<Item> potion{373};
    ScopedItem<Item> stick{280};
    world.set({0, 64, 0}, {9, 0});
    world.fillInventory(*stick);
    // With all slots taken and more than one bottle in hand, the filled one has nowhere to go, so
    // no bottle is taken.
    ItemInstance two(*bottle, 2, 0);
    EXPECT_FALSE(two.useOn(world.player, 0, 64, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(two.count, 2) << "no room: nothing filled";

    // A single bottle needs no slot, because the stack itself changes from 374 to 373.
    ItemInstance one(*bottle, 1, 0);
    one.useOn(world.player, 0, 64, 0, 1, 0.5f, 1.0f, 0.5f);
    EXPECT_EQ(one.getId(), 373);
    EXPECT_EQ(one.count, 1);

    // One empty slot beyond the ones the inventory adds to.
    world.player.inventory.clearSlot(world.player.inventory.getContainerSize() - 1);
    // This count is now above zero although the freed slot is one the inventory does not add to,
    // so a bottle is filled, 4 becoming 3, and then dropped.
    ASSERT_GT(world.player.inventory.getEmptySlotsCount(), 0);
    ItemInstance many(*bottle, 4, 0);
    many.useOn(world.player, 0, 64, 0, 1, 0.5f, 1.0f, 0.5f);
    EXPECT_EQ(many.count, 3);
    const std::vector<Entity*> dropped = world.entities();
    EXPECT_EQ(dropped.size(), 1u) << "the water bottle fell to the ground";
}
