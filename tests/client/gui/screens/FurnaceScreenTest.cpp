/*
 * Checks the furnace screen against a furnace entity whose slots and timers the tests set
 * directly. A test fills the inventory and the furnace, opens the screen, picks a slot through
 * selectedSlot and then selects a pane cell or takes a slot back; the outcome is read from both
 * containers, the player's score, the telemetry log and the recorded reports. Stacks should be put
 * in before open(), because cellOf() searches the pane's list as it stands. A derived fixture runs
 * the same set-up as a joined client, which reports slot changes that a host keeps to itself.
 */
#include "client/gui/screens/FurnaceScreen.h"

#include "client/gui/components/Button.h"
#include "support/HudTestEnvironment.h"
#include "support/ItemTestEnvironment.h"
#include "support/TelemetryLog.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingFurnaceScreen : public FurnaceScreen {
public:
    using FurnaceScreen::FurnaceScreen;
    // Notes the slot and the count it now holds, with 0 for an empty stack, then lets the real
    // screen carry on.
    void sendSetSlot(int32_t slot, const ItemInstance& item) override {
        sent.push_back(std::to_string(slot) + ":" + std::to_string(item.isNull() ? 0 : item.count));
        FurnaceScreen::sendSetSlot(slot, item);
    }
    std::vector<std::string> sent;
};

class FurnaceScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        // Items come first because the tests use pointers such as Item::coal. The telemetry log
        // outlives a single test, so it is cleared to keep earlier events out of logged().
        ItemTestEnvironment::registerItems();
        HudTestEnvironment::SetUp();
        TelemetryEvents::localLog().clear();
    }
    void TearDown() override {
        // Both holders of the screen let go before the base tears down the player that the screen
        // refers to.
        client->setScreen(nullptr);
        screen.reset();
        HudTestEnvironment::TearDown();
    }

    void open() {
        screen = std::make_shared<RecordingFurnaceScreen>(*player, furnace);
        client->setScreen(screen);
    }
    // Serves the furnace and the inventory alike, and takes an item or a tile as the content.
    template <class T>
    static void put(Container& container, int32_t slot, const T& what, int32_t count, int32_t aux = 0) {
        ItemInstance stack(what, count, aux);
        container.setItem(slot, &stack);
    }
    static int32_t countAt(Container& container, int32_t slot) {
        const ItemInstance* stack = container.getItem(slot);
        // An empty slot may come back as a null pointer, which counts as 0.
        return stack != nullptr ? stack->count : 0;
    }
    // The pane cell showing inventory slot s.
    int32_t cellOf(int32_t slot) const {
        // Does not rebuild the list, so a stack added after opening may be missing and give -1.
        for (size_t i = 0; i < screen->displaySlots.size(); ++i) {
            if (screen->displaySlots[i] == slot) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    // Items of the id in the inventory's real slots (the hot-bar links show
    // some of them again).
    int32_t held(int32_t id) const {
        int32_t total = 0;
        for (int32_t i = 9; i < player->inventory.getContainerSize(); ++i) {
            const ItemInstance* stack = player->inventory.getItem(i);
            // Compares the id only, so coal and charcoal, which differ in aux, are counted
            // together.
            total += stack != nullptr && stack->getId() == id ? stack->count : 0;
        }
        return total;
    }
    bool logged(const std::string& name) const {
        // Flushed first, so that events still waiting for this player are in the log before it is
        // searched.
        TelemetryLog::flush(*player);
        return TelemetryLog::has(name);
    }

    // Belongs to no world and is not ticked here; its slots and times change only through the test
    // and the screen. It is declared before the screen, which refers to it.
    FurnaceTileEntity furnace{TilePos(0, 64, 0)};
    std::shared_ptr<RecordingFurnaceScreen> screen;
};

class JoinedFurnaceScreenTest : public FurnaceScreenTest {
protected:
    void SetUp() override {
        // Has to be set before the common set-up runs, as the environment is built from it.
        joined = true;
        FurnaceScreenTest::SetUp();
    }
};

} // namespace

TEST_F(FurnaceScreenTest, EachSlotAllowsWhatItTakes) {
    put(player->inventory, 9, *Item::coal, 8);
    put(player->inventory, 10, *Tile::ironOre, 8);
    put(player->inventory, 11, *Tile::log, 8);
    put(player->inventory, 12, *Item::stick, 8);
    put(player->inventory, 13, *Item::ingotIron, 8);
    open();
    // Iron ingots neither burn nor smelt: not listed. Sticks burn.
    ASSERT_EQ(screen->displaySlots, (std::vector<int32_t>{9, 10, 11, 12}));
    // The columns follow the cells: coal, iron ore, log, stick. A log both smelts and burns, so it
    // is allowed in two slots, and nothing may be put into the result slot.
    const struct {
        int32_t slot;
        std::vector<bool> allowed;
    } cases[] = {
        {FurnaceScreen::kInput, {false, true, true, false}},
        {FurnaceScreen::kFuel, {true, false, true, true}},
        {FurnaceScreen::kResult, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        screen->selectedSlot = c.slot;
        for (int32_t cell = 0; cell < 4; ++cell) {
            EXPECT_EQ(screen->isAllowed(cell), c.allowed[static_cast<size_t>(cell)]) << cell;
        }
        // Cell 4 is one past the last of the four listed. It has to be refused, not looked up.
        EXPECT_FALSE(screen->isAllowed(4));
    }
}

TEST_F(FurnaceScreenTest, MovesMergeTheSameItemAndLeaveAnotherAlone) {
    put(player->inventory, 9, *Item::coal, 64);
    put(player->inventory, 10, *Item::coal, 10, 1);
    put(furnace, FurnaceScreen::kFuel, *Item::coal, 60);
    open();
    // Names the furnace slot that the following selections move into.
    screen->selectedSlot = FurnaceScreen::kFuel;
    // A tap: one item.
    EXPECT_TRUE(screen->onItemSelected(*screen->pane, cellOf(9)));
    EXPECT_EQ(countAt(furnace, FurnaceScreen::kFuel), 61);
    EXPECT_EQ(countAt(player->inventory, 9), 63);
    // A full hold: limited by the room left.
    screen->hold.step(200 + 700 + 630, 63);
    // The fuel slot has room for 64 - 61 = 3 more, so a full hold over 63 coal moves 3 and leaves
    // 60.
    EXPECT_TRUE(screen->onItemSelected(*screen->pane, cellOf(9)));
    EXPECT_EQ(countAt(furnace, FurnaceScreen::kFuel), 64);
    EXPECT_EQ(countAt(player->inventory, 9), 60);
    // Charcoal (another aux) does not go onto coal.
    screen->tick();
    screen->onItemSelected(*screen->pane, cellOf(10));
    EXPECT_EQ(countAt(player->inventory, 10), 10);
    EXPECT_TRUE(screen->sent.empty()) << "a hosting device reports nothing";
}

TEST_F(FurnaceScreenTest, TakingTheResultGivesExperienceAndTakingFuelDoesNot) {
    put(furnace, FurnaceScreen::kResult, *Item::ingotIron, 10);
    put(furnace, FurnaceScreen::kFuel, *Item::coal, 10);
    open();
    const int32_t before = player->score;
    // The result is taken with one tap in every mode.
    screen->buttonClicked(screen->slotButtons[FurnaceScreen::kResult].get());
    // The first click may only select the slot, depending on the input mode. The second is made
    // only when the result is still there.
    if (countAt(furnace, FurnaceScreen::kResult) != 0) {
        screen->buttonClicked(screen->slotButtons[FurnaceScreen::kResult].get());
    }
    EXPECT_EQ(countAt(furnace, FurnaceScreen::kResult), 0);
    EXPECT_EQ(held(Item::ingotIron->id), 10);
    // Ten ingots at 0.7 points each give exactly 7, so no chance is involved.
    EXPECT_EQ(player->score - before, 7);
    EXPECT_TRUE(logged("ItemSmelted"));
    EXPECT_TRUE(logged("ItemAcquired"));

    screen->selectedSlot = FurnaceScreen::kFuel;
    const int32_t afterResult = player->score;
    // Called directly, without a button click. The coal returns to the inventory and the score
    // stays as it was after the result was taken.
    screen->takeSlot(FurnaceScreen::kFuel);
    EXPECT_EQ(held(Item::coal->id), 10);
    EXPECT_EQ(player->score, afterResult) << "fuel taken back gives nothing";

    // 3 ingots: 2.1 points, 2 or 3.
    for (int i = 0; i < 20; ++i) {
        // The leftover 0.1 of a point may or may not give a whole one, so both answers are
        // accepted, and the loop asks 20 times.
        const int32_t points = FurnaceScreen::experienceFor(ItemInstance(*Item::ingotIron, 3, 0), 3);
        EXPECT_TRUE(points == 2 || points == 3) << points;
    }
    // A stick is not a smelting product, so even five of them are worth nothing.
    EXPECT_EQ(FurnaceScreen::experienceFor(ItemInstance(*Item::stick, 5, 0), 5), 0);
    // Coal and charcoal share an id. The factor has to look at aux to give 0.15 for charcoal and
    // 0.1 for coal.
    EXPECT_FLOAT_EQ(FurnaceScreen::experienceFactor(ItemInstance(*Item::coal, 1, 1)), 0.15f);
    EXPECT_FLOAT_EQ(FurnaceScreen::experienceFactor(ItemInstance(*Item::coal, 1, 0)), 0.1f);
    EXPECT_FLOAT_EQ(FurnaceScreen::experienceFactor(ItemInstance(*Tile::glass, 1, 0)), 0.1f);
}

// The arrow fits cookTime * 24 / 200 rounded down: 199 gives 23 and 200 gives 24. The flame fits 2
// + burnTime * 14 / burnDuration, at most 16, with 200 used for a duration of 0: 100 gives 2 + 7 =
// 9.
TEST_F(FurnaceScreenTest, TheFlameAndArrowFollowTheFurnace) {
    open();
    const struct {
        int32_t burnTime, burnDuration, cookTime, flame, arrow;
    } cases[] = {
        {0, 0, 0, 2, 0},
        {100, 0, 100, 9, 12},
        {1600, 1600, 199, 16, 23},
        {3000, 1600, 200, 16, 24},
    };
    for (const auto& c : cases) {
        furnace.burnTime = c.burnTime;
        furnace.burnDuration = c.burnDuration;
        furnace.cookTime = c.cookTime;
        EXPECT_EQ(screen->flameHeight(), c.flame) << c.burnTime;
        EXPECT_EQ(screen->arrowWidth(), c.arrow) << c.cookTime;
    }
}

TEST_F(FurnaceScreenTest, TheSlotFocusCyclesInputResultFuel) {
    // The mode is set before opening, so the screen starts out with game pad control.
    setMode(InputMode::GamePad);
    open();
    // Moves the focus three times and notes the slot after each move. Three moves go once round
    // the three slots, so each walk ends on the input slot and the next one starts there.
    const auto walk = [&](int32_t direction) {
        std::vector<int32_t> seen;
        for (int i = 0; i < 3; ++i) {
            screen->moveSlotFocus(direction);
            seen.push_back(screen->slotFocusList[static_cast<size_t>(screen->slotFocusIndex)]);
        }
        return seen;
    };
    EXPECT_EQ(walk(2),
              (std::vector<int32_t>{FurnaceScreen::kResult, FurnaceScreen::kFuel, FurnaceScreen::kInput}));
    EXPECT_EQ(screen->selectedSlot, FurnaceScreen::kInput) << "the selection follows the focus";
    EXPECT_EQ(walk(1),
              (std::vector<int32_t>{FurnaceScreen::kFuel, FurnaceScreen::kResult, FurnaceScreen::kInput}));
    // Direction 4 leads from the input to the result, the same first step as direction 2.
    screen->moveSlotFocus(4);
    EXPECT_EQ(screen->slotFocusList[static_cast<size_t>(screen->slotFocusIndex)], FurnaceScreen::kResult);
}

TEST_F(FurnaceScreenTest, AnEmptyResultPreviewsWhatTheInputMakes) {
    put(furnace, FurnaceScreen::kInput, *Tile::ironOre, 3);
    open();
    // Called directly, so no tick or frame is needed. The result slot is empty here, and the
    // preview shows the ingot that the ore would become.
    screen->updatePreview();
    EXPECT_EQ(screen->previewItem.getId(), Item::ingotIron->id);
    EXPECT_FALSE(screen->previewName.empty());
}

TEST_F(JoinedFurnaceScreenTest, AClientReportsEachChangedFurnaceSlot) {
    put(player->inventory, 9, *Tile::ironOre, 5);
    put(furnace, FurnaceScreen::kResult, *Item::ingotIron, 2);
    open();
    screen->selectedSlot = FurnaceScreen::kInput;
    EXPECT_TRUE(screen->onItemSelected(*screen->pane, cellOf(9)));
    screen->takeSlot(FurnaceScreen::kResult);
    // A tap puts one of the five ores into slot 0, and taking the result empties slot 2. Each
    // report gives the count left in the slot, not the number moved.
    EXPECT_EQ(screen->sent, (std::vector<std::string>{"0:1", "2:0"}));
}
