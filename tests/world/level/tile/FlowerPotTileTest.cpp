/*
 * Checks which plants a flower pot takes, and what it drops when its support goes or a creative
 * player breaks it. The pot's tile data only tells that something is planted, while the plant
 * itself is kept in the tile entity, so the tests read both.
 */
#include "world/level/tile/FlowerPotTile.h"

#include "support/TileBehaviourWorld.h"
#include "world/level/tile/entity/FlowerPotTileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const TilePos kAt(0, 64, 0);

// Call it only while a pot stands at kAt, since the result is used unchecked.
FlowerPotTileEntity& potAt(TileBehaviourWorld& world) {
    return *TileEntity::as<FlowerPotTileEntity>(world.region().getTileEntity(kAt));
}

} // namespace

TEST(FlowerPotTileTest, AcceptedPlants) {
    struct Case {
        int id;
        int aux;
        bool accepted;
    };
    // For id 31 the data decides: 2 is accepted and 1 is not.
    for (const Case& c : std::vector<Case>{{37, 0, true},
                                           {38, 3, true},
                                           {81, 0, true},
                                           {39, 0, true},
                                           {40, 0, true},
                                           {6, 2, true},
                                           {32, 0, true},
                                           {31, 2, true},
                                           {31, 1, false},
                                           {1, 0, false},
                                           {59, 0, false}}) {
        EXPECT_EQ(FlowerPotTile::acceptsPlant(c.id, c.aux), c.accepted) << c.id << ":" << c.aux;
    }
}

TEST(FlowerPotTileTest, APlantedPotDropsItsPlantUnlessACreativePlayerBreaksIt) {
    TileBehaviourWorld world;
    // The pot drops item 390, so that item has to exist for the length of the test.
    ScopedItem<Item> pot(390);
    world.set(kAt, {140, 0});
    ItemInstance sapling(*Tile::sapling, 2, 1);
    world.player.inventory.add(sapling);
    // Points at the stack in the inventory, so after planting it shows the count gone from 2 to 1.
    const ItemInstance* held = world.player.getSelectedItem();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->getId(), 6);
    EXPECT_TRUE(Tile::flowerPot->use(world.player, kAt.x, kAt.y, kAt.z));
    EXPECT_EQ(world.at(kAt), FullTile(140, 1));
    EXPECT_EQ(potAt(world).getPlant(), Tile::sapling);
    EXPECT_EQ(potAt(world).getPlantData(), 1);
    EXPECT_EQ(held->count, 1) << "one planted";
    EXPECT_FALSE(Tile::flowerPot->use(world.player, kAt.x, kAt.y, kAt.z)) << "one plant per pot";

    // Its support goes: the pot and the plant drop.
    world.set(kAt.below(), FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile::AIR);
    std::vector<TileBehaviourWorld::Drop> drops = world.drops();
    // Sorted by id, because the order of the drops does not matter here.
    std::sort(drops.begin(), drops.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    EXPECT_EQ(drops, (std::vector<TileBehaviourWorld::Drop>{{6, 1, 1}, {390, 1, 0}}));

    TileBehaviourWorld creative;
    creative.player.abilities.instabuild = true;
    creative.set(kAt, {140, 1});
    potAt(creative).setPlant(Tile::flower1, 0);
    // Has to run while the pot still stands: it is this call that keeps the removal after it from
    // dropping anything.
    Tile::flowerPot->playerWillDestroy(creative.player, kAt.x, kAt.y, kAt.z, 1);
    creative.set(kAt, FullTile::AIR);
    EXPECT_TRUE(creative.drops().empty());
}
