/*
 * Plays the enchanting screen through its own handlers and checks the menu slots, the inventory
 * and the slot reports that come out. The fixture puts a table tile in a small world, opens a
 * screen that records its reports, and moves stacks by finding the pane cell of an inventory slot
 * and selecting it. The button selected on the screen decides where a chosen stack goes. open()
 * must run before menu(), cellOf() or choose(), which all go through the screen pointer. A derived
 * fixture repeats the set-up as a joined client, where reports are expected.
 */
#include "client/gui/screens/EnchantingScreen.h"

#include "client/gui/Gui.h"
#include "client/gui/components/TButton.h"
#include "support/CraftingGrid.h"
#include "support/HudTestEnvironment.h"
#include "support/TileBehaviourWorld.h"
#include "util/Random.h"
#include "world/item/EnchantingMenu.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const TilePos kAt(3, 64, 3);
constexpr int kIronSword = 267;
constexpr int kLapis = 351;

// Writes down the slot reports it sends.
class RecordingEnchantingScreen : public EnchantingScreen {
public:
    using EnchantingScreen::EnchantingScreen;
    // Written as "slot:count", with an empty stack as count 0, so "0:0" means that slot 0 was
    // emptied. The base call still runs, so the screen behaves as usual.
    void sendSetSlot(int32_t slot, const ItemInstance& item) override {
        sent.push_back(std::to_string(slot) + ":" + std::to_string(item.isNull() ? 0 : item.count));
        EnchantingScreen::sendSetSlot(slot, item);
    }
    std::vector<std::string> sent;
};

// An enchanting table in a small hosted world that the local player's
// region shows, with real swords and lapis.
class EnchantingScreenTest : public HudTestEnvironment {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    // The base set-up comes first because the player is used right after it. The tile has to be in
    // place before the first tick, since a screen whose table is gone closes itself.
    void SetUp() override {
        HudTestEnvironment::SetUp();
        world = std::make_unique<TileBehaviourWorld>();
        player->region = &world->region();
        world->put(kAt, {static_cast<TileID>(EnchantingScreen::kTableTileId), 0});
    }

    // The client and the fixture let go of the screen while the player and the table it refers to
    // still exist. The region pointer is cleared before the world that owns the region is
    // destroyed.
    void TearDown() override {
        client->setScreen(nullptr);
        screen.reset();
        player->region = nullptr;
        world.reset();
        HudTestEnvironment::TearDown();
    }

    // The fixture keeps its own share of the screen, so tests can still use the pointer after the
    // client has closed it.
    RecordingEnchantingScreen& open() {
        screen = std::make_shared<RecordingEnchantingScreen>(*player, table);
        client->setScreen(screen);
        return *screen;
    }

    EnchantingMenu& menu() { return *screen->enchantingMenu(); }

    // The aux value matters for id 351: aux 4 is lapis, while aux 0 is another dye that the lapis
    // slot refuses.
    void put(int32_t slot, int id, int count, int aux = 0) {
        ItemInstance stack(id, count, aux);
        player->inventory.setItem(slot, &stack);
    }

    // A missing stack and a null stack both count as 0, so an emptied slot can be compared with a
    // plain number.
    int32_t held(int32_t slot) {
        const ItemInstance* stack = player->inventory.getItem(slot);
        return stack != nullptr && !stack->isNull() ? stack->count : 0;
    }

    // Items of the id and aux over the real slots.
    int32_t count(int id, int aux) {
        int32_t total = 0;
        // Starts at 9 because the hot-bar slots below it are links to these slots and would be
        // counted twice.
        for (int32_t slot = 9; slot < player->inventory.getContainerSize(); ++slot) {
            const ItemInstance* stack = player->inventory.getItem(slot);
            if (stack != nullptr && !stack->isNull() && stack->getId() == id && stack->aux == aux) {
                total += stack->count;
            }
        }
        return total;
    }

    // The pane cell that shows inventory slot `slot`.
    int32_t cellOf(int32_t slot) {
        // Puts and moves change the inventory after the screen has opened, so the list is rebuilt
        // before it is searched. A slot the pane does not show gives -1.
        screen->rebuildLists();
        for (size_t i = 0; i < screen->displaySlots.size(); ++i) {
            if (screen->displaySlots[i] == slot) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    // The stack goes to the slot of the selected button, which is the item slot after opening. Set
    // selectedButton to kLapisId first to fill the lapis slot.
    void choose(int32_t slot) { screen->onItemSelected(*screen->pane, cellOf(slot)); }

    std::unique_ptr<TileBehaviourWorld> world;
    // Has the same position as the tile put into the world, and is declared before the screen so
    // that it outlives it.
    EnchantingTableEntity table{kAt};
    std::shared_ptr<RecordingEnchantingScreen> screen;
};

class JoinedEnchantingScreenTest : public EnchantingScreenTest {
protected:
    void SetUp() override {
        // Must be set before the common set-up, which builds the environment from it.
        joined = true;
        EnchantingScreenTest::SetUp();
    }
};

} // namespace

TEST_F(EnchantingScreenTest, TheItemSlotTakesOneEnchantableItemAndTheLapisSlotOnlyLapis) {
    open();
    put(9, kIronSword, 1);
    put(10, kIronSword, 1);
    put(11, kLapis, 10, 4);
    put(12, kLapis, 3, 0); // another dye
    // The answer depends on the selected button: with the item slot selected the sword fits and
    // lapis does not. Further down, with the lapis button selected, the lapis in slot 11 is
    // allowed.
    EXPECT_TRUE(screen->isAllowed(cellOf(9)));
    EXPECT_FALSE(screen->isAllowed(cellOf(11)));

    choose(9);
    EXPECT_EQ(menu().slots[EnchantingMenu::kItem].getId(), kIronSword);
    EXPECT_EQ(count(kIronSword, 0), 1);
    choose(10); // the first sword goes back
    // Still one sword in the inventory: the second left it and the first came back. The slot holds
    // one sword, not a stack of two.
    EXPECT_EQ(count(kIronSword, 0), 1);
    EXPECT_EQ(menu().slots[EnchantingMenu::kItem].count, 1);

    screen->selectedButton = EnchantingScreen::kLapisId;
    EXPECT_TRUE(screen->isAllowed(cellOf(11)));
    EXPECT_FALSE(screen->isAllowed(cellOf(12)));

    // Released half way through the fixed 500 ms: half the stack.
    screen->updateHold(cellOf(11), 450);
    // Holding alone moves nothing at this point; the release does. The fill starts after 200 ms,
    // so at 450 ms it is 250 / 500, or 50 percent, and 5 of the 10 pieces move.
    EXPECT_EQ(held(11), 10);
    screen->onItemSelected(*screen->pane, cellOf(11));
    EXPECT_EQ(menu().slots[EnchantingMenu::kFuel].count, 5);
    EXPECT_EQ(held(11), 5);
    // 700 ms after the press the rest moves at once.
    screen->updateHold(cellOf(11), 699);
    // The fill ends at 200 + 500 = 700 ms. One millisecond earlier the remaining 5 are still in
    // the inventory.
    EXPECT_EQ(held(11), 5);
    screen->updateHold(cellOf(11), 700);
    EXPECT_EQ(menu().slots[EnchantingMenu::kFuel].count, 10);
    EXPECT_EQ(held(11), 0);
    EXPECT_TRUE(screen->sent.empty()) << "a hosting device reports nothing";

    // Taking the lapis back: its button clicked while selected.
    screen->buttonClicked(screen->slotButtons[EnchantingScreen::kLapisId].get());
    EXPECT_TRUE(menu().slots[EnchantingMenu::kFuel].isNull());
    // Counted over all real slots, so the test does not depend on where the stack lands. The 3
    // pieces of the other dye have aux 0 and are left out.
    EXPECT_EQ(count(kLapis, 4), 10);
}

// Option i needs i + 1 lapis and at least its cost in levels. With 3 lapis and 4 levels only the
// first option passes, as the costs are 1, 5 and 8; with 2 lapis and 30 levels the third fails for
// want of lapis.
TEST_F(EnchantingScreenTest, OptionsThePlayerCannotPayAreCovered) {
    open();
    struct Case {
        int lapis;
        int levels;
        std::array<bool, 3> affordable;
    };
    const Case cases[] = {
        {2, 30, {true, true, false}},
        {3, 30, {true, true, true}},
        {3, 4, {true, false, false}},
        {0, 30, {false, false, false}},
    };
    for (const Case& c : cases) {
        // Written straight into the menu, so no hold has to be played. No lapis is an empty stack,
        // not a stack with count 0.
        menu().slots[EnchantingMenu::kFuel] = c.lapis > 0 ? ItemInstance(kLapis, c.lapis, 4) : ItemInstance();
        menu().options[0].cost = 1;
        menu().options[1].cost = 5;
        menu().options[2].cost = 8;
        // Without the reset the levels would add up from case to case: the second case would run
        // with 60.
        player->resetExperience();
        player->addLevels(c.levels);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(screen->isAffordable(i), c.affordable[static_cast<size_t>(i)])
                << c.lapis << " lapis, " << c.levels << " levels, option " << i;
        }
    }
}

TEST_F(EnchantingScreenTest, EnchantingAnAvailableOptionResetsTheOptions) {
    open();
    player->addLevels(30);
    put(9, kIronSword, 1);
    put(11, kLapis, 3, 4);
    choose(9);
    screen->selectedButton = EnchantingScreen::kLapisId;
    // A finished hold makes the next selection move the whole stack of 3. A plain tap would move a
    // single piece.
    screen->hold.heldMs = 1000;
    screen->hold.percent = 100;
    choose(11);
    ASSERT_EQ(menu().slots[EnchantingMenu::kFuel].count, 3);
    // The costs appear once the sword is in its slot. The test stops here if there is no offer,
    // because the clicks below would then prove nothing.
    ASSERT_GT(menu().options[0].cost, 0);

    // Without an option chosen the button says so and changes nothing.
    screen->buttonClicked(screen->enchantButton.get());
    // The lapis button is still selected at this point, so no option is chosen.
    EXPECT_EQ(client->getGui()->popupText, "crafting.cannotCreate");
    EXPECT_FALSE(menu().slots[EnchantingMenu::kItem].isEnchanted());

    screen->buttonClicked(screen->optionButtons[0].get());
    EXPECT_EQ(screen->selectedButton, EnchantingScreen::kFirstOptionId);
    screen->buttonClicked(screen->enchantButton.get());
    EXPECT_TRUE(menu().slots[EnchantingMenu::kItem].isEnchanted());
    // The first option uses one lapis: 3 becomes 2.
    EXPECT_EQ(menu().slots[EnchantingMenu::kFuel].count, 2);
    for (const EnchantOption& option : menu().options) {
        EXPECT_EQ(option.cost, -1);
    }
    // The selection leaves the used option, so another click on the enchant button does not start
    // from it.
    EXPECT_EQ(screen->selectedButton, EnchantingScreen::kItemId);
}

TEST_F(EnchantingScreenTest, TheBookTurnsWithoutAnItemAndOpensForAnEnchantableOne) {
    open();
    // A copy of the generator taken before the ticks. If the screen drew its page targets from the
    // player's generator, the next numbers of the two would differ.
    Random before = player->random;
    // The target is drawn again each tick to stay more than a page away, so
    // the pages never come to rest.
    for (int tick = 0; tick < 20; ++tick) {
        screen->tick();
        EXPECT_NE(screen->bookFlip, screen->bookFlipOld) << tick;
        EXPECT_GT(std::fabs(screen->bookFlipTarget - screen->bookFlipOld), 1.0f) << tick;
        EXPECT_EQ(screen->bookOpen, 0.0f);
    }
    EXPECT_EQ(player->random._genRandInt32(), before._genRandInt32())
        << "the player's generator did not move";

    put(9, kIronSword, 1);
    choose(9);
    screen->tick();
    // Read after one tick with the sword in place, because the change of item may itself pick a
    // new page.
    const float target = screen->bookFlipTarget;
    for (int tick = 0; tick < 6; ++tick) {
        screen->tick();
    }
    EXPECT_EQ(screen->bookFlipTarget, target) << "the same item keeps its page";
    // Seven ticks have passed with the sword in. The old value is 1 as well, so the book has
    // stopped opening and does not go past 1.
    EXPECT_FLOAT_EQ(screen->bookOpen, 1.0f);
    EXPECT_FLOAT_EQ(screen->bookOpenOld, 1.0f);

    // The values fit the fraction of flip + offset, times 1.6, minus 0.3, held within 0 and 1. For
    // 2.5 and 0.75 the sum is 3.25, the fraction 0.25 and the result 0.1; for 0.6 and 0.25 it is
    // 1.06, cut to 1.
    EXPECT_FLOAT_EQ(EnchantingScreen::pageFlip(0.0f, 0.25f), 0.1f);
    EXPECT_FLOAT_EQ(EnchantingScreen::pageFlip(0.0f, 0.75f), 0.9f);
    EXPECT_FLOAT_EQ(EnchantingScreen::pageFlip(2.5f, 0.75f), 0.1f);
    EXPECT_FLOAT_EQ(EnchantingScreen::pageFlip(0.6f, 0.25f), 1.0f);
}

TEST_F(EnchantingScreenTest, TheScreenClosesWhenTheTableGoes) {
    open();
    screen->tick();
    EXPECT_EQ(client->getScreen(), screen.get());
    // The first tick showed that the screen stays while the table is there. Only the tile changes
    // here, so it is the next tick that notices and closes both the screen and the player's menu.
    world->put(kAt, {0, 0});
    screen->tick();
    EXPECT_EQ(client->getScreen(), nullptr);
    EXPECT_EQ(player->containerMenu, nullptr);
}

TEST_F(JoinedEnchantingScreenTest, AClientReportsTheSlotsButNotTheEnchanting) {
    open();
    player->addLevels(30);
    put(9, kIronSword, 1);
    put(11, kLapis, 2, 4);
    choose(9);
    screen->selectedButton = EnchantingScreen::kLapisId;
    choose(11);
    // The sword goes to slot 0, then a tap moves one of the two lapis to slot 1. The number is
    // what the slot holds afterwards.
    EXPECT_EQ(screen->sent, (std::vector<std::string>{"0:1", "1:1"}));
    screen->sent.clear();
    // Set by hand so that the option can be paid with one lapis and 30 levels, whatever was
    // offered.
    menu().options[0].cost = 1;
    screen->selectedButton = EnchantingScreen::kFirstOptionId;
    screen->buttonClicked(screen->enchantButton.get());
    EXPECT_TRUE(screen->sent.empty());
    // A slot button gives its stack back when it is clicked while selected, so two clicks work
    // whichever button was selected before. Only the emptied slot is reported, once.
    screen->buttonClicked(screen->slotButtons[EnchantingScreen::kItemId].get());
    screen->buttonClicked(screen->slotButtons[EnchantingScreen::kItemId].get());
    EXPECT_EQ(screen->sent, std::vector<std::string>{"0:0"});
}
