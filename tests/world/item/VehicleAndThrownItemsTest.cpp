/*
 * Checks items that create an entity, namely boats, minecarts, eggs and the fishing rod's hook,
 * along with the names and icon of coal. Tests use an item on a tile or in the air, then look for
 * the entity in the world and for the cost in the stack. The host makes the entities, while a
 * client world shows only the effects on the player and the item. The rod also keeps state on the
 * player, whose fishingHookId decides whether the next use casts or reels in.
 */
#include "world/item/BoatItem.h"
#include "world/item/CoalItem.h"
#include "world/item/FishingRodItem.h"
#include "world/item/ThrownItems.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/Minecart.h"
#include "world/entity/projectile/FishingHook.h"
#include "world/entity/projectile/ThrownEgg.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

namespace {

class VehicleAndThrownItemsTest : public testing::Test {
protected:
    // Collects the world's entities of one kind, derived kinds included. It finds all that exist
    // at the time of the call, so a count covers earlier uses in the test too.
    template <class T>
    std::vector<T*> made() {
        std::vector<T*> found;
        for (Entity* entity : world.entities()) {
            if (auto* kind = dynamic_cast<T*>(entity)) {
                found.push_back(kind);
            }
        }
        return found;
    }

    ItemActionWorld world;
};

} // namespace

TEST_F(VehicleAndThrownItemsTest, BoatsGoOnWaterOrOnATopFace) {
    ScopedItem<BoatItem> boat{333};
    world.player.yRot = 10.0f;
    ItemInstance spruce(*boat, 1, 1);
    EXPECT_FALSE(spruce.useOn(world.player, 0, 63, 0, 2, 0.5f, 0.5f, 0.0f)) << "the side of stone";
    ASSERT_TRUE(spruce.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(spruce.isNull());
    std::vector<Boat*> boats = made<Boat>();
    ASSERT_EQ(boats.size(), 1u);
    EXPECT_EQ(boats[0]->getWoodType(), 1);
    // The boat lies a quarter turn from the player: 10 + 90 = 100.
    EXPECT_EQ(boats[0]->yRot, 100.0f);
    EXPECT_FLOAT_EQ(boats[0]->getPos().x, 0.5f);
    EXPECT_FLOAT_EQ(boats[0]->getPos().z, 0.5f);

    world.set({4, 63, 4}, {9, 0});
    // With instabuild set the boat is placed but not taken from the stack, so the count stays 1.
    world.player.abilities.instabuild = true;
    ItemInstance oak(*boat, 1, 0);
    ASSERT_TRUE(oak.useOn(world.player, 4, 63, 4, 3, 0.5f, 0.5f, 1.0f)) << "water, any face";
    EXPECT_EQ(oak.count, 1);
    // One boat from the stone and one from the water.
    EXPECT_EQ(made<Boat>().size(), 2u);
}

TEST_F(VehicleAndThrownItemsTest, BoatNamesAndIcons) {
    ScopedItem<BoatItem> boat{333};
    boat->setDescriptionId("boat");
    const ItemInstance spruce(*boat, 1, 1);
    const ItemInstance odd(*boat, 1, 9);
    EXPECT_EQ(boat->getName(&spruce), "item.boat.spruce.name");
    // An aux beyond the woods names big_oak here, whereas planks with aux 9 fall back to oak.
    EXPECT_EQ(boat->getName(&odd), "item.boat.big_oak.name");
    EXPECT_TRUE(boat->isLiquidClipItem(0));
}

TEST_F(VehicleAndThrownItemsTest, MinecartsGoOnFreeRails) {
    ScopedItem<MinecartItem> cart{328};
    ItemInstance stack(*cart, 1, 0);
    EXPECT_FALSE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f)) << "stone";
    world.set({3, 64, 3}, {66, 0});
    ItemInstance first(*cart, 1, 0);
    ASSERT_TRUE(first.useOn(world.player, 3, 64, 3, 1, 0.5f, 0.2f, 0.5f));
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(made<Minecart>().size(), 1u);
    // The use reports success although the rail is taken, so only the two counts below show that
    // nothing was placed.
    EXPECT_TRUE(stack.useOn(world.player, 3, 64, 3, 1, 0.5f, 0.2f, 0.5f));
    EXPECT_EQ(stack.count, 1) << "occupied: nothing placed, the item kept";
    EXPECT_EQ(made<Minecart>().size(), 1u);
}

TEST_F(VehicleAndThrownItemsTest, ThrowingUsesOneAndOnlyTheHostMakesTheProjectile) {
    ScopedItem<EggItem> egg{344};
    ItemInstance stack(*egg, 1, 0);
    egg->use(stack, world.player);
    EXPECT_TRUE(stack.isNull());
    EXPECT_EQ(made<ThrownEgg>().size(), 1u);
    EXPECT_EQ(world.effects.soundNames(), std::vector<std::string>{"random.bow"});

    world.player.abilities.instabuild = true;
    ItemInstance kept(*egg, 2, 0);
    egg->use(kept, world.player);
    EXPECT_EQ(kept.count, 2);

    // This world has a player of its own, without the instabuild set above, so the egg is spent
    // even though no projectile appears.
    ItemActionWorld client(true);
    ItemInstance last(*egg, 1, 0);
    egg->use(last, client.player);
    EXPECT_TRUE(last.isNull());
    EXPECT_TRUE(client.entities().empty());
}

TEST_F(VehicleAndThrownItemsTest, CoalAndCharcoal) {
    ScopedFixedItem<CoalItem> coal{263};
    const ItemInstance charcoal(*coal, 1, 1);
    const ItemInstance plain(*coal, 1, 0);
    const ItemInstance odd(*coal, 1, 4);
    EXPECT_EQ(coal->getName(&charcoal), "item.charcoal.name");
    EXPECT_EQ(coal->getName(&plain), "item.coal.name");
    EXPECT_EQ(coal->getName(&odd), "item.coal.name");
    EXPECT_FALSE(ItemInstance::isStackableWith(&charcoal, &plain));
    // Changed from its default so that the comparison does not merely match two untouched icons.
    coal->icon.u0 = 0.25f;
    EXPECT_EQ(coal->getIcon(4, 0, true), coal->icon);
}

// A hook that struck nothing costs the rod 2 when reeled in.
TEST_F(VehicleAndThrownItemsTest, TheRodCastsThenReelsInAndPaysTheHooksWear) {
    ScopedFixedItem<FishingRodItem> rod{346};
    ItemInstance stack(*rod, 1, 0);
    // Two rounds with one rod: each cast and reel-in adds 2, and the second round shows that the
    // rod can cast again.
    for (int expected : {2, 4}) {
        rod->use(stack, world.player);
        ASSERT_NE(world.player.fishingHookId, -1);
        // The hook refers to its owner by id, so the player must have a real one by the time of
        // the cast.
        EXPECT_NE(world.player.uniqueId, -1);
        EXPECT_EQ(rod->getAnimationFrameFor(&world.player), 1);
        // A cast of null gives null, so a failed lookup and an entity of another kind both end at
        // the assertion below.
        const auto* hook =
            dynamic_cast<FishingHook*>(world.world.dimension.getEntity(world.player.fishingHookId, false));
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->getOwnerId(), world.player.uniqueId);
        EXPECT_NE(hook->uniqueId, world.player.uniqueId) << "a fresh id";
        rod->use(stack, world.player);
        EXPECT_EQ(stack.aux, expected);
        // Reeling in marks the hook as removed, and this line still reads it, so the object must
        // outlive the second use.
        EXPECT_TRUE(hook->removed);
        EXPECT_EQ(world.player.fishingHookId, -1);
        // The rod shows frame 1 while a hook is out and frame 0 otherwise.
        EXPECT_EQ(rod->getAnimationFrameFor(&world.player), 0);
    }
}

TEST_F(VehicleAndThrownItemsTest, ACastOnTheClientOnlySoundsAndSwings) {
    ItemActionWorld client(true);
    ScopedFixedItem<FishingRodItem> rod{346};
    ItemInstance stack(*rod, 1, 0);
    rod->use(stack, client.player);
    // No id is stored because no hook was made; the client is left with the sound and the swing.
    EXPECT_EQ(client.player.fishingHookId, -1);
    EXPECT_TRUE(client.entities().empty());
    EXPECT_EQ(client.effects.soundNames(), std::vector<std::string>{"random.bow"});
    EXPECT_TRUE(client.player.swinging);
}
