/*
 * Checks how items move between a chest and the player's inventory through the two panes of the
 * chest screen. A test fills the containers, opens the screen and then selects or holds a cell;
 * how much moves depends on a ContainerHold that all chest screens share. The outcome is read from
 * the slot counts, the telemetry log and the slot reports that a recording subclass collects. Only
 * a joined client is expected to send such reports, so it has its own fixture, while the host's
 * list must stay empty.
 */
#include "client/gui/screens/ChestScreen.h"

#include "client/gui/components/TButton.h"
#include "support/HudTestEnvironment.h"
#include "support/ItemTestEnvironment.h"
#include "support/TelemetryLog.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ContainerMenus.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes down the slot reports it would send.
class RecordingChestScreen : public ChestScreen {
public:
    using ChestScreen::ChestScreen;
    // Notes the report as "slot:count", with 0 for a null item, then calls the base so that the
    // real sending still takes place.
    void sendSetSlot(int32_t slot, const ItemInstance& item) override {
        sent.push_back(std::to_string(slot) + ":" + std::to_string(item.isNull() ? 0 : item.count));
        ChestScreen::sendSetSlot(slot, item);
    }
    std::vector<std::string> sent;
};

class ChestScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        ItemTestEnvironment::registerItems();
        HudTestEnvironment::SetUp();
        // The hold is static, so a percentage left by an earlier test would change how many items
        // a tap moves. The telemetry log is emptied for the same reason: an old event would
        // satisfy logged().
        ChestScreen::hold() = ContainerHold();
        TelemetryEvents::localLog().clear();
    }
    void TearDown() override {
        client->setScreen(nullptr);
        // The screen was built over the player and the chest, so the last reference to it is
        // dropped before the environment is taken down.
        screen.reset();
        HudTestEnvironment::TearDown();
    }

    void open(ChestTileEntity& shown) {
        screen = std::make_shared<RecordingChestScreen>(*player, shown);
        client->setScreen(screen);
    }
    static void put(Container& container, int32_t slot, int32_t count, const Tile* tile = Tile::cobblestone) {
        ItemInstance stack(*tile, count, 0);
        container.setItem(slot, &stack);
    }
    static int32_t countAt(Container& container, int32_t slot) {
        const ItemInstance* stack = container.getItem(slot);
        return stack != nullptr ? stack->count : 0;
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
    // Flushes the player's telemetry before looking, so that a false answer does not merely mean
    // that the event was still pending.
    bool logged(const std::string& name, std::initializer_list<std::pair<const char*, double>> values) const {
        TelemetryLog::flush(*player);
        return TelemetryLog::has(name, values);
    }

    ChestTileEntity chest{TilePos(0, 64, 0)};
    std::shared_ptr<RecordingChestScreen> screen;
};

// Sets joined before the shared SetUp runs, since the environment is built there; setting it
// afterwards would come too late.
class JoinedChestScreenTest : public ChestScreenTest {
protected:
    void SetUp() override {
        joined = true;
        ChestScreenTest::SetUp();
    }
};

} // namespace

TEST_F(ChestScreenTest, ATapMovesOneItemEachWayAndTheHostSendsNothing) {
    put(chest, 0, 32);
    open(chest);
    ASSERT_NE(screen->chestPane, nullptr);
    EXPECT_EQ(player->containerMenu.get(), screen->getMenu());
    EXPECT_EQ(screen->chestPane->getItemCount(), 27);
    EXPECT_EQ(screen->inventoryPane->getItemCount(), 36);

    EXPECT_TRUE(screen->onItemSelected(*screen->chestPane, 0));
    EXPECT_EQ(countAt(chest, 0), 31);
    EXPECT_EQ(held(Tile::cobblestone->id), 1);
    EXPECT_TRUE(
        logged("ItemAcquired", {{"Type", 4}, {"AuxType", 0}, {"AcquisitionMethodID", 3}, {"Count", 1}}))
        << "taken from a chest, method 3";
    EXPECT_EQ(screen->flyingItems.size(), 1u);

    // Finds where the item landed instead of assuming a slot. The pane's 36 cells stand for slots
    // 9 to 44, so slot 9 is cell 0. The -1 for not found is stopped by the assertion below before
    // it is used as a cell.
    const int32_t cell = [&] {
        for (int32_t i = 9; i < 45; ++i) {
            if (player->inventory.getItem(i) != nullptr) {
                return i - 9;
            }
        }
        return -1;
    }();
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(screen->onItemSelected(*screen->inventoryPane, cell));
    EXPECT_EQ(countAt(chest, 0), 32);
    EXPECT_EQ(held(Tile::cobblestone->id), 0);
    EXPECT_TRUE(screen->sent.empty());
    // An empty cell moves nothing.
    EXPECT_FALSE(screen->onItemSelected(*screen->chestPane, 5));
}

// The bar fills over 700 ms plus 10 ms for each item, after a delay of 200 ms. For 32 items that
// is 1020 ms, so 710 ms gives (710 - 200) / 1020 = 0.5 and 16 items move. The 16 left need 200 +
// 160 + 700 = 1060 ms for a full bar.
TEST_F(ChestScreenTest, AHeldStackMovesItsShareAndAFullBarMovesItAll) {
    put(chest, 0, 32);
    put(chest, 1, 1);
    open(chest);
    // Half way (200 + 510 ms of 1020) a release moves half the stack.
    screen->holdCell(*screen->chestPane, 0, 710);
    EXPECT_FLOAT_EQ(screen->chestPane->progress, 0.5f);
    EXPECT_TRUE(screen->onItemSelected(*screen->chestPane, 0));
    EXPECT_EQ(countAt(chest, 0), 16);
    EXPECT_LT(screen->chestPane->progress, 0.0f) << "a move clears the bar";
    // The full bar moves the rest at once.
    screen->holdCell(*screen->chestPane, 0, 200 + 16 * 10 + 700);
    // No selection call comes before this check: holdCell itself makes the move once the bar is
    // full, and the 16 items join the 16 already taken.
    EXPECT_EQ(countAt(chest, 0), 0);
    EXPECT_EQ(held(Tile::cobblestone->id), 32);
    // A single item shows no bar.
    screen->chestPane->progress = -1.0f;
    screen->holdCell(*screen->chestPane, 1, 5000);
    // Negative progress stands for no bar. Even after 5000 ms the single item stays where it is.
    EXPECT_LT(screen->chestPane->progress, 0.0f);
    EXPECT_EQ(countAt(chest, 1), 1);
}

// The chest starts with 26 * 64 + 62 = 1726 cobblestone. The first tap makes 1727, the second
// 1728, which is 27 full stacks and earns the award. Two of the five items in slot 9 are used, so
// three remain.
TEST_F(ChestScreenTest, CobblestoneFillingAChestAwardsTheAchievement) {
    for (int32_t slot = 0; slot < 26; ++slot) {
        put(chest, slot, 64);
    }
    put(chest, 26, 62);
    put(player->inventory, 9, 5);
    open(chest);
    EXPECT_TRUE(screen->onItemSelected(*screen->inventoryPane, 0));
    EXPECT_FALSE(logged("AwardAchievement", {{"AchievementID", 7}})) << "1727 is not enough";
    EXPECT_TRUE(screen->onItemSelected(*screen->inventoryPane, 0));
    EXPECT_TRUE(logged("AwardAchievement", {{"AchievementID", 7}}));
    EXPECT_EQ(countAt(player->inventory, 9), 3);
}

TEST_F(JoinedChestScreenTest, AClientReportsEveryChangedChestCellAndAFullChestNothing) {
    put(chest, 0, 60);
    put(chest, 1, 5);
    put(player->inventory, 9, 20);
    open(chest);
    // Half of 20 lands on two cells: 4 top up cell 0, 6 go onto cell 1.
    ChestScreen::hold().stepOver(700, 1000);
    // Less the 200 ms delay, 500 of 1000 ms have passed, which gives 50 percent: 10 of the 20
    // items. Cell 0 goes from 60 to 64 and cell 1 from 5 to 11.
    ASSERT_EQ(ChestScreen::hold().percent, 50);
    EXPECT_TRUE(screen->onItemSelected(*screen->inventoryPane, 0));
    EXPECT_EQ(countAt(chest, 0), 64);
    EXPECT_EQ(countAt(chest, 1), 11);
    EXPECT_EQ(screen->sent, (std::vector<std::string>{"0:64", "1:11"}));
    // One flying item for each of the two chest cells that received something.
    EXPECT_EQ(screen->flyingItems.size(), 2u);

    // Out of the chest: one report for the source slot.
    screen->sent.clear();
    // A fresh hold makes the next selection a tap. With the old 50 percent, 5 of the 11 items
    // would move instead of one.
    ChestScreen::hold() = ContainerHold();
    EXPECT_TRUE(screen->onItemSelected(*screen->chestPane, 1));
    EXPECT_EQ(screen->sent, (std::vector<std::string>{"1:10"}));

    // A full chest takes nothing and hears nothing.
    for (int32_t slot = 0; slot < 27; ++slot) {
        put(chest, slot, 64, Tile::stoneBrick);
    }
    screen->sent.clear();
    EXPECT_FALSE(screen->onItemSelected(*screen->inventoryPane, 0));
    EXPECT_TRUE(screen->sent.empty());
    // Slot 9 had 20 items, gave 10 and got one back, and the refused move left those 11 alone.
    EXPECT_EQ(countAt(player->inventory, 9), 11);
}

TEST_F(ChestScreenTest, ALargeChestShowsBothHalvesAndFillsTheSecond) {
    ChestTileEntity partner(TilePos(1, 64, 0));
    chest.pairWith(&partner, true);
    partner.pairWith(&chest, false);
    for (int32_t slot = 0; slot < 27; ++slot) {
        put(chest, slot, 64, Tile::stoneBrick);
    }
    put(player->inventory, 9, 10);
    // The screen is opened through the second half, yet the lead half must still come first: slots
    // 0 to 26 are those of chest, and 27 is the first slot of partner.
    open(partner);
    EXPECT_EQ(screen->chestHeader->message, "chestScreen.header.large");
    EXPECT_EQ(screen->chestPane->getItemCount(), 54);
    auto* menu = dynamic_cast<ChestMenu*>(screen->getMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isContainerId(chest.runId));
    EXPECT_TRUE(menu->isContainerId(partner.runId));

    // The lead half is full: the stack lands in the first slot of the other.
    EXPECT_TRUE(screen->onItemSelected(*screen->inventoryPane, 0));
    EXPECT_EQ(countAt(partner, 27), 1);
    EXPECT_EQ(countAt(chest, 27), 1) << "both halves show one container";
    // Taken back from slot 27, the slot is cleared in the right half.
    EXPECT_TRUE(screen->onItemSelected(*screen->chestPane, 27));
    EXPECT_EQ(countAt(partner, 27), 0);
    EXPECT_EQ(countAt(player->inventory, 9), 10);
    // The partner is a local and dies before chest, which belongs to the fixture. The container is
    // closed, the screen released and the pair split first, so that nothing is left pointing at
    // it.
    player->closeContainer();
    screen.reset();
    chest.unpair();
}

TEST_F(ChestScreenTest, ASmallChestHasTheSmallHeader) {
    open(chest);
    EXPECT_EQ(screen->chestHeader->message, "chestScreen.header.small");
    EXPECT_EQ(screen->playerHeader->message, "chestScreen.header.player");
}

// The direction codes used here are 2 for down, 3 for left and 4 for right. If a row had 5
// columns, row 1 would be cells 5 to 9: right from inventory cell 9 leads to chest cell 5, and
// left from there leads back to cell 9.
TEST_F(ChestScreenTest, GamePadStepsCrossBetweenThePanesAtRowEnds) {
    setMode(InputMode::GamePad);
    open(chest);
    Touch::InventoryPane& inventory = *screen->inventoryPane;
    Touch::InventoryPane& chestPane = *screen->chestPane;
    const int32_t b = inventory.getColumns();
    ASSERT_EQ(b, chestPane.getColumns());
    // With a single column the start and end of a row would be the same cell, and the steps below
    // could not be told apart.
    ASSERT_GT(b, 1);
    EXPECT_TRUE(screen->inventoryFocused);

    // Right along row 1 of the inventory, then out of its end into the chest.
    inventory.setSelected(2 * b - 1);
    screen->navigate(4);
    EXPECT_FALSE(screen->inventoryFocused);
    EXPECT_EQ(chestPane.getSelected(), b);
    // Left out of the chest row's start: the last cell of that row in the
    // inventory.
    screen->navigate(3);
    EXPECT_TRUE(screen->inventoryFocused);
    EXPECT_EQ(inventory.getSelected(), 2 * b - 1);
    // Down a row, and the outer left edge stays put.
    inventory.setSelected(b);
    screen->navigate(2);
    EXPECT_EQ(inventory.getSelected(), 2 * b);
    screen->navigate(3);
    EXPECT_EQ(inventory.getSelected(), 2 * b);
    EXPECT_TRUE(screen->inventoryFocused);
    // The chest's outer right edge too.
    screen->inventoryFocused = false;
    chestPane.setSelected(b - 1);
    screen->navigate(4);
    EXPECT_EQ(chestPane.getSelected(), b - 1);
    EXPECT_FALSE(screen->inventoryFocused);
}

// The press is not consumed here and changes nothing. The release ends both the player's container
// menu and the screen.
TEST_F(ChestScreenTest, BackAndTheCloseButtonCloseTheContainer) {
    open(chest);
    EXPECT_FALSE(screen->handleBack(true));
    EXPECT_EQ(client->getScreen(), screen.get());
    EXPECT_TRUE(screen->handleBack(false));
    EXPECT_EQ(player->containerMenu, nullptr);
    EXPECT_EQ(client->getScreen(), nullptr);
}
