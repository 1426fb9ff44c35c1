// A real kubrin window joined to a real headless kubrin host crafts in its
// inventory's small grid by real clicks: planks from a log, crafting tables
// from planks, one put down just as the inventory closes and one carried as
// it closes; the host makes them from what its client let go of. What the
// host kept is read back from its save once it has quit.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// The joined window's id, under which the host keeps its player.
constexpr uint64_t kClientId = 730041;

// The host's world: flat, at noon; the joined player's record stands it at
// the spawn holding what `held` makes (once the world has made the items)
// in the hot bar's first cell.
void makeScene(const std::string& storageRoot, ItemInstance (*held)()) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Bruno", kClientId));
    JoinedWindowTest::bindToJoiner(player, kClientId);
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    ItemInstance stack = held();
    player.inventory.setItem(Inventory::kLinkCount, &stack);
    player.inventory.linkSlot(0, Inventory::kLinkCount);
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The joined player's items by id, as the host saved them.
std::map<int32_t, int32_t> savedItems(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot);
    EXPECT_EQ(world.open(), "");
    std::map<int32_t, int32_t> carried;
    std::unique_ptr<CompoundTag> record =
        world.host.getLevel()->getLevelStorage()->loadPlayerData(std::to_string(kClientId));
    EXPECT_NE(record, nullptr);
    if (record != nullptr) {
        const ListTag& inventory = record->getList("Inventory");
        for (int32_t i = 0; i < inventory.size(); ++i) {
            if (const auto* stack = dynamic_cast<const CompoundTag*>(inventory.get(i));
                stack != nullptr && stack->getByte("Count") > 0) {
                carried[stack->getShort("id")] += stack->getByte("Count");
            }
        }
    }
    EXPECT_TRUE(world.host.close().isOk());
    return carried;
}

// A cell of the window, by its middle in window pixels.
struct Cell {
    int32_t x;
    int32_t y;
};

// Bark and planks: a brown whose red leads its green and its green the blue.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r >= 60 && r <= 200 && r - g >= 12 && r - g <= 45 && g - b >= 15 && g - b <= 60;
}
double woodIn(const Picture& p, Cell cell) {
    return p.share(isWood, cell.x - 15, cell.y - 15, cell.x + 15, cell.y + 15);
}
// How far off a cell's middle a click is made: a stack that the click
// lifts is drawn about the pointer (from 21 pixels left of it to 17 right),
// and shows right of the icon in the cell (which ends 18 pixels right of
// its middle).
constexpr int32_t kOff = 16;
double pastIcon(const Picture& p, Cell cell) {
    return p.share(isWood, cell.x + kOff + 6, cell.y + kOff - 10, cell.x + kOff + 14, cell.y + kOff + 14);
}
bool inventoryOpen(const Picture& p) {
    return p.share(isPanel, p.width / 3, p.height / 3, p.width * 2 / 3, p.height * 2 / 3) > 0.2;
}

class RealMultiplayerCraftingTest : public JoinedWindowTest {
protected:
    RealMultiplayerCraftingTest() : JoinedWindowTest("real-multiplayer-crafting") {}
};

} // namespace

TEST_F(RealMultiplayerCraftingTest, AJoinedPlayerCraftsPlanksInTheInventorysSmallGrid) {
    makeScene(hostStorage.path, [] { return ItemInstance(*Tile::log); });
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    // In the world, the log in the hot bar's first cell; then the
    // inventory window's cells: its hot bar's first and last, the grid's
    // first cell and the result.
    constexpr Cell heldCell{189, 442};
    waitFor("3-joined", [&](const Picture& p) { return woodIn(p, heldCell) > 0.15; });
    constexpr Cell hotBar0{209, 440};
    constexpr Cell lastHotBar{641, 440};
    constexpr Cell grid0{454, 90};
    constexpr Cell result{646, 117};
    ASSERT_FALSE(HasFailure());

    screen->tap(XK_e);
    waitFor("4-inventory", [&](const Picture& p) {
        return inventoryOpen(p) && woodIn(p, hotBar0) > 0.3 && woodIn(p, grid0) < 0.01;
    });
    ASSERT_FALSE(HasFailure());
    // Clicked off its cell's middle, the log is taken and drawn at the
    // pointer, its right part past the cell's icon.
    spacedClickAt(hotBar0.x + kOff, hotBar0.y + kOff);
    waitFor("5-log-taken", [&](const Picture& p) { return pastIcon(p, hotBar0) > 0.3; });
    spacedClickAt(grid0.x, grid0.y); // puts it in the grid
    waitFor("5-log-in-grid",
            [&](const Picture& p) { return woodIn(p, grid0) > 0.15 && woodIn(p, result) > 0.1; });
    ASSERT_FALSE(HasFailure());
    // A tap on the result takes the planks into the inventory (its last
    // free cell, the hot bar's last); on a slow frame the tap counts as a
    // hold, which lifts them instead: a tap on that cell then puts them
    // there.
    // Lifted, they are drawn at the pointer, past the result's icon.
    spacedClickAt(result.x + kOff, result.y + kOff);
    const Picture taken = waitFor("6-planks-out", [&](const Picture& p) {
        return woodIn(p, grid0) < 0.01 &&
               (pastIcon(p, result) > 0.3 || (woodIn(p, result) < 0.01 && woodIn(p, lastHotBar) > 0.15));
    });
    if (woodIn(taken, lastHotBar) < 0.15) {
        spacedClickAt(lastHotBar.x + kOff, lastHotBar.y + kOff);
    }
    // Put down, they sit in the cell's middle, none past it at the pointer.
    waitFor("6-planks-taken", [&](const Picture& p) {
        return woodIn(p, lastHotBar) > 0.15 && pastIcon(p, lastHotBar) < 0.05 && woodIn(p, result) < 0.01 &&
               woodIn(p, grid0) < 0.01;
    });
    screen->tap(XK_Escape);
    waitFor("7-closed", [](const Picture& p) { return !inventoryOpen(p); });
    ASSERT_FALSE(HasFailure());

    // The host saves as it quits: the log's planks, and no log.
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    EXPECT_NE(host->out.find("Saved \"World\""), std::string::npos) << host->out;
    quit(*game);
    EXPECT_EQ(savedItems(hostStorage.path), (std::map<int32_t, int32_t>{{Tile::planks->id, 4}}));
}

// Two tables from eight planks. The first is still carried when E closes
// the inventory: it falls in front of the player, who walks over it and has
// it back. The second, lifted from the result, is put in a cell by a click
// that E follows at once (both inside one game tick): it stays there as the
// inventory closes.
TEST_F(RealMultiplayerCraftingTest, TablesMadeInTheSmallGridAreKeptWhenTheInventoryClosesAtOnce) {
    makeScene(hostStorage.path, [] { return ItemInstance(*Tile::planks, 8, 0); });
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    constexpr Cell heldCell{189, 442};
    waitFor("3-joined", [&](const Picture& p) { return woodIn(p, heldCell) > 0.15; });
    constexpr Cell hotBar0{209, 440};
    constexpr Cell hotBar2{317, 440};
    constexpr Cell lastHotBar{641, 440};
    constexpr Cell grid[4] = {{454, 90}, {508, 90}, {454, 144}, {508, 144}};
    constexpr Cell result{646, 117};
    // The hot bar in the world: its second and third cells.
    constexpr Cell secondHeld{249, 442};
    constexpr Cell thirdHeld{309, 442};
    ASSERT_FALSE(HasFailure());

    // Lifts the planks of the hot bar's first cell and lays one in each cell
    // of the grid (a right click lays one); what is left goes back.
    const auto layTable = [&](const std::string& step, bool leftOver) {
        screen->tap(XK_e);
        waitFor(step + "-inventory", [&](const Picture& p) {
            return inventoryOpen(p) && woodIn(p, hotBar0) > 0.3 && woodIn(p, grid[0]) < 0.01;
        });
        spacedClickAt(hotBar0.x + kOff, hotBar0.y + kOff);
        waitFor(step + "-planks-lifted", [&](const Picture& p) { return pastIcon(p, hotBar0) > 0.3; });
        for (const Cell& cell : grid) {
            spacedClickAt(cell.x, cell.y, 3);
        }
        waitFor(step + "-table-offered", [&](const Picture& p) {
            return woodIn(p, grid[0]) > 0.15 && woodIn(p, grid[3]) > 0.15 && woodIn(p, result) > 0.1;
        });
        if (leftOver) {
            spacedClickAt(hotBar0.x, hotBar0.y);
            waitFor(step + "-rest-back", [&](const Picture& p) {
                return woodIn(p, hotBar0) > 0.15 && pastIcon(p, hotBar0) < 0.05;
            });
        }
        // The table onto the pointer: a tap lifts it, a tap read as a double
        // press puts it in the inventory's last free cell, from where it is
        // lifted.
        spacedClickAt(result.x + kOff, result.y + kOff);
        const Picture taken = waitFor(step + "-table-out", [&](const Picture& p) {
            return woodIn(p, grid[0]) < 0.01 &&
                   (pastIcon(p, result) > 0.3 || (woodIn(p, result) < 0.01 && woodIn(p, lastHotBar) > 0.15));
        });
        if (pastIcon(taken, result) <= 0.3) {
            spacedClickAt(lastHotBar.x + kOff, lastHotBar.y + kOff);
            waitFor(step + "-table-lifted", [&](const Picture& p) { return pastIcon(p, lastHotBar) > 0.3; });
        }
    };

    layTable("4", true);
    ASSERT_FALSE(HasFailure());
    screen->tap(XK_e);
    waitFor("5-closed-carrying", [&](const Picture& p) {
        return !inventoryOpen(p) && woodIn(p, heldCell) > 0.15 && woodIn(p, secondHeld) < 0.01;
    });
    ASSERT_FALSE(HasFailure());
    // Walked over, the fallen table takes the hot bar's first free cell.
    screen->key(XK_w, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    screen->key(XK_w, false);
    waitFor("6-table-back", [&](const Picture& p) { return woodIn(p, secondHeld) > 0.15; });
    ASSERT_FALSE(HasFailure());

    layTable("7", false);
    ASSERT_FALSE(HasFailure());
    // A click in the hot bar's third cell and E, sent together.
    moveTo(hotBar2.x, hotBar2.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    screen->click(1);
    screen->tap(XK_e);
    waitFor("8-closed-table-kept",
            [&](const Picture& p) { return !inventoryOpen(p) && woodIn(p, thirdHeld) > 0.15; });
    ASSERT_FALSE(HasFailure());

    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    quit(*game);
    EXPECT_EQ(savedItems(hostStorage.path), (std::map<int32_t, int32_t>{{Tile::workbench->id, 2}}));
}
