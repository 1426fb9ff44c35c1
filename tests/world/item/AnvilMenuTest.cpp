/*
 * Checks what AnvilMenu charges for repairs, enchantments and renames, and what it hands back. The
 * fixture's use() builds a fresh menu for the shared player, fills the slots and then types the
 * name, and the tests read cost, materialCount and result straight afterwards. Levels and the
 * instabuild ability belong to the fixture's player, so a test changes them before it calls use().
 */
#include "world/item/AnvilMenu.h"

#include "nbt/CompoundTag.h"
#include "support/CraftingGrid.h"
#include "support/PlayerWorld.h"
#include "support/RecordingMenuListener.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kIronSword = 267; // maximum damage 250, repaired with iron
constexpr int kIron = 265;
constexpr int kStick = 280;

ItemInstance sword(int damage, int repairCost = 0) {
    ItemInstance stack(kIronSword, 1, damage);
    if (repairCost != 0) {
        stack.setRepairCost(repairCost);
    }
    return stack;
}

ItemInstance enchantedBook(int32_t id, int32_t level) {
    ItemInstance book(AnvilMenu::kEnchantedBookId, 1, 0);
    ItemEnchantSet set(Item::kEnchantSlotAll);
    set.addEnchant({id, level});
    book.applyEnchants(set);
    return book;
}

class AnvilMenuTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    // Fifty levels cover the highest price accepted in the Prices table, 39, so a refusal there
    // comes from the work and not from the player's level.
    void SetUp() override { world.player->addLevels(50); }

    // A menu with the input, material and typed name set in that order
    // (the name only when given).
    AnvilMenu& use(const ItemInstance& input, const ItemInstance& material, const char* name = nullptr) {
        // Replacing the menu destroys the previous one. References returned by earlier calls end
        // here, and input and material must not refer into the old menu. The name goes in last
        // because setting the input resets it to that item's current name.
        menu = std::make_unique<AnvilMenu>(*world.player, TilePos(0, 0, 0));
        menu->setSlot(AnvilMenu::kInput, input);
        menu->setSlot(AnvilMenu::kMaterial, material);
        if (name != nullptr) {
            menu->setItemName(name);
        }
        return *menu;
    }

    // Declared before the menu so that it is destroyed after it, since the menu is built on this
    // world's player.
    PlayerWorld world;
    std::unique_ptr<AnvilMenu> menu;
};

} // namespace

TEST_F(AnvilMenuTest, Prices) {
    struct Case {
        const char* what;
        ItemInstance input;
        ItemInstance material;
        const char* name;
        int cost;
        int resultDamage; // -1: no result
        int materialCount;
    };
    // One iron mends a quarter of 250, rounded down to 62, for one level: 100 - 62 leaves 38, and
    // a second iron brings that to 0, so the third is not used. Prior penalties are added to the
    // work, 3 + 1 = 4. A lone rename with penalty 50 would come to 51 but is held at 39, whereas a
    // repair of 39 + 1 = 40 loses its result and still reports its cost and material count.
    const Case cases[] = {
        {"no input", ItemInstance(), ItemInstance(kIron, 3, 0), "name", 0, -1, 0},
        {"an undamaged sword and iron", sword(0), ItemInstance(kIron, 3, 0), nullptr, 0, -1, 0},
        {"a worn sword and three iron", sword(100), ItemInstance(kIron, 3, 0), nullptr, 2, 0, 2},
        {"a worn sword and one iron", sword(100), ItemInstance(kIron, 1, 0), nullptr, 1, 38, 1},
        {"two worn swords", sword(100), sword(100), nullptr, 2, 0, 1},
        {"two undamaged swords", sword(0), sword(0), nullptr, 0, -1, 1},
        {"a sword and a stick", sword(100), ItemInstance(kStick, 1, 0), nullptr, 0, -1, 0},
        {"a book of sharpness I on a new sword", sword(0), enchantedBook(9, 1), nullptr, 1, 0, 1},
        {"an enchanted-book item without enchantments", sword(0),
         ItemInstance(AnvilMenu::kEnchantedBookId, 1, 0), nullptr, 0, -1, 0},
        {"a rename alone", sword(0), ItemInstance(), "Edge", 1, 0, 0},
        {"the prior penalties of both", sword(100, 3), ItemInstance(kIron, 1, 0), nullptr, 4, 38, 1},
        {"a rename alone never costs 40", sword(0, 50), ItemInstance(), "Edge", 39, 0, 0},
        {"repair work of 40 is refused", sword(100, 39), ItemInstance(kIron, 1, 0), nullptr, 40, -1, 1},
        {"the current name changes nothing", sword(0), ItemInstance(), nullptr, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnvilMenu& anvil = use(c.input, c.material, c.name);
        EXPECT_EQ(anvil.cost, c.cost);
        EXPECT_EQ(anvil.materialCount, c.materialCount);
        if (c.resultDamage < 0) {
            EXPECT_TRUE(anvil.result.isNull());
            EXPECT_FALSE(anvil.mayPickupResult());
        } else {
            ASSERT_FALSE(anvil.result.isNull());
            EXPECT_EQ(anvil.result.aux, c.resultDamage);
            EXPECT_TRUE(anvil.mayPickupResult());
        }
    }
}

TEST_F(AnvilMenuTest, NamesAndTheirPrice) {
    AnvilMenu& anvil = use(sword(0), ItemInstance(), "Edge");
    EXPECT_TRUE(anvil.result.hasCustomName());
    EXPECT_NE(anvil.result.getName().find("Edge"), std::string::npos);
    EXPECT_FALSE(anvil.input.hasCustomName());

    ItemInstance named = sword(0);
    named.setCustomName("Old");
    // An empty name is not the same as no name: nullptr skips setItemName, while an empty string
    // removes the custom name and costs one level like any other rename.
    AnvilMenu& cleared = use(named, ItemInstance(), "");
    EXPECT_EQ(cleared.cost, 1);
    ASSERT_FALSE(cleared.result.isNull());
    EXPECT_FALSE(cleared.result.hasCustomName());

    // Putting the input in takes its current name: nothing to do.
    AnvilMenu& kept = use(named, ItemInstance());
    EXPECT_EQ(kept.itemName, named.getName());
    EXPECT_TRUE(kept.result.isNull());
    EXPECT_EQ(kept.cost, 0);
}

TEST_F(AnvilMenuTest, InstantBuildersPayAnything) {
    world.player->abilities.instabuild = true;
    // The price is 39 + 1 = 40, which the Prices table shows refused for an ordinary player.
    AnvilMenu& anvil = use(sword(100, 39), ItemInstance(kIron, 1, 0));
    EXPECT_EQ(anvil.cost, 40);
    EXPECT_FALSE(anvil.result.isNull());
    EXPECT_TRUE(anvil.mayPickupResult());
}

TEST_F(AnvilMenuTest, LevelsGateTheResult) {
    // The fifty levels from SetUp come off first, leaving exactly one: enough for the one-iron
    // repair and one short of the two-iron repair.
    world.player->addLevels(-world.player->getLevel());
    world.player->addLevels(1);
    EXPECT_TRUE(use(sword(100), ItemInstance(kIron, 1, 0)).mayPickupResult());
    EXPECT_FALSE(use(sword(100), ItemInstance(kIron, 3, 0)).mayPickupResult()) << "costs 2";
}

TEST_F(AnvilMenuTest, RepairCostGrowsFromTheLargerPenalty) {
    AnvilMenu& first = use(sword(100), ItemInstance(kIron, 1, 0));
    EXPECT_EQ(first.result.getBaseRepairCost(), 1);
    // The new penalty is twice the larger old one plus one: 0 gives 1 above, and 1 with 3 gives 2
    // * 3 + 1 = 7. The price adds both penalties instead of taking the larger.
    AnvilMenu& second = use(sword(100, 1), sword(100, 3));
    EXPECT_EQ(second.cost, 1 + 3 + 2);
    EXPECT_EQ(second.result.getBaseRepairCost(), 7);
}

// The penalty doubles with every use; an instant builder is never stopped
// by the price, and the penalty stops at the int's maximum.
TEST_F(AnvilMenuTest, RepairCostSaturates) {
    world.player->abilities.instabuild = true;
    ItemInstance item = sword(0);
    // The penalty runs 0, 1, 3, 7 and reaches 2^31 - 1 on the 31st rename, so the last nine rounds
    // show that it stays there. The names alternate because repeating the current name would give
    // no result. The item is copied out each round, as the next use() destroys the menu that holds
    // it.
    for (int use = 0; use < 40; ++use) {
        AnvilMenu& anvil = this->use(item, ItemInstance(), use % 2 == 0 ? "A" : "B");
        ASSERT_FALSE(anvil.result.isNull()) << use;
        EXPECT_GT(anvil.cost, 0) << use;
        EXPECT_GE(anvil.result.getBaseRepairCost(), item.getBaseRepairCost()) << use;
        item = anvil.result;
    }
    EXPECT_EQ(item.getBaseRepairCost(), std::numeric_limits<int32_t>::max());

    // With both penalties at the maximum, the sum for the price and the doubling for the new
    // penalty would each overflow an int if they were not capped.
    AnvilMenu& repair =
        use(sword(100, std::numeric_limits<int32_t>::max()), sword(100, std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(repair.cost, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(repair.result.getBaseRepairCost(), std::numeric_limits<int32_t>::max());
}

TEST_F(AnvilMenuTest, SlotsAndData) {
    RecordingMenuListener listener;
    AnvilMenu& anvil = use(sword(100), ItemInstance(kIron, 1, 0));
    anvil.setListener(&listener);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"refresh 3", "data 0=1"}));
    anvil.setData(0, 9);
    // Data 0 carries the price; a value sent as data 1 leaves cost at 9.
    anvil.setData(1, 5);
    EXPECT_EQ(anvil.cost, 9);
    EXPECT_EQ(anvil.getSlot(3), nullptr);
    // Pricing the sword and iron again would bring cost back to 1, so the 9 that remains shows
    // that no new pricing ran.
    anvil.setSlot(AnvilMenu::kResult, ItemInstance(kStick, 1, 0));
    EXPECT_EQ(anvil.result.getId(), kStick);
    EXPECT_EQ(anvil.cost, 9) << "the result slot prices nothing";
}
