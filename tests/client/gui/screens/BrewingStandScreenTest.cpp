/*
 * Tests the brewing stand screen on a stand entity that the fixture owns directly. Items are put
 * straight into the stand or the inventory, the screen is opened over both, and moves made through
 * it are checked by the counts in each container and by telemetry. The arrow, the bubbles and the
 * stick moves are static functions, checked on plain numbers without opening a screen.
 */
#include "client/gui/screens/BrewingStandScreen.h"

#include "client/gui/components/Button.h"
#include "support/HudTestEnvironment.h"
#include "support/ItemTestEnvironment.h"
#include "support/TelemetryLog.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/alchemy/BrewingTable.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class BrewingStandScreenTest : public HudTestEnvironment {
protected:
    // Items are registered before the brewing table and the client are set up. The telemetry log
    // is reached through a static call and can outlive a test, so it is emptied here to let each
    // test count from zero.
    void SetUp() override {
        ItemTestEnvironment::registerItems();
        BrewingTable::init();
        HudTestEnvironment::SetUp();
        TelemetryEvents::localLog().clear();
    }
    void TearDown() override {
        client->setScreen(nullptr);
        screen.reset();
        HudTestEnvironment::TearDown();
    }

    void open() {
        screen = std::make_shared<BrewingStandScreen>(*player, stand);
        client->setScreen(screen);
    }
    // The stack is a local that ends with this call, so the helper relies on setItem copying it.
    static void put(Container& container, int32_t slot, const Item& what, int32_t count, int32_t aux = 0) {
        ItemInstance stack(what, count, aux);
        container.setItem(slot, &stack);
    }
    static int32_t countAt(Container& container, int32_t slot) {
        const ItemInstance* stack = container.getItem(slot);
        return stack != nullptr ? stack->count : 0;
    }
    // The aux value of a potion that has an effect.
    static int32_t effectPotion() {
        // Starts at 1 because aux 0 is water. Gives -1 when no aux up to 63 has an effect.
        for (int32_t aux = 1; aux < 64; ++aux) {
            const Potion* potion = Potion::getPotion(aux);
            if (potion != nullptr && potion->getEffectId() > 0) {
                return aux;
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
            total += stack != nullptr && stack->getId() == id ? stack->count : 0;
        }
        return total;
    }
    int32_t brewedEvents() const {
        // Pending events are flushed first, or a fresh one could be missed. The result is the
        // number of events, not the sum of their Count values.
        TelemetryLog::flush(*player);
        return static_cast<int32_t>(TelemetryLog::values("PotionBrewed", "Count").size());
    }

    BrewingStandTileEntity stand{TilePos(0, 64, 0)};
    std::shared_ptr<BrewingStandScreen> screen;
};

} // namespace

TEST_F(BrewingStandScreenTest, OnlyPotionsGoIntoBottleSlots) {
    put(player->inventory, 9, *Item::potion, 1, 0);
    put(player->inventory, 10, *Item::splashPotion, 1, 0);
    put(player->inventory, 11, *Item::netherWart, 5);
    put(player->inventory, 12, *Item::sugar, 5);
    put(player->inventory, 13, *Item::stick, 5);
    open();
    ASSERT_EQ(screen->displaySlots, (std::vector<int32_t>{9, 10, 11, 12})) << "sticks are not listed";
    // isAllowed takes a row of displaySlots, not a slot number: row 0 is the potion in slot 9, row
    // 2 the nether wart in slot 11.
    screen->selectedSlot = 2;
    EXPECT_EQ((std::vector<bool>{screen->isAllowed(0), screen->isAllowed(1), screen->isAllowed(2),
                                 screen->isAllowed(3)}),
              (std::vector<bool>{true, true, false, false}));
    screen->selectedSlot = BrewingStandScreen::kIngredient;
    EXPECT_FALSE(screen->isAllowed(0));
    EXPECT_TRUE(screen->isAllowed(2));
    EXPECT_TRUE(screen->isAllowed(3));

    // A potion goes into the selected bottle; another aux does not merge.
    screen->selectedSlot = 1;
    EXPECT_TRUE(screen->onItemSelected(*screen->pane, 0));
    EXPECT_EQ(countAt(stand, 1), 1);
    screen->tick();
    EXPECT_TRUE(screen->onItemSelected(*screen->pane, 0));
    EXPECT_EQ(countAt(stand, 1), 1) << "an occupied bottle takes nothing else";
}

TEST_F(BrewingStandScreenTest, TakingABrewedPotionFiresPotionBrewedAndWaterDoesNot) {
    const int32_t aux = effectPotion();
    ASSERT_GE(aux, 0);
    put(stand, 1, *Item::potion, 1, aux);
    put(stand, 2, *Item::potion, 1, 0);
    open();
    // The event belongs to taking the bottle out, not to the end of the brew: this potion was
    // never brewed here and still counts.
    screen->takeSlot(1);
    EXPECT_EQ(brewedEvents(), 1);
    screen->takeSlot(2);
    EXPECT_EQ(brewedEvents(), 1) << "water has no effect";
    EXPECT_EQ(countAt(stand, 1) + countAt(stand, 2), 0);
    EXPECT_EQ(held(Item::potion->id), 2);
}

TEST_F(BrewingStandScreenTest, BubblesAndArrowFollowTheBrewTime) {
    // The arrow grows from 0 to 28 as the brew time falls from 400.
    EXPECT_EQ(BrewingStandScreen::arrowHeight(400), 0);
    // The values fit 28 x (400 - t) / 400 cut to a whole number: 200 gives 14, and 1 gives 27.93,
    // so 27. The full 28 is reached only at 0.
    EXPECT_EQ(BrewingStandScreen::arrowHeight(200), 14);
    EXPECT_EQ(BrewingStandScreen::arrowHeight(1), 27);
    EXPECT_EQ(BrewingStandScreen::arrowHeight(0), 28);
    // Seven heights, one every two ticks: the cycle repeats every 14 ticks.
    std::vector<int32_t> heights;
    // Takes seven samples, 400 down to 388. Seven different heights from seven samples means that
    // each appears exactly once.
    for (int32_t t = 400; t > 386; t -= 2) {
        heights.push_back(BrewingStandScreen::bubbleHeight(t));
    }
    EXPECT_EQ(std::set<int32_t>(heights.begin(), heights.end()),
              (std::set<int32_t>{29, 24, 20, 16, 11, 6, 0}));
    // t + 14 runs up to 413, past the longest brew time, which is fine for a height that depends
    // only on the place in the cycle.
    for (int32_t t = 1; t < 400; ++t) {
        EXPECT_EQ(BrewingStandScreen::bubbleHeight(t), BrewingStandScreen::bubbleHeight(t + 14)) << t;
    }
    // 14 is a whole cycle and so starts again at 29. At 4, two steps of two ticks in, the height
    // is the third one, 20.
    EXPECT_EQ(BrewingStandScreen::bubbleHeight(14), 29);
    EXPECT_EQ(BrewingStandScreen::bubbleHeight(4), 20);
}

TEST_F(BrewingStandScreenTest, StickDirectionsMoveBetweenTheSlots) {
    // -1 means there is no slot that way. Among slots 1 to 3, direction 3 counts down and wraps
    // from 1 to 3, while direction 4 counts up and wraps from 3 to 1.
    const struct {
        int32_t from, direction, to;
    } cases[] = {
        {1, 1, 0}, {2, 1, 0}, {0, 2, 2}, {0, 3, 1}, {1, 3, 3},  {2, 3, 1},  {3, 3, 2},
        {0, 4, 3}, {1, 4, 2}, {2, 4, 3}, {3, 4, 1}, {0, 1, -1}, {1, 2, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrewingStandScreen::slotAfter(c.from, c.direction), c.to) << c.from << " " << c.direction;
    }
}

TEST_F(BrewingStandScreenTest, AFinishedBrewRenamesTheMiddleBottle) {
    put(stand, 2, *Item::potion, 1, 0);
    open();
    screen->selectedSlot = 2;
    screen->updateDescription();
    const std::string water = screen->descriptionText;
    EXPECT_FALSE(water.empty());
    // The bottle changes behind the screen's back, so the text is stale until render sees the
    // brewed flag. Render renews the text and clears the flag, so one finished brew is handled
    // once.
    put(stand, 2, *Item::potion, 1, effectPotion());
    stand.brewed = true;
    screen->render(0, 0, 0.0f);
    EXPECT_FALSE(stand.brewed);
    EXPECT_NE(screen->descriptionText, water);
}
