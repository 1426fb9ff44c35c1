/*
 * Checks what a click with a spawn egg does, from ItemInstance::useOn down to the entities, tiles
 * and count it leaves. The stack's aux is the entity type: on an ordinary tile it picks the mob to
 * spawn, and on a spawner it becomes the spawner's new type. A true result only says that the
 * click was handled, so the tests also look at the count and at the world's entities. Only a mob
 * that really spawned costs an egg here.
 */
#include "world/item/MonsterPlacerItem.h"

#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/entity/Mob.h"
#include "world/entity/animal/Cow.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <gtest/gtest.h>

namespace {

class MonsterPlacerItemTest : public testing::Test {
protected:
    // Picks out the cows by type id, which is what makes the downcast valid. The pointers are
    // borrowed from the world, so they are good only while it keeps the entities.
    std::vector<Mob*> cows() {
        std::vector<Mob*> found;
        for (Entity* entity : world.entities()) {
            if (entity->getEntityTypeId() == Cow::kType) {
                found.push_back(static_cast<Mob*>(entity));
            }
        }
        return found;
    }

    ItemActionWorld world;
    ScopedItem<MonsterPlacerItem> egg{383};
};

} // namespace

TEST_F(MonsterPlacerItemTest, AnEggSpawnsItsMobBesideTheFace) {
    ItemInstance stack(*egg, 2, 11);
    // Face 1 is the top, so the mob stands above the clicked tile, centred at 2 + 0.5 = 2.5 on x
    // and z.
    ASSERT_TRUE(stack.useOn(world.player, 2, 63, 2, 1, 0.5f, 1.0f, 0.5f));
    std::vector<Mob*> spawned = cows();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->getPos().x, 2.5f);
    EXPECT_EQ(spawned[0]->getPos().z, 2.5f);
    EXPECT_TRUE(spawned[0]->persistent);
    EXPECT_EQ(stack.count, 1);

    // On a fence's top the mob stands half a tile higher.
    world.set({6, 64, 6}, {85, 0});
    ASSERT_TRUE(stack.useOn(world.player, 6, 64, 6, 1, 0.5f, 1.0f, 0.5f));
    spawned = cows();
    ASSERT_EQ(spawned.size(), 2u);
    // The first cow is still in the world, so the new one is told apart by its x, 6 + 0.5, and not
    // by its place in the list.
    const Mob* onFence = spawned[0]->getPos().x == 6.5f ? spawned[0] : spawned[1];
    EXPECT_EQ(onFence->getPos().x, 6.5f);
    EXPECT_EQ(stack.count, 0);
}

TEST_F(MonsterPlacerItemTest, AnUnknownTypeSpawnsNothingAndKeepsTheEgg) {
    // Aux 90 names no known mob.
    ItemInstance stack(*egg, 1, 90);
    EXPECT_TRUE(stack.useOn(world.player, 2, 63, 2, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(world.entities().empty());
    EXPECT_EQ(stack.count, 1);
}

TEST_F(MonsterPlacerItemTest, ASpawnerIsRetargetedAndABareSpawnerTileGoes) {
    const TilePos pos(3, 64, 3);
    world.world.region->setTileAndData(pos.x, pos.y, pos.z, FullTile(52, 0), 3);
    auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(world.world.region->getTileEntity(pos));
    ASSERT_NE(spawner, nullptr);
    // Cleared so that the flag seen after the click can only have been set by the click.
    spawner->changed = false;
    ItemInstance zombie(*egg, 1, 32);
    ASSERT_TRUE(zombie.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(spawner->spawner->getEntityId(), 32);
    EXPECT_TRUE(spawner->changed);
    EXPECT_EQ(zombie.count, 1) << "not used up";
    EXPECT_TRUE(world.entities().empty());

    // With its tile entity removed the spawner has nothing to retarget: the click is still
    // handled, but it turns the tile to air.
    spawner->setRemoved();
    ASSERT_TRUE(zombie.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(pos), FullTile::AIR) << "a spawner tile without its tile entity";
    EXPECT_EQ(zombie.count, 1);
}

// A saved chunk may put another kind's tile entity on a spawner: it is left
// alone rather than used as a spawner's.
TEST_F(MonsterPlacerItemTest, AForeignTileEntityOnASpawnerIsNotRetargeted) {
    const TilePos pos(3, 64, 3);
    world.set(pos, {52, 0});
    // A plain TileEntity of type 4, which a cast to the spawner's class rejects. Chunk (0, 0)
    // holds x and z from 0 to 15, so pos must stay in that range.
    world.world.chunk(0, 0).addTileEntity(std::make_unique<TileEntity>(4, pos));
    ASSERT_NE(world.world.region->getTileEntity(pos), nullptr);
    ItemInstance zombie(*egg, 1, 32);
    EXPECT_TRUE(zombie.useOn(world.player, pos.x, pos.y, pos.z, 1, 0.5f, 1.0f, 0.5f));
    // Unlike a spawner with no tile entity, this one keeps its tile.
    EXPECT_EQ(world.at(pos), FullTile(52, 0));
    EXPECT_EQ(zombie.count, 1);
}

TEST_F(MonsterPlacerItemTest, IconsNamesAndLiquidAim) {
    // Aiming at liquid depends on the aux: the squid's egg does it, the cow's does not.
    EXPECT_TRUE(egg->isLiquidClipItem(MonsterPlacerItem::kSquid));
    EXPECT_FALSE(egg->isLiquidClipItem(11));
    const ItemInstance cow(*egg, 1, 11);
    EXPECT_EQ(egg->getName(&cow), "item.monsterPlacer.entity.Cow.name");
    const ItemInstance none(*egg, 1, 90);
    EXPECT_EQ(egg->getName(&none), "item.monsterPlacer.entity.unknown.name");
}

TEST(MonsterPlacerItemClientTest, AClientSpawnsNothing) {
    // Made apart from the fixture, whose world is the default kind; true makes this one a client.
    ItemActionWorld world(true);
    ScopedItem<MonsterPlacerItem> egg{383};
    ItemInstance stack(*egg, 1, 11);
    // The client reports the click as handled but leaves both the spawning and the count alone.
    EXPECT_TRUE(stack.useOn(world.player, 2, 63, 2, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(world.entities().empty());
    EXPECT_EQ(stack.count, 1);
}
