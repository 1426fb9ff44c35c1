/*
 * Checks what container menus report to a listener and what they accept back. Changes are made in
 * the container or through the menu, broadcastChanges compares them with what was last sent, and
 * the recording listener turns each message into a text line that take() hands over and clears.
 * Attaching a listener sends the whole content at once, so tests either check or discard that
 * first batch before looking for changes.
 */
#include "world/item/ContainerMenus.h"

#include "support/CraftingGrid.h"
#include "support/PlayerWorld.h"
#include "support/RecordingMenuListener.h"
#include "world/item/EnchantingMenu.h"
#include "world/item/container/SimpleContainer.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class ContainerMenusTest : public testing::Test {
protected:
    // Runs once for the suite, before its first test, so the item ids used by the stacks below can
    // be resolved.
    static void SetUpTestSuite() { registerCraftingItems(); }

    PlayerWorld world;
    RecordingMenuListener listener;
};

} // namespace

TEST_F(ContainerMenusTest, ReportsWholeContentOnceThenChangedSlots) {
    SimpleContainer chest("chest");
    ItemInstance planks(5, 10, 0);
    chest.setItem(0, &planks);
    ContainerMenu menu(*world.player, chest, 17);
    EXPECT_EQ(menu.containerId, -1);
    EXPECT_EQ(menu.getItems().size(), 8u);

    menu.broadcastChanges(); // no listener: nothing, nothing remembered
    menu.setListener(&listener);
    // Attaching sends the refresh itself and also remembers the content, which is why the
    // broadcast that follows finds nothing to report.
    EXPECT_EQ(listener.take(), Lines{"refresh 8"});
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{});

    // Edits the stack in place without setItem, so the menu can notice it only by comparing with
    // its own remembered copy.
    chest.getItem(0)->count = 11;
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{"slot 0 5x11:0"});

    chest.getItem(0)->setCustomName("planks");
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{"slot 0 5x11:0"}) << "user data alone is a change";

    // Slot 3 is set before slot 0, yet the report below runs in slot order, not in the order of
    // the changes.
    menu.setSlot(3, ItemInstance(280, 2, 0));
    menu.setSlot(0, ItemInstance());
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), (Lines{"slot 0 0x0:0", "slot 3 280x2:0"}));
    // An emptied slot is read back as a null pointer, not as a pointer to an empty stack.
    EXPECT_EQ(menu.getSlot(0), nullptr);
    EXPECT_EQ(menu.getSlot(3)->getId(), 280);
}

TEST_F(ContainerMenusTest, InventoryMenuSkipsTheHotbarLinksAndRefreshesWhenResized) {
    Inventory& inventory = world.player->inventory;
    InventoryMenu menu(inventory);
    const int32_t size = inventory.getContainerSize();
    // The first 9 inventory slots are left out, so menu slot n is inventory slot n + 9 and menu
    // slot 0 is inventory slot 9.
    ASSERT_EQ(menu.getItems().size(), static_cast<size_t>(size - 9));

    menu.setSlot(0, ItemInstance(264, 3, 0));
    ASSERT_NE(inventory.getItem(9), nullptr);
    EXPECT_EQ(inventory.getItem(9)->getId(), 264);
    EXPECT_EQ(menu.getSlot(0), inventory.getItem(9));
    EXPECT_FALSE(menu.isContainerId(0));

    menu.setListener(&listener);
    listener.take();
    inventory.setContainerSize(size + 4);
    menu.broadcastChanges();
    // A new size causes a full refresh instead of slot lines. With a size of 45, for instance, the
    // count would be 45 + 4 - 9 = 40.
    EXPECT_EQ(listener.take(), Lines{"refresh " + std::to_string(size + 4 - 9)});
}

TEST_F(ContainerMenusTest, FurnaceSendsEachDataValueOncePerChange) {
    FurnaceTileEntity furnace(TilePos(1, 2, 3));
    FurnaceMenu menu(*world.player, furnace);
    EXPECT_EQ(menu.type, 2);
    furnace.cookTime = 5;
    furnace.burnTime = 90;
    furnace.burnDuration = 100;
    // Drops the furnace's own slot marks, since a marked slot is reported even if its content is
    // unchanged and would add lines to the data reports.
    furnace.slotChanged.fill(false);

    menu.setListener(&listener);
    EXPECT_EQ(listener.take(),
              (Lines{"refresh 3", "data 0=5", "data 1=90", "data 2=100", "data 3=0", "data 4=0"}));

    // The values sent with the listener were not recorded as sent.
    menu.broadcastChanges();
    // Values 3 and 4 are missing here because their 0 already equals what the menu has recorded.
    EXPECT_EQ(listener.take(), (Lines{"data 0=5", "data 1=90", "data 2=100"}));
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{});

    furnace.burnTime = 89;
    menu.broadcastChanges();
    // The second broadcast would add a duplicate line if the first had not recorded 89 as sent.
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{"data 1=89"});

    // The last fuel travels as two values, its id as data 3 and its aux as data 4. Changing only
    // the aux afterwards sends data 4 alone.
    furnace.lastFuel = ItemInstance(263, 1, 1);
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), (Lines{"data 3=263", "data 4=1"}));
    furnace.lastFuel = ItemInstance(263, 1, 0);
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{"data 4=0"});

    // A slot the furnace marks is reported though it looks the same, once.
    ItemInstance sand(12, 4, 0);
    furnace.setItem(FurnaceTileEntity::kInput, &sand);
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{"slot 0 12x4:0"});
    furnace.setItem(FurnaceTileEntity::kInput, &sand);
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{"slot 0 12x4:0"});
    menu.broadcastChanges();
    EXPECT_EQ(listener.take(), Lines{});
}

TEST_F(ContainerMenusTest, FurnaceAndBrewingStandTakeDataValues) {
    FurnaceTileEntity furnace(TilePos(0, 0, 0));
    FurnaceMenu menu(*world.player, furnace);
    furnace.changed = false;
    menu.setData(0, 7);
    menu.setData(1, 8);
    menu.setData(2, 9);
    EXPECT_EQ(furnace.cookTime, 7);
    EXPECT_EQ(furnace.burnTime, 8);
    EXPECT_EQ(furnace.burnDuration, 9);
    EXPECT_TRUE(furnace.changed);
    menu.setData(3, 5);
    menu.setData(4, 2);
    EXPECT_EQ(furnace.lastFuel.getId(), 5);
    EXPECT_EQ(furnace.lastFuel.aux, 2);
    // Only the id and aux arrive as data, so the count of 1 has to be supplied by the menu.
    EXPECT_EQ(furnace.lastFuel.count, 1);

    BrewingStandTileEntity stand(TilePos(0, 0, 0));
    BrewingStandMenu brewing(*world.player, stand);
    brewing.setData(0, 300);
    EXPECT_EQ(stand.brewTime, 300);
    brewing.setListener(&listener);
    EXPECT_EQ(listener.take(), (Lines{"refresh " + std::to_string(stand.getContainerSize()), "data 0=300"}));
    brewing.broadcastChanges();
    stand.brewTime = 299;
    brewing.broadcastChanges();
    brewing.broadcastChanges();
    // Three broadcasts give two lines: 300 is repeated because the value sent on attaching was not
    // recorded, 299 goes out once, and the last broadcast is silent.
    EXPECT_EQ(listener.take(), (Lines{"data 0=300", "data 0=299"}));
}

TEST_F(ContainerMenusTest, WhichMenusCloseWithATileEntity) {
    FurnaceTileEntity furnace(TilePos(0, 0, 0));
    SimpleContainer chest("chest");
    FurnaceMenu furnaceMenu(*world.player, furnace);
    ContainerMenu chestMenu(*world.player, chest, 40);
    ContainerMenu looseMenu(*world.player, chest, -1);
    AnvilMenu anvil(*world.player, TilePos(0, 0, 0));
    EnchantingMenu enchanting(*world.player, TilePos(0, 0, 0));
    InventoryMenu inventory(world.player->inventory);

    EXPECT_TRUE(furnaceMenu.isContainerId(furnace.runId));
    EXPECT_FALSE(furnaceMenu.isContainerId(furnace.runId + 1));
    EXPECT_TRUE(chestMenu.isContainerId(40));
    EXPECT_FALSE(chestMenu.isContainerId(41));
    // An id of -1 means no container id at all, so even asking for -1 does not match.
    EXPECT_FALSE(looseMenu.isContainerId(-1));
    // The anvil and enchanting menus accept each id tried, whereas the inventory menu accepts none
    // of them.
    for (const int32_t id : {0, 40, furnace.runId}) {
        EXPECT_TRUE(anvil.isContainerId(id));
        EXPECT_TRUE(enchanting.isContainerId(id));
        EXPECT_FALSE(inventory.isContainerId(id));
    }
}
