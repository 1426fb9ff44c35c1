/*
 * Tests the anvil screen from moving items between inventory and cells to paying for the result. A
 * HUD client supplies the player and the screen, a separate tile world holds the anvil, and the
 * two meet through the player's region pointer. Tests call the screen's methods directly and read
 * the outcome from the menu's cells, the inventory, the tile and the level events the world sent.
 * A second fixture does the same as a joined client, where cell changes are reported and the anvil
 * is left as it is.
 */
#include "client/gui/screens/AnvilScreen.h"

#include "client/gui/components/TextBox.h"
#include "support/HudTestEnvironment.h"
#include "support/TileBehaviourWorld.h"
#include "util/Random.h"
#include "world/item/AnvilMenu.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/tile/AnvilTile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const TilePos kAt(3, 64, 3);

// Writes down the slot reports it sends.
class RecordingAnvilScreen : public AnvilScreen {
public:
    using AnvilScreen::AnvilScreen;
    // Notes "slot:count", with 0 for an empty stack, and then forwards, so the real reporting code
    // still runs.
    void sendSetSlot(int32_t slot, const ItemInstance& item) override {
        sent.push_back(std::to_string(slot) + ":" + std::to_string(item.isNull() ? 0 : item.count));
        AnvilScreen::sendSetSlot(slot, item);
    }
    std::vector<std::string> sent;
};

// Keeps what it drops.
class DroppingPlayer : public HudPlayer {
public:
    using HudPlayer::HudPlayer;
    // Copies the stack by value, so the record does not depend on the caller's pointer. The base
    // class is not called, so its own handling of the drop does not take place.
    void drop(ItemInstance* stack) override {
        if (stack != nullptr) {
            dropped.push_back(*stack);
        }
    }
    std::vector<ItemInstance> dropped;
};

// An anvil in a small hosted world that the local player's region shows.
class AnvilScreenTest : public HudTestEnvironment {
protected:
    // Swaps the base fixture's player for one that records drops. The client is given the new
    // pointer before the assignment to player destroys the old one, so it is not left pointing at
    // a dead player. The dropping pointer owns nothing; it only keeps the derived type within
    // reach.
    void SetUp() override {
        HudTestEnvironment::SetUp();
        auto own =
            std::make_unique<DroppingPlayer>(*client->getLevel(), client->getPacketSender(), client.get());
        dropping = own.get();
        client->setLocalPlayer(own.get());
        player = std::move(own);
        world = std::make_unique<TileBehaviourWorld>();
        player->region = &world->region();
        world->put(kAt, {145, 0});
    }

    // Both the client and the fixture share the screen, so both let go of it before the world it
    // looks at is destroyed.
    void TearDown() override {
        client->setScreen(nullptr);
        screen.reset();
        player->region = nullptr;
        world.reset();
        HudTestEnvironment::TearDown();
    }

    // Builds a new screen on each call; the returned reference holds until the next open or
    // TearDown.
    RecordingAnvilScreen& open() {
        screen = std::make_shared<RecordingAnvilScreen>(*player, kAt);
        client->setScreen(screen);
        return *screen;
    }

    // Usable only while the screen has its menu, so open must come first.
    AnvilMenu& menu() { return *screen->anvilMenu(); }

    int32_t held(int32_t slot) {
        const ItemInstance* stack = player->inventory.getItem(slot);
        return stack != nullptr && !stack->isNull() ? stack->count : 0;
    }

    // Puts the test item into the input cell and renames it, so that the
    // result costs levels.
    void renamedResult() {
        give(0, 1);
        screen->rebuildLists();
        screen->moveIntoCell(9);
        menu().setItemName("Pie");
        // A failed ASSERT leaves only this helper, and the calling test goes on after it.
        ASSERT_FALSE(menu().result.isNull());
        ASSERT_GT(menu().cost, 0);
    }

    // A seed whose first draw, as the anvil rolls it, is below 0.12 (or not).
    static uint32_t seedRolling(bool below) {
        // Tries seeds from 1 upwards. Dividing the 32-bit draw by 2^32 puts it in the range from 0
        // up to, but not including, 1. The seed only helps if nothing else draws from the player's
        // random before the wear roll.
        for (uint32_t seed = 1;; ++seed) {
            Random random(seed);
            if ((static_cast<double>(random._genRandInt32()) / 4294967296.0 < AnvilTile::kWearChance) ==
                below) {
                return seed;
            }
        }
    }

    std::vector<int16_t> levelEvents() const {
        std::vector<int16_t> events;
        for (const auto* sent : world->sender.of<LevelEventPacket>()) {
            events.push_back(sent->as<LevelEventPacket>()->eventId);
        }
        return events;
    }

    std::unique_ptr<TileBehaviourWorld> world;
    std::shared_ptr<RecordingAnvilScreen> screen;
    DroppingPlayer* dropping = nullptr;
};

class JoinedAnvilScreenTest : public AnvilScreenTest {
protected:
    // The flag is set before the base SetUp runs, so that it is in place while the client is
    // built.
    void SetUp() override {
        joined = true;
        AnvilScreenTest::SetUp();
    }
};

} // namespace

TEST_F(AnvilScreenTest, ATapMovesOneAHoldAShareAndAFullBarTheRestAndTheNameFieldFollowsTheInput) {
    open();
    give(0, 64);
    screen->rebuildLists();
    ASSERT_EQ(screen->displaySlots, std::vector<int32_t>{9});

    screen->onItemSelected(*screen->pane, 0); // a tap: nothing held
    EXPECT_EQ(menu().input.count, 1);
    EXPECT_EQ(held(9), 63);
    EXPECT_EQ(screen->nameField->getText(), menu().input.getName());

    // Released half way: half of what the slot holds, on top.
    screen->hold.heldMs = 900;
    screen->hold.percent = 50;
    screen->onItemSelected(*screen->pane, 0);
    // The slot held 63 after the tap. Half of that, cut to 31, joins the 1 already in the cell and
    // leaves 32 behind.
    EXPECT_EQ(menu().input.count, 32);
    EXPECT_EQ(held(9), 32);

    // Held to the end (200 + 32 x 10 + 700 ms): the rest, as far as it fits.
    screen->updateHold(0, 1219);
    // The bar needs 1220 ms for the 32 items left, so 1219 moves nothing. At 1220 updateHold makes
    // the move itself, without a call to onItemSelected.
    EXPECT_LT(screen->pane->progress, 1.0f);
    EXPECT_EQ(menu().input.count, 32);
    screen->updateHold(0, 1220);
    EXPECT_EQ(menu().input.count, 64);
    EXPECT_EQ(held(9), 0);
    EXPECT_TRUE(screen->sent.empty()) << "a hosting device reports nothing";

    // Emptying the input clears the name field.
    screen->takeFromCell(AnvilMenu::kInput);
    EXPECT_TRUE(menu().input.isNull());
    EXPECT_EQ(screen->nameField->getText(), "");
    EXPECT_EQ(held(9), 64);

    // Nothing goes into the result cell.
    screen->selectedCell = AnvilMenu::kResult;
    // The 64 items are back in slot 9, so row 0 exists and the refusal comes from the selected
    // cell, not from an empty list.
    screen->rebuildLists();
    EXPECT_FALSE(screen->isAllowed(0));
}

TEST_F(AnvilScreenTest, TheNameFieldTakesThirtyCharactersAndNamesTheResult) {
    open();
    give(0, 1);
    screen->rebuildLists();
    screen->moveIntoCell(9);
    screen->nameField->focus(*client);
    // Types 35 letters, five more than fit, through the screen's own text handler, so the focus
    // set above is needed.
    for (int i = 0; i < 35; ++i) {
        screen->handleTextChar(std::string(1, static_cast<char>('a' + i % 26)), false);
    }
    EXPECT_EQ(screen->nameField->getText().size(), 30u);
    EXPECT_EQ(menu().itemName, screen->nameField->getText());
    ASSERT_FALSE(menu().result.isNull());
    EXPECT_EQ(menu().result.getName().find(screen->nameField->getText()) != std::string::npos, true);
}

TEST_F(AnvilScreenTest, TheCostLine) {
    open();
    // Only the red and green parts are compared below, which is enough to tell the two colours
    // apart.
    const Color green{128.0f / 255.0f, 1.0f, 32.0f / 255.0f, 1.0f};
    const Color red{1.0f, 96.0f / 255.0f, 96.0f / 255.0f, 1.0f};
    struct Case {
        int32_t cost;
        bool result;
        int32_t levels;
        bool instant;
        std::string text;
        bool payable;
    };
    // A cost of 5 turns red with 4 levels. 39 is the last cost that can still be paid, 40 is too
    // expensive, and instabuild lifts that limit. Where the text is empty the colour is not
    // checked.
    const Case cases[] = {
        {0, true, 50, false, "", true},
        {5, false, 50, false, "", true},
        {5, true, 50, false, "container.repair.cost", true},
        {5, true, 4, false, "container.repair.cost", false},
        {39, true, 50, false, "container.repair.cost", true},
        // Too expensive shows even without a result.
        {40, false, 50, false, "container.repair.expensive", false},
        {40, true, 50, true, "container.repair.cost", true},
    };
    for (const Case& c : cases) {
        // addLevels adds to what is there, so without the reset the levels of earlier rows would
        // pile up.
        player->resetExperience();
        player->addLevels(c.levels);
        player->abilities.instabuild = c.instant;
        // Cost and result are written straight into the menu, so a cost of 40 needs no real
        // combination of items.
        menu().cost = c.cost;
        menu().result = c.result ? ItemInstance(**item, 1, 0) : ItemInstance();
        Color color{};
        EXPECT_EQ(screen->costLine(color), c.text) << c.cost;
        if (!c.text.empty()) {
            EXPECT_EQ(color.r == green.r && color.g == green.g, c.payable) << c.cost;
            EXPECT_EQ(color.r == red.r && color.g == red.g, !c.payable) << c.cost;
        }
    }
}

TEST_F(AnvilScreenTest, TakingTheResultPaysAndWearsTheAnvilOnTheHost) {
    struct Case {
        int data;
        bool wears;
        bool instant;
        FullTile after;
        int16_t event;
    };
    // Wear adds 4 to the tile data and keeps the low two bits: 0 becomes 4, 5 becomes 9. Data 9
    // has no further stage, so the anvil vanishes with the destroyed event. The fourth row rolls
    // too high to wear; the last rolls low enough, but instabuild spares both the anvil and the
    // levels.
    const Case cases[] = {
        {0, true, false, {145, 4}, AnvilTile::kUsedEvent},
        {5, true, false, {145, 9}, AnvilTile::kUsedEvent},
        {9, true, false, {0, 0}, AnvilTile::kDestroyedEvent},
        {0, false, false, {145, 0}, AnvilTile::kUsedEvent},
        {8, true, true, {145, 8}, AnvilTile::kUsedEvent},
    };
    for (const Case& c : cases) {
        world->put(kAt, {145, static_cast<uint8_t>(c.data)});
        // Cleared after the put, so that only events from taking the result are counted.
        world->sender.sent.clear();
        player->inventory.clearInventory(-1);
        player->resetExperience();
        player->addLevels(10);
        player->abilities.instabuild = c.instant;
        open();
        renamedResult();
        // Read before the take, which empties the cells the cost comes from.
        const int32_t cost = menu().cost;
        // Seeded as the last step before the take, so that the wear roll gets the first draw.
        player->random.setSeed(seedRolling(c.wears));
        screen->takeFromCell(AnvilMenu::kResult);
        EXPECT_EQ(player->getLevel(), c.instant ? 10 : 10 - cost) << c.data;
        EXPECT_TRUE(menu().input.isNull());
        EXPECT_TRUE(menu().result.isNull());
        EXPECT_EQ(held(9), 1) << "the renamed item is back";
        EXPECT_EQ(world->at(kAt), c.after) << c.data;
        EXPECT_EQ(levelEvents(), std::vector<int16_t>{c.event}) << c.data;
        client->setScreen(nullptr);
    }
}

TEST_F(AnvilScreenTest, AResultThatCannotBePaidStaysAndAFullInventoryDropsTheInput) {
    open();
    renamedResult();
    // With no levels left, a cost above 0 cannot be paid, and a refused take must leave the cells
    // and the anvil alone.
    player->resetExperience();
    screen->takeFromCell(AnvilMenu::kResult);
    EXPECT_FALSE(menu().result.isNull());
    EXPECT_FALSE(menu().input.isNull());
    EXPECT_TRUE(levelEvents().empty());

    // Full stacks in each slot from 9 up leave neither a free place nor room to merge, so the
    // input can only be dropped.
    for (int32_t slot = 9; slot < player->inventory.getContainerSize(); ++slot) {
        ItemInstance filler(**item, 64, 0);
        player->inventory.setItem(slot, &filler);
    }
    screen->takeFromCell(AnvilMenu::kInput);
    EXPECT_TRUE(menu().input.isNull());
    ASSERT_EQ(dropping->dropped.size(), 1u);
    EXPECT_EQ(dropping->dropped[0].count, 1);
}

TEST_F(AnvilScreenTest, TheScreenClosesWhenTheAnvilGoes) {
    open();
    // The first tick, with the anvil in place, shows that ticking alone does not close the screen.
    screen->tick();
    EXPECT_EQ(client->getScreen(), screen.get());
    world->put(kAt, {0, 0});
    screen->tick();
    EXPECT_EQ(client->getScreen(), nullptr);
    EXPECT_EQ(player->containerMenu, nullptr);
}

TEST_F(JoinedAnvilScreenTest, AClientReportsEachChangedCellAndDoesNotWearTheAnvil) {
    open();
    player->addLevels(10);
    renamedResult();
    // Moving the item in gives one report; the new name and the result it produces add none.
    EXPECT_EQ(screen->sent, std::vector<std::string>{"0:1"});
    screen->sent.clear();
    // This seed would wear the anvil on a host, so the unchanged tile shows that a client leaves
    // wear to the host.
    player->random.setSeed(seedRolling(true));
    screen->takeFromCell(AnvilMenu::kResult);
    // Input, material, then the result.
    EXPECT_EQ(screen->sent, (std::vector<std::string>{"0:0", "1:0", "2:0"}));
    EXPECT_EQ(world->at(kAt), (FullTile{145, 0}));
    EXPECT_TRUE(levelEvents().empty());
}
