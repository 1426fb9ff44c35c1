/*
 * Checks how creative items are sorted into tabs and how choosing one fills the hot bar. The
 * catalogue is static and built once, so the fixture swaps in its own item list and resets the
 * catalogue before a screen is made and again before the real list returns. The hot bar holds
 * links to inventory slots and not stacks, so the tests follow a link to see what a slot shows.
 */
#include "client/gui/screens/CreativeInventoryScreen.h"

#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/components/CategoryButton.h"
#include "support/HudTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A catalogue of five test items: ids 401 to 405 in categories 1, 3, 3, 4
// and 2.
class CreativeInventoryScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        HudTestEnvironment::SetUp();
        // Only this test's items: the registry's list waits aside.
        registryList = std::move(Item::creativeItems);
        // A vector that was moved from is valid but may hold anything, so it is cleared before the
        // test items go in.
        Item::creativeItems.clear();
        const int categories[] = {1, 3, 3, 4, 2};
        for (int i = 0; i < 5; ++i) {
            items[static_cast<size_t>(i)].emplace(401 + i);
            (*items[static_cast<size_t>(i)])->creativeCategory = categories[i];
            Item::creativeItems.emplace_back(**items[static_cast<size_t>(i)], 1, 0);
        }
        // The catalogue is cached across screens; without this reset the new screen could show
        // lists built by an earlier test.
        CreativeInventoryScreen::resetCatalogue();
        screen = std::make_shared<CreativeInventoryScreen>();
        client->setScreen(screen);
        gui().slotCount = 9;
    }
    // The order matters: the screen goes first, then the catalogue with its pointers to stacks,
    // then the test list. The items themselves go last, once nothing here lists them any more.
    void TearDown() override {
        client->setScreen(nullptr);
        screen.reset();
        CreativeInventoryScreen::resetCatalogue();
        Item::creativeItems = std::move(registryList);
        for (auto& item : items) {
            item.reset();
        }
        HudTestEnvironment::TearDown();
    }
    // Categories count from 1 and the lists from 0, so entry(3, 0) is the first stack of the third
    // list, item 402.
    const ItemInstance& entry(int category, int i) const {
        return *CreativeInventoryScreen::getCatalogue()[static_cast<size_t>(category - 1)]
                                                       [static_cast<size_t>(i)];
    }
    // Follows the slot's link into the inventory and gives 0 for a slot that shows nothing.
    int shown(int hotbar) {
        const ItemInstance* stack = player->inventory.getLinked(hotbar);
        return stack != nullptr ? stack->getId() : 0;
    }

    // Held as optionals so that the items can be made in SetUp and ended at a chosen point in
    // TearDown.
    std::array<std::optional<ScopedItem<Item>>, 5> items;
    std::shared_ptr<CreativeInventoryScreen> screen;
    std::vector<ItemInstance> registryList;
};

} // namespace

TEST_F(CreativeInventoryScreenTest, TheCatalogueIsSortedIntoTabsOnce) {
    const auto& lists = CreativeInventoryScreen::getCatalogue();
    std::vector<std::vector<int>> ids;
    for (const auto& list : lists) {
        ids.emplace_back();
        for (const ItemInstance* stack : list) {
            ids.back().push_back(stack->getId());
        }
    }
    // Within a tab the order of the creative list is kept, so 402 stands before 403. Item 405
    // comes last in the list but lands in the second tab through its category.
    EXPECT_EQ(ids, (std::vector<std::vector<int>>{{401}, {405}, {402, 403}, {404}}));
    // Built once: a new screen reuses it even when the creative list changed.
    Item::creativeItems.pop_back();
    CreativeInventoryScreen again;
    EXPECT_EQ(&entry(2, 0), lists[1][0]);

    // Tabs 6 to 9, the top one (category 4) first in the focus order.
    ASSERT_EQ(screen->tabButtons.size(), 4u);
    EXPECT_EQ(screen->tabButtons.front()->id, 9);
    EXPECT_EQ(screen->tabButtonIndex, 3);
    screen->handleButtonPress(*client, buttonId("button.controller_select"));
    // The screen's own category counts from 0, so 3 here is the category 4 of the message.
    EXPECT_EQ(screen->category, 3) << "from category 1 the select button goes to 4";
    // With these numbers (240 - 25) / 5 - 2 is 41, so the cap of 30 decides.
    EXPECT_EQ(screen->tabSize, std::min(30, (240 - 25) / 5 - 2));
}

TEST_F(CreativeInventoryScreenTest, ChoosingFillsOrSwapsHotBarSlots) {
    Inventory& inventory = player->inventory;
    inventory.selectedSlot = 0;
    // The selected slot showed something in slot 20: that stays put.
    ItemInstance kept(**items[4], 7, 0);
    inventory.setItem(20, &kept);
    inventory.linkSlot(0, 20);
    screen->putInHotbar(entry(3, 0));
    EXPECT_EQ(shown(0), 402);
    const int target = inventory.links[0];
    // A new stack goes into one of the nine slots 45 to 53 and the hot bar slot is linked there.
    // Writing through the old link would have replaced the seven items in slot 20.
    EXPECT_GE(target, 45);
    EXPECT_LE(target, 53);
    EXPECT_EQ(inventory.getItem(20)->count, 7);
    EXPECT_EQ(gui().popupText, entry(3, 0).getName());
    EXPECT_EQ(gui().flashSlot, 0);

    // Another new stack on another slot takes another reserve slot.
    inventory.selectedSlot = 1;
    screen->putInHotbar(entry(4, 0));
    EXPECT_EQ(shown(1), 404);
    EXPECT_NE(inventory.links[1], target);

    // Choosing what slot 0 shows from slot 1 swaps the two.
    screen->putInHotbar(entry(3, 0));
    // The entry is already on the hot bar, so no second copy is made and the links of slots 0 and
    // 1 change places.
    EXPECT_EQ(shown(1), 402);
    EXPECT_EQ(shown(0), 404);

    // From an empty selected slot the other slot empties.
    inventory.selectedSlot = 2;
    screen->putInHotbar(entry(3, 0));
    // The swap works with an empty partner as well: slot 2 had nothing to give, so slot 1 shows
    // nothing afterwards.
    EXPECT_EQ(shown(2), 402);
    EXPECT_EQ(shown(1), 0);
}

TEST_F(CreativeInventoryScreenTest, LeftHandedTabsStandRightOfTheBackground) {
    EXPECT_LT(screen->tabs.front().second->x, screen->backgroundX);
    client->getOptions().leftHanded = true;
    // The setting is changed first and a second screen made after it, since the one from SetUp was
    // laid out for the right hand.
    auto left = std::make_shared<CreativeInventoryScreen>();
    client->setScreen(left);
    EXPECT_EQ(left->backgroundX, 2);
    EXPECT_GT(left->tabs.front().second->x, left->backgroundX);
    client->getOptions().leftHanded = false;
}
