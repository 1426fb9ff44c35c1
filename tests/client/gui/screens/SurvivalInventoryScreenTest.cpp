/*
 * Exercises the survival inventory screen against a real player inventory: recipe choice by kind,
 * ingredient counting, crafting, hot-bar links and armour. Tests fill slots with put, open the
 * screen, act on its panes and buttons, then total what the player holds. The screen works from
 * lists built out of the inventory, so a test that changes slots while it is open tells it to
 * refresh before acting on them. Pane cells count from slot 9, which makes cell 11 slot 20.
 */
#include "client/gui/screens/SurvivalInventoryScreen.h"

#include "client/gui/Gui.h"
#include "client/gui/components/CategoryButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "support/CraftingGrid.h"
#include "support/HudTestEnvironment.h"
#include "world/item/crafting/Recipe.h"
#include "world/item/crafting/Recipes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStone = 1;
constexpr int kCobblestone = 4;
constexpr int kPlanks = 5;
constexpr int kSandstone = 24;
constexpr int kWool = 35;
constexpr int kWorkbench = 58;
constexpr int kStick = 280;
constexpr int kLeatherHelmet = 298;

class SurvivalInventoryScreenTest : public HudTestEnvironment {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    // The client lets go of the screen first, then the fixture, so the screen is gone before the
    // recipes it lists are torn down. The base, which owns the rest of the setup, goes last.
    void TearDown() override {
        client->setScreen(nullptr);
        screen.reset();
        Recipes::teardown();
        HudTestEnvironment::TearDown();
    }

    // Replaces any earlier screen, so a reference returned before this call should no longer be
    // used.
    SurvivalInventoryScreen& open(int kind) {
        screen = std::make_shared<SurvivalInventoryScreen>(kind);
        client->setScreen(screen);
        return *screen;
    }
    // Overwrites whatever the slot held; tests rely on this to refill a slot or to replace its
    // item.
    void put(int slot, int id, int count, int aux = 0) {
        ItemInstance stack(id, count, aux);
        player->inventory.setItem(slot, &stack);
    }
    // Adds up the 45 slots from 9 to 53, leaving out slots 0 to 8. An aux of -1 counts every
    // variant of the id; worn armour is not included.
    int total(int id, int aux = -1) {
        int n = 0;
        for (int slot = 9; slot < 54; ++slot) {
            const ItemInstance* stack = player->inventory.getItem(slot);
            n += stack != nullptr && stack->getId() == id && (aux == -1 || stack->aux == aux) ? stack->count
                                                                                              : 0;
        }
        return n;
    }
    // Finds the first entry whose result has this id, ignoring its variant, or null if there is
    // none. The entry belongs to the screen's list, so the pointer lasts no longer than that
    // entry.
    const CItem* offered(int resultId) const {
        for (const auto& entry : screen->craftItems) {
            if (entry->result.getId() == resultId) {
                return entry.get();
            }
        }
        return nullptr;
    }

    std::shared_ptr<SurvivalInventoryScreen> screen;
};

} // namespace

TEST_F(SurvivalInventoryScreenTest, KindsChooseTheFirstPageAndTheRecipes) {
    struct Case {
        int kind;
        int page;
        int kindAfter;
    };
    // Kind 1 opens on page 1 but is then stored as kind 0, so kinds 0 and 1 differ only in their
    // first page. Kinds 2 and 3 also open on page 1 and keep their value.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 1, 2}, Case{3, 1, 3}}) {
        SCOPED_TRACE(c.kind);
        SurvivalInventoryScreen& s = open(c.kind);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.kind, c.kindAfter);
        for (const Recipe* recipe : s._filterRecipes()) {
            EXPECT_FALSE(recipe->isShapeless());
            // An equality, so it works both ways: kind 3 lists nothing but stone results, and the
            // other kinds list none.
            EXPECT_EQ(KubrinScreenModel::isStoneResult(*recipe), c.kindAfter == 3);
            if (c.kindAfter == 0) {
                EXPECT_FALSE(recipe->requiresCraftingTable());
            }
            const ItemInstance& result = recipe->getResultItems().front();
            if (c.kindAfter == 3) {
                for (const int excluded : {22, 61, 245, 159}) {
                    EXPECT_NE(result.getId(), excluded);
                }
                // Only variant 2 of id 44 is left out, whereas the ids above are left out whatever
                // their variant.
                EXPECT_FALSE(result.getId() == 44 && result.aux == 2);
            }
        }
    }
    // The select button cycles the pages.
    SurvivalInventoryScreen& s = open(0);
    s.handleButtonPress(*client, buttonId("button.controller_select"));
    EXPECT_EQ(s.page, 1);
    s.handleButtonPress(*client, buttonId("button.controller_select"));
    EXPECT_EQ(s.page, 2);
    s.handleButtonPress(*client, buttonId("button.controller_select"));
    EXPECT_EQ(s.page, 0);
}

// Which held stacks count for an ingredient.
TEST_F(SurvivalInventoryScreenTest, IngredientsMatchVariantsByTheirTile) {
    struct Case {
        const char* what;
        ItemInstance ingredient;
        int held;
    };
    // The planks give 3 + 5 = 8 for an ingredient with aux -1 but 5 for aux 2 alone. Cobblestone
    // gives 2 + 7 = 9 even though its ingredient asks for aux 0.
    put(9, kPlanks, 3, 0);
    put(10, kPlanks, 5, 2);
    put(11, kWool, 4, 3);
    put(12, kWool, 6, 0);
    put(13, kCobblestone, 2, 0);
    put(14, kCobblestone, 7, 1);
    const Case cases[] = {
        {"planks of any variant", ItemInstance(kPlanks, 1, -1), 8},
        {"planks of one variant", ItemInstance(kPlanks, 1, 2), 5},
        {"wool of one colour", ItemInstance(kWool, 1, 3), 4},
        {"a tile without variants counts every stack", ItemInstance(kCobblestone, 1, 0), 9},
        {"nothing held", ItemInstance(kStone, 1, 0), 0},
    };
    SurvivalInventoryScreen& s = open(0);
    // Counted once, after all the slots are filled; the cases below share this one result.
    const auto counts = s._countInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SurvivalInventoryScreen::countHeld(counts, c.ingredient), c.held);
    }
}

TEST_F(SurvivalInventoryScreenTest, TheListSortsCraftableFirstAndTheGridShowsWhatIsHeld) {
    put(9, kPlanks, 3);
    SurvivalInventoryScreen& s = open(1);
    // Sticks can be made, the workbench cannot (three of four planks).
    ASSERT_NE(offered(kStick), nullptr);
    ASSERT_NE(offered(kWorkbench), nullptr);
    EXPECT_TRUE(offered(kStick)->canCraft);
    // A craft of sticks takes two planks, so three planks allow 3 / 2 = 1, rounded down.
    EXPECT_EQ(offered(kStick)->maxCraftable, 1);
    EXPECT_FALSE(offered(kWorkbench)->canCraft);
    EXPECT_EQ(offered(kWorkbench)->maxCraftable, 0);
    // Stays set from the first entry that cannot be crafted, so a craftable one after it fails the
    // check.
    bool seenUncraftable = false;
    for (size_t i = 0; i < s.craftItems.size(); ++i) {
        seenUncraftable = seenUncraftable || !s.craftItems[i]->canCraft;
        EXPECT_FALSE(seenUncraftable && s.craftItems[i]->canCraft) << "craftable entries come first";
        // Names are compared only between neighbours of the same group, because the order starts
        // again where the uncraftable entries begin.
        if (i > 0 && s.craftItems[i]->canCraft == s.craftItems[i - 1]->canCraft) {
            EXPECT_LE(s.craftItems[i - 1]->sortName, s.craftItems[i]->sortName);
        }
    }

    // The workbench's grid: three cells held, one missing.
    for (size_t i = 0; i < s.craftItems.size(); ++i) {
        if (s.craftItems[i]->result.getId() == kWorkbench) {
            // The pane's item index is the same as the index in craftItems.
            s.onItemSelected(*s.craftingPane, static_cast<int32_t>(i));
        }
    }
    int held = 0;
    int missing = 0;
    for (const auto& cell : s.gridCells) {
        // State 2 marks a cell whose ingredient is held and state 1 one that is missing; cells in
        // other states count for neither.
        held += cell.state == 2 ? 1 : 0;
        missing += cell.state == 1 ? 1 : 0;
    }
    EXPECT_EQ(held, 3);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(client->sounds.back(), "random.pop2 1.000000 0.300000");

    // Crafting it only tells that it cannot.
    s.buttonClicked(s.craftButton.get());
    EXPECT_EQ(gui().popupText, I18n::get("crafting.cannotCreate"));
    EXPECT_EQ(total(kPlanks), 3);
}

TEST_F(SurvivalInventoryScreenTest, CraftingTakesIngredientsAndAddsOrDropsResults) {
    // Fills 44 of the 45 slots and leaves slot 20 free, so the first craft has room for its
    // sticks.
    for (int slot = 9; slot < 54; ++slot) {
        if (slot != 20) {
            put(slot, kPlanks, 64);
        }
    }
    SurvivalInventoryScreen& s = open(1);
    ASSERT_NE(offered(kStick), nullptr);
    // 44 x 64 planks make 1408 crafts of sticks: the pane's count is 8 bits.
    for (size_t i = 0; i < s.craftItems.size(); ++i) {
        if (s.craftItems[i]->result.getId() == kStick) {
            EXPECT_EQ(s.craftItems[i]->maxCraftable, 1408);
            EXPECT_EQ(s.craftPaneItems[i]->count, 255);
            s.onItemSelected(*s.craftingPane, static_cast<int32_t>(i));
        }
    }
    s.buttonClicked(s.craftButton.get());
    // 44 * 64 = 2816 planks, less the two used, leaves 2814, and the four sticks fit in the free
    // slot.
    EXPECT_EQ(total(kPlanks), 44 * 64 - 2);
    EXPECT_EQ(total(kStick), 4);

    // With no room the result is dropped.
    put(9, kPlanks, 64);
    put(10, kPlanks, 64);
    // This overwrites the sticks made above as well, so no stack is left for new ones to join.
    // Taking 2 of the 128 planks empties no slot either.
    for (int slot = 11; slot < 54; ++slot) {
        put(slot, kCobblestone, 64);
    }
    // The slots were changed behind the screen's back, so it has to recount before the next craft.
    // The sticks stay selected through this.
    s.onContainerChanged();
    s.buttonClicked(s.craftButton.get());
    EXPECT_EQ(total(kPlanks), 126);
    EXPECT_EQ(total(kStick), 0);
}

TEST_F(SurvivalInventoryScreenTest, MixedSandstoneGivesUpThePlainVariantFirst) {
    put(9, kSandstone, 2, 0);
    put(10, kSandstone, 3, 1);
    SurvivalInventoryScreen& s = open(3);
    // Must be found by id alone, since the result shares its id with both ingredients and differs
    // from them only in variant.
    const CItem* smooth = offered(kSandstone);
    ASSERT_NE(smooth, nullptr);
    EXPECT_TRUE(smooth->canCraft);
    // Nothing was selected first, so the button crafts the entry the screen starts on. It needs
    // four: both plain blocks go, then two of the three of variant 1, leaving one.
    s.buttonClicked(s.craftButton.get());
    EXPECT_EQ(total(kSandstone, 0), 0);
    EXPECT_EQ(total(kSandstone, 1), 1);
    EXPECT_EQ(total(kSandstone, 2), 4);
}

TEST_F(SurvivalInventoryScreenTest, InventoryCellsLinkAndArmourIsWornOrGivenBack) {
    Inventory& inventory = player->inventory;
    put(20, kStick, 5);
    put(21, kPlanks, 5);
    // Position 3 already shows slot 21 before the screen opens, which sets up the swap tested
    // below.
    inventory.linkSlot(3, 21);
    inventory.selectedSlot = 0;
    SurvivalInventoryScreen& s = open(0);
    // Cell 11 (slot 20) goes on the selected hot-bar slot.
    EXPECT_TRUE(s.onItemSelected(*s.inventoryPane, 11));
    EXPECT_EQ(inventory.links[0], 20);
    EXPECT_EQ(gui().flashSlot, 0);
    // Slot 21 is shown on position 3: choosing it swaps the two links.
    EXPECT_TRUE(s.onItemSelected(*s.inventoryPane, 12));
    // Before the choice, position 0 pointed to slot 20 and position 3 to slot 21. Exchanging them
    // keeps slot 21 from being shown twice.
    EXPECT_EQ(inventory.links[0], 21);
    EXPECT_EQ(inventory.links[3], 20);
    EXPECT_FALSE(s.onItemSelected(*s.inventoryPane, 30)) << "an empty cell";

    // Armour from the pane is worn; the worn piece comes back.
    put(22, kLeatherHelmet, 1);
    // The aux of 7 tells the worn helmet from the fresh one in slot 22, which has aux 0.
    const ItemInstance worn(kLeatherHelmet, 1, 7);
    player->setArmor(0, &worn);
    // The helmet was put in after the screen opened, so the armour list must be rebuilt before it
    // can be chosen. The worn one is not listed, hence a single entry.
    s._refreshArmorList();
    ASSERT_EQ(s.armorItems.size(), 1u);
    EXPECT_TRUE(s.onItemSelected(*s.armorPane, 0));
    EXPECT_EQ(player->getArmor(0)->aux, 0);
    // The fresh helmet has left the inventory, so the one counted here is the old piece coming
    // back.
    EXPECT_EQ(total(kLeatherHelmet), 1);
    EXPECT_TRUE(s.armorChanged);

    // Unequipping with a full inventory drops the piece.
    for (int slot = 9; slot < 54; ++slot) {
        put(slot, kCobblestone, 64);
    }
    s.buttonClicked(s.armorButtons[0].get());
    EXPECT_EQ(player->getArmor(0), nullptr);
    // The refill replaced the returned helmet and left no free slot, so the piece taken off is in
    // neither the armour slot nor the inventory.
    EXPECT_EQ(total(kLeatherHelmet), 0);
}
