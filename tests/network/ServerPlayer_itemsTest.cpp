// What a joined player holds, as the host keeps it, driven by its client's
// packets: slot edits as moves, crafting (the host's recipe list and a grid
// of the client's own), a furnace's and a brewing stand's slots, the anvil,
// the menu's reach.

#include "network/ServerPlayer.h"

#include "nbt/CompoundTag.h"
#include "support/ServerHandlerTest.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/AnvilMenu.h"
#include "world/item/Item.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class ServerPlayerItemsTest : public ServerHandlerTest {
protected:
    void SetUp() override {
        ServerHandlerTest::SetUp();
        tova = &loginAs("Tova", 1);
    }

    // The host's own copy: slot counted after the hot-bar links.
    void give(int32_t slot, const ItemInstance& stack) {
        ItemInstance copy(stack);
        tova->inventory.setItem(slot + Inventory::kLinkCount, &copy);
    }
    ItemInstance held(int32_t slot) {
        return ItemInstance::fromPointer(tova->inventory.getItem(slot + Inventory::kLinkCount));
    }
    void edit(int32_t container, int32_t slot, const ItemInstance& item) {
        from(connection,
             ContainerSetSlotPacket(static_cast<uint8_t>(container), static_cast<int16_t>(slot), item));
    }
    int32_t menu() const { return tova->containerMenu->containerId; }
    // Corrections once the waiting edits have run out of time.
    void later() {
        tova->tickCount += ServerPlayer::kEditWaitTicks;
        sender.sent.clear();
        tova->sendCorrections();
    }
    size_t contentsSent(int32_t container) {
        size_t n = 0;
        for (const ContainerSetContentPacket* sent : sentTo<ContainerSetContentPacket>(1)) {
            n += sent->containerId == container ? 1u : 0u;
        }
        return n;
    }
    int32_t total(int id) {
        int32_t n = tova->items.count(ItemInstance(id, 1, 0));
        for (int32_t slot = Inventory::kLinkCount; slot < tova->inventory.getContainerSize(); ++slot) {
            const ItemInstance* stack = tova->inventory.getItem(slot);
            n += stack != nullptr && stack->getId() == id ? stack->count : 0;
        }
        return n;
    }

    // The items of that id lying in the world.
    int32_t onTheGround(int32_t id) {
        int32_t n = 0;
        for (const auto& [key, entity] : level->getDimension(0)->entitiesById) {
            (void)key;
            if (entity != nullptr && !entity->removed && entity->getEntityTypeId() == ItemEntity::kType &&
                static_cast<ItemEntity*>(entity)->item.getId() == id) {
                n += static_cast<ItemEntity*>(entity)->item.count;
            }
        }
        return n;
    }

    ServerPlayer* tova = nullptr;
    // Tova's connection.
    uint64_t connection = 1;
};

TEST_F(ServerPlayerItemsTest, InventoryEditsAreMovesAndWhatDoesNotBalanceIsSentBack) {
    give(0, ItemInstance(*Item::diamond, 3, 0));
    edit(0, 5, ItemInstance(*Item::diamond, 3, 0));
    edit(0, 0, ItemInstance());
    EXPECT_EQ(held(5).count, 3) << "the put came first and waited for its take";
    EXPECT_TRUE(held(0).isNull());
    later();
    EXPECT_EQ(contentsSent(0), 0u) << "nothing to put right";

    edit(0, 6, ItemInstance(*Item::diamond, 64, 0));
    edit(0, 7, ItemInstance(*Item::diamond, 255, 0));
    edit(120, 0, ItemInstance(*Item::helmetDiamond, 1, 0));
    EXPECT_EQ(total(Item::diamond->id), 3);
    EXPECT_TRUE(tova->getArmor(0) == nullptr || tova->getArmor(0)->isNull());
    later();
    EXPECT_EQ(contentsSent(0), 1u) << "the true content, once";
    EXPECT_TRUE(tova->hasResource(Item::diamond->id));
    EXPECT_FALSE(tova->hasResource(Item::emerald->id));

    // Armour is worn from the inventory, and a client's tag never sticks.
    give(1, ItemInstance(*Item::helmetDiamond, 1, 0));
    ItemInstance named(*Item::helmetDiamond, 1, 0);
    named.setCustomName("Crown");
    edit(0, 1, ItemInstance());
    edit(120, 0, named);
    ASSERT_NE(tova->getArmor(0), nullptr);
    EXPECT_EQ(tova->getArmor(0)->item, Item::helmetDiamond);
    EXPECT_FALSE(tova->getArmor(0)->hasCustomName());
}

TEST_F(ServerPlayerItemsTest, CraftingTakesTheRecipesIngredientsForItsResults) {
    const std::vector<ItemInstance> grid(9);
    auto craft = [&](const ItemInstance& result) {
        std::vector<ItemInstance> sent = grid;
        sent.push_back(result);
        from(1, ContainerSetContentPacket(122, sent, 0));
    };
    give(0, ItemInstance(*Tile::planks, 3, 2));
    craft(ItemInstance(*Item::stick, 4, 0));
    EXPECT_EQ(total(Item::stick->id), 4);
    EXPECT_EQ(held(0).count, 1) << "two planks of any kind";
    craft(ItemInstance(*Item::stick, 4, 0));
    EXPECT_EQ(total(Item::stick->id), 4) << "one plank is not enough";
    craft(ItemInstance(*Item::diamond, 9, 0));
    EXPECT_EQ(total(Item::diamond->id), 0) << "not without a diamond block";
    later();
    EXPECT_EQ(contentsSent(0), 1u);
    // The client's own edits that follow a craft find the host's copy as
    // they say.
    edit(0, 0, ItemInstance(*Tile::planks, 1, 2));
    later();
    EXPECT_EQ(contentsSent(0), 0u);

    // A grid of the client's own: the log laid in leaves the inventory, the
    // planks come out; a second take has no log to come from.
    give(3, ItemInstance(*Tile::log, 1, 0));
    edit(0, 3, ItemInstance());
    edit(0, 4, ItemInstance(*Tile::planks, 4, 0));
    EXPECT_EQ(held(4).count, 4);
    EXPECT_EQ(total(Tile::log->id), 0);
    edit(0, 5, ItemInstance(*Tile::planks, 4, 0));
    later();
    EXPECT_TRUE(held(5).isNull());
    EXPECT_EQ(contentsSent(0), 1u);
}

// The pocket grid of the client's own makes what its pointer carries; a
// screen closed with it carried drops it. What falls is made from what the
// grid took loose, and a drop of loose items takes those before the hand's.
TEST_F(ServerPlayerItemsTest, WhatTheClientsGridMadeFallsWhenItsPointerDropsIt) {
    auto drop = [&](const ItemInstance& stack) { from(connection, DropItemPacket(stack)); };

    give(1, ItemInstance(*Tile::planks, 4, 0));
    edit(0, 1, ItemInstance()); // laid into the grid
    drop(ItemInstance(*Tile::workbench, 1, 0));
    EXPECT_EQ(onTheGround(Tile::workbench->id), 1);
    EXPECT_EQ(total(Tile::planks->id), 0) << "the table's planks are spent";

    // Two crafts carried at once; then a kind the grid could not have made.
    give(2, ItemInstance(*Tile::planks, 4, 0));
    edit(0, 2, ItemInstance());
    drop(ItemInstance(*Item::stick, 8, 0));
    EXPECT_EQ(onTheGround(Item::stick->id), 8);
    EXPECT_EQ(total(Tile::planks->id), 0);
    drop(ItemInstance(*Item::diamond, 1, 0));
    EXPECT_EQ(onTheGround(Item::diamond->id), 0);

    // The grid's leftovers fall from the loose items, not from the hand.
    give(0, ItemInstance(*Tile::planks, 10, 0));
    tova->inventory.links[static_cast<size_t>(tova->inventory.selectedSlot)] = Inventory::kLinkCount;
    give(3, ItemInstance(*Tile::planks, 3, 0));
    edit(0, 3, ItemInstance());
    drop(ItemInstance(*Tile::planks, 3, 0));
    EXPECT_EQ(onTheGround(Tile::planks->id), 3);
    EXPECT_EQ(total(Tile::planks->id), 10);
    EXPECT_TRUE(tova->items.empty());
    ASSERT_NE(tova->getSelectedItem(), nullptr);
    EXPECT_EQ(tova->getSelectedItem()->count, 10) << "the hand keeps its planks";
}

// A furnace's output and a brewing stand's potions come out as moves; what
// goes in comes from the inventory.
TEST_F(ServerPlayerItemsTest, FurnaceAndBrewingStandSlotsTakeOnlyBalancedMoves) {
    FurnaceTileEntity furnace(TilePos(9, 4, 8));
    ItemInstance ingots(*Item::ingotIron, 3, 0);
    furnace.setItem(2, &ingots);
    tova->openFurnace(furnace);
    edit(menu(), 2, ItemInstance());
    edit(0, 0, ItemInstance(*Item::ingotIron, 3, 0));
    EXPECT_EQ(held(0).count, 3);
    EXPECT_EQ(furnace.getItem(2), nullptr);
    edit(menu(), 2, ItemInstance(*Item::ingotIron, 64, 0));
    EXPECT_EQ(furnace.getItem(2), nullptr) << "no output from nothing";

    BrewingStandTileEntity stand(TilePos(10, 4, 8));
    tova->openBrewingStand(stand);
    give(1, ItemInstance(*Item::potion, 1, 16));
    edit(menu(), 0, ItemInstance(*Item::potion, 1, 16));
    edit(0, 1, ItemInstance());
    ASSERT_NE(stand.getItem(0), nullptr);
    EXPECT_EQ(stand.getItem(0)->aux, 16);
    edit(menu(), 1, ItemInstance(*Item::potion, 1, 16));
    EXPECT_EQ(stand.getItem(1), nullptr);
    later();
    EXPECT_EQ(contentsSent(menu()), 1u);
}

TEST_F(ServerPlayerItemsTest, AnAnvilsResultIsTakenOnlyAsPaidFor) {
    const ItemInstance worn(*Item::swordDiamond, 1, 1500);
    auto combine = [&] {
        give(0, worn);
        give(1, worn);
        tova->openAnvil(TilePos(9, 4, 8));
        edit(menu(), AnvilMenu::kInput, worn);
        edit(0, 0, ItemInstance());
        edit(menu(), AnvilMenu::kMaterial, worn);
        edit(0, 1, ItemInstance());
        return static_cast<AnvilMenu*>(tova->containerMenu.get());
    };
    auto take = [&](AnvilMenu& anvil) {
        const ItemInstance result = anvil.result;
        edit(menu(), AnvilMenu::kInput, ItemInstance());
        edit(menu(), AnvilMenu::kMaterial, ItemInstance());
        edit(menu(), AnvilMenu::kResult, ItemInstance());
        edit(0, 2, result);
    };

    AnvilMenu* anvil = combine();
    ASSERT_FALSE(anvil->result.isNull());
    ASSERT_GT(anvil->cost, 0);
    tova->addLevels(anvil->cost);
    take(*anvil);
    EXPECT_EQ(held(2).item, Item::swordDiamond);
    EXPECT_LT(held(2).aux, 1500) << "mended";
    EXPECT_EQ(tova->getLevel(), 0) << "paid";
    EXPECT_EQ(total(Item::swordDiamond->id), 1) << "two swords made one";

    tova->inventory.clearSlot(2 + Inventory::kLinkCount);
    anvil = combine();
    edit(menu(), AnvilMenu::kResult, anvil->result);
    take(*anvil);
    EXPECT_TRUE(held(2).isNull() || held(2).aux == 1500) << "without the levels no mended sword";
    EXPECT_EQ(total(Item::swordDiamond->id), 2) << "both swords are the player's still";
}

TEST_F(ServerPlayerItemsTest, AChestMenuClosesOutOfReachAndTakesOnlyBalancedEdits) {
    tova->region->setTileAndData(9, 4, 8, FullTile(Tile::chest->id, 2), 3);
    auto* chest = dynamic_cast<ChestTileEntity*>(tova->region->getTileEntity(TilePos(9, 4, 8)));
    ASSERT_NE(chest, nullptr);
    ItemInstance log(*Tile::log, 1, 0);
    chest->setItem(0, &log);
    tova->setPos(Vec3(9.5f, 5.0f, 10.5f));
    tova->openContainer(*chest);
    edit(menu(), 1, ItemInstance(*Item::diamond, 64, 0));
    edit(menu(), 0, ItemInstance());
    edit(0, 0, log);
    EXPECT_EQ(chest->getItem(1), nullptr);
    EXPECT_EQ(held(0).tile, Tile::log);
    EXPECT_GT(game->containerChanges, 0);

    struct Case {
        float dx;
        bool open;
    };
    for (const Case c : {Case{6.0f, true}, Case{7.9f, true}, Case{8.5f, false}}) {
        if (tova->containerMenu == nullptr) {
            tova->openContainer(*chest);
        }
        tova->setPos(Vec3(9.5f + c.dx, 4.5f, 8.5f));
        sender.sent.clear();
        tova->checkMenuStillValid();
        EXPECT_EQ(tova->containerMenu != nullptr, c.open) << c.dx;
        EXPECT_EQ(sentTo<ContainerClosePacket>(1).empty(), c.open) << c.dx;
    }
    const uint8_t closed = static_cast<uint8_t>(tova->containerCounter);
    give(3, ItemInstance(*Item::diamond, 2, 0));
    edit(0, 3, ItemInstance());
    edit(closed, 0, ItemInstance(*Item::diamond, 2, 0));
    EXPECT_EQ(chest->getItem(0), nullptr) << "a closed menu takes nothing";
    EXPECT_EQ(total(Item::diamond->id), 2);
}

// The pocket grid is 2 by 2: a chest's or an iron pickaxe's recipe is made
// only with a crafting table open within reach, from a grid packet or from
// the client's own grid; sticks are made anywhere.
TEST_F(ServerPlayerItemsTest, ARecipeWiderThanThePocketGridNeedsACraftingTableWithinReach) {
    auto craft = [&](const ItemInstance& result) {
        std::vector<ItemInstance> sent(9);
        sent.push_back(result);
        from(1, ContainerSetContentPacket(122, sent, 0));
    };
    auto stock = [&] {
        give(0, ItemInstance(*Tile::planks, 8, 0));
        give(1, ItemInstance(*Item::ingotIron, 3, 0));
        give(2, ItemInstance(*Item::stick, 2, 0));
    };
    auto wideCrafts = [&] {
        const int32_t chests = total(Tile::chest->id);
        const int32_t picks = total(Item::pickaxeIron->id);
        craft(ItemInstance(*Tile::chest, 1, 0));
        craft(ItemInstance(*Item::pickaxeIron, 1, 0));
        return total(Tile::chest->id) - chests + total(Item::pickaxeIron->id) - picks;
    };
    const TilePos table(10, 4, 8);
    auto open = [&] {
        from(1, UseItemPacket(table, 1, ItemInstance(), tova->getPos(),
                              table.toVec3() + Vec3(0.5f, 1.0f, 0.5f)));
    };

    stock();
    EXPECT_EQ(wideCrafts(), 0) << "no table";
    EXPECT_EQ(total(Tile::planks->id), 8);
    EXPECT_EQ(total(Item::ingotIron->id), 3);
    give(3, ItemInstance(*Tile::planks, 2, 0));
    const int32_t sticks = total(Item::stick->id);
    craft(ItemInstance(*Item::stick, 4, 0));
    EXPECT_EQ(total(Item::stick->id), sticks + 4) << "a 2 by 2 recipe needs none";

    open();
    EXPECT_FALSE(tova->hasCraftingTableWithinReach()) << "no table there to open";
    tova->region->setTileAndData(table.x, table.y, table.z, FullTile(Tile::workbench->id), 3);
    open();
    EXPECT_TRUE(tova->hasCraftingTableWithinReach());
    stock();
    EXPECT_EQ(wideCrafts(), 2) << "at the table";

    stock();
    const Vec3 near = tova->getPos();
    tova->setPos(near + Vec3(12.0f, 0.0f, 0.0f));
    EXPECT_EQ(wideCrafts(), 0) << "walked away from it";
    tova->setPos(near);
    tova->region->setTileAndData(table.x, table.y, table.z, FullTile(0), 3);
    EXPECT_EQ(wideCrafts(), 0) << "the table is gone";

    // The client's own grid: the planks laid in go loose; a chest made of
    // them is refused, and the planks stay the player's.
    tova->inventory.clearSlot(Inventory::kLinkCount);
    give(0, ItemInstance(*Tile::planks, 8, 0));
    const int32_t planks = total(Tile::planks->id);
    edit(0, 0, ItemInstance());
    edit(0, 6, ItemInstance(*Tile::chest, 1, 0));
    later();
    EXPECT_EQ(total(Tile::chest->id), 0);
    EXPECT_EQ(total(Tile::planks->id), planks);
}

// A refused edit gives back what it emptied its slot of once its wait runs
// out: into that slot, or, when the slot has been filled meanwhile, into the
// inventory. What a client only took out (onto its pointer, into its own
// grid) stays loose for as long as it holds it, until the player leaves.
TEST_F(ServerPlayerItemsTest, WhatARefusedEditEmptiedItsSlotOfGoesBack) {
    give(8, ItemInstance(*Tile::planks, 8, 0));
    edit(0, 8, ItemInstance(*Item::diamond, 64, 0));
    EXPECT_TRUE(held(8).isNull()) << "waiting for diamonds that never come";
    later();
    EXPECT_EQ(held(8).tile, Tile::planks);
    EXPECT_EQ(held(8).count, 8);
    EXPECT_EQ(contentsSent(0), 1u) << "and the client hears it";

    edit(0, 8, ItemInstance(*Item::diamond, 64, 0));
    give(8, ItemInstance(*Tile::stone, 2, 0));
    later();
    EXPECT_EQ(held(8).tile, Tile::stone);
    EXPECT_EQ(total(Tile::planks->id), 8) << "into the inventory";
    EXPECT_TRUE(tova->items.empty());

    give(2, ItemInstance(*Item::diamond, 3, 0));
    edit(0, 2, ItemInstance());
    for (int32_t i = 0; i < 10; ++i) {
        later();
    }
    EXPECT_EQ(tova->items.count(ItemInstance(*Item::diamond, 1, 0)), 3) << "on the pointer still";
    edit(0, 5, ItemInstance(*Item::diamond, 3, 0));
    EXPECT_EQ(held(5).count, 3) << "and put down";
}

// A record written while a move is half done (the host's periodic save)
// holds what the move took out; the player keeps it loose for the move's
// other half.
TEST_F(ServerPlayerItemsTest, ARecordWrittenWhileItemsAreLooseHoldsThem) {
    give(0, ItemInstance(*Item::diamond, 3, 0));
    give(1, ItemInstance(*Tile::planks, 5, 0));
    edit(0, 0, ItemInstance());
    ASSERT_EQ(tova->items.count(ItemInstance(*Item::diamond, 1, 0)), 3);
    CompoundTag record;
    ASSERT_TRUE(tova->save(record));
    TestPlayer read(*level, "Read", 99);
    read.load(record);
    int32_t diamonds = 0;
    for (int32_t slot = Inventory::kLinkCount; slot < read.inventory.getContainerSize(); ++slot) {
        const ItemInstance* stack = read.inventory.getItem(slot);
        diamonds += stack != nullptr && stack->getId() == Item::diamond->id ? stack->count : 0;
    }
    EXPECT_EQ(diamonds, 3);
    edit(0, 4, ItemInstance(*Item::diamond, 3, 0));
    EXPECT_EQ(held(4).count, 3) << "the move's other half still finds them";
    EXPECT_EQ(total(Item::diamond->id), 3);
}

// Random edits of its client, halves of moves among them, refusals, waits
// that run out, and leaves and rejoins: no item is ever lost or made. What
// an edit took out comes back to the inventory once its wait runs out and
// when the player leaves, or lies at the player when there is no room.
TEST_F(ServerPlayerItemsTest, NoSequenceOfHalfMovesRefusalsOrLeavesLosesOrMakesAnItem) {
    const std::vector<Item*> kinds = {Item::diamond, Item::ingotIron, Item::stick};
    // Held, loose, worn or lying about.
    auto everywhere = [&](int32_t id) {
        int32_t n = total(id) + onTheGround(id);
        for (int32_t slot = 0; slot < 4; ++slot) {
            const ItemInstance* worn = tova->getArmor(slot);
            n += worn != nullptr && !worn->isNull() && worn->getId() == id ? worn->count : 0;
        }
        return n;
    };
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        for (int32_t slot = Inventory::kLinkCount; slot < tova->inventory.getContainerSize(); ++slot) {
            tova->inventory.clearSlot(slot);
        }
        for (int32_t slot = 0; slot < 4; ++slot) {
            tova->setArmor(slot, nullptr);
        }
        (void)tova->items.takeAll();
        for (size_t k = 0; k < kinds.size(); ++k) {
            give(static_cast<int32_t>(k), ItemInstance(*kinds[k], 20, 0));
        }
        std::vector<int32_t> before;
        for (Item* kind : kinds) {
            before.push_back(everywhere(kind->id));
        }
        for (int32_t step = 0; step < 200; ++step) {
            const uint32_t what = random() % 12;
            const auto slot = static_cast<int32_t>(random() % 8);
            Item* kind = kinds[random() % kinds.size()];
            const auto count = static_cast<int32_t>(random() % 24);
            if (what < 6) {
                edit(0, slot, count == 0 ? ItemInstance() : ItemInstance(*kind, count, 0));
            } else if (what == 6) {
                edit(0, slot, ItemInstance(*kind, 255, 0));
            } else if (what == 7) {
                edit(77, slot, ItemInstance(*kind, count + 1, 0));
            } else if (what == 8) {
                edit(120, slot % 4, ItemInstance(*kind, 1, 0));
            } else if (what == 9) {
                later();
            } else {
                handler->onDisconnect(RakNet::RakNetGUID(connection), "disconnectionScreen.disconnected");
                ++connection;
                tova = &loginAs("Tova", connection, 1);
            }
        }
        later();
        for (size_t k = 0; k < kinds.size(); ++k) {
            EXPECT_EQ(everywhere(kinds[k]->id), before[k]) << kinds[k]->descriptionId;
        }
        // Leaving, the player has everything back.
        handler->onDisconnect(RakNet::RakNetGUID(connection), "disconnectionScreen.disconnected");
        ++connection;
        tova = &loginAs("Tova", connection, 1);
        EXPECT_TRUE(tova->items.empty());
        for (size_t k = 0; k < kinds.size(); ++k) {
            EXPECT_EQ(everywhere(kinds[k]->id), before[k]) << kinds[k]->descriptionId << " after the leave";
        }
    }
}

} // namespace
