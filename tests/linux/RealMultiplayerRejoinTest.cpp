// A real kubrin window joined to a real headless kubrin host as a client
// whose id lies above 2^63 finds its saved player, crafts wooden slabs (a
// recipe three wide) at a crafting table by real clicks, sneaks off the
// table, leaves and joins again: it is back where it sneaked to, holding
// the slabs. What the host kept is read back from its save once it has
// quit.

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
#include "world/level/storage/SavedPlayerRecords.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// The joined window's id: its top bit set, as half of all clients' are.
constexpr uint64_t kClientId = 0x9000000000B23E1Full;
constexpr int32_t kWoodSlab = 158;

// The host's world: flat, at noon. The joined player's record stands it on
// a crafting table set into the ground at the spawn, looking down at it,
// with one plank in each of its hot bar's first three cells.
void makeScene(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Bruno", 5));
    JoinedWindowTest::bindToJoiner(player, kClientId);
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    region.setTile(spawn.x, ground - 1, spawn.z, Tile::workbench->id, 3);
    for (int32_t cell = 0; cell < 3; ++cell) {
        ItemInstance plank(*Tile::planks, 1, 0);
        player.inventory.setItem(Inventory::kLinkCount + cell, &plank);
        player.inventory.linkSlot(cell, Inventory::kLinkCount + cell);
    }
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + Player::kEyeHeight, spawn.z + 0.5f));
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The joined player as the host saved it: its items by id and how far it
// stands from the table's middle.
struct Saved {
    std::map<int32_t, int32_t> items;
    float fromTable = -1.0f;
};

Saved readSaved(const std::string& storageRoot) {
    Saved saved;
    HeadlessTestWorld world(storageRoot);
    EXPECT_EQ(world.open(), "");
    const TilePos spawn = world.host.getLevel()->getLevelData().spawn;
    std::unique_ptr<CompoundTag> record =
        world.host.getLevel()->getLevelStorage()->loadPlayerData(SavedPlayerRecords::keyOf(kClientId));
    EXPECT_NE(record, nullptr) << "under the key of its unsigned id";
    if (record != nullptr) {
        const ListTag& inventory = record->getList("Inventory");
        for (int32_t i = 0; i < inventory.size(); ++i) {
            if (const auto* stack = dynamic_cast<const CompoundTag*>(inventory.get(i));
                stack != nullptr && stack->getByte("Count") > 0) {
                saved.items[stack->getShort("id")] += stack->getByte("Count");
            }
        }
        const ListTag& pos = record->getList("Pos");
        if (pos.size() == 3) {
            const float dx = pos.getFloat(0) - (static_cast<float>(spawn.x) + 0.5f);
            const float dz = pos.getFloat(2) - (static_cast<float>(spawn.z) + 0.5f);
            saved.fromTable = std::sqrt(dx * dx + dz * dz);
        }
    }
    EXPECT_TRUE(world.host.close().isOk());
    return saved;
}

// Bark, planks and slabs: a brown whose red leads its green and its green
// the blue.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r >= 60 && r <= 200 && r - g >= 12 && r - g <= 45 && g - b >= 15 && g - b <= 60;
}
// Grass's green.
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > 60 && g > r + 15 && g > b + 15;
}
// The share of wood in a box given in window units at 854 x 480.
double woodIn(const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(isWood, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}
// How far off a cell's middle a click is made: a stack that the click
// lifts is drawn about the pointer (from 21 units left of it to 17 right),
// and shows right of the icon in the cell (which ends 18 units right of its
// middle).
constexpr int32_t kOff = 16;
double pastIcon(const Picture& p, int32_t x, int32_t y) {
    return woodIn(p, x + kOff + 6, y + kOff - 10, x + kOff + 14, y + kOff + 14);
}
double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 40 / 100, p.height * 40 / 100, p.width * 60 / 100, p.height * 60 / 100);
}
bool anyScreen(const Picture& p) {
    return p.share(isPanel, 0, 0, p.width, p.height) > 0.1;
}
// The HUD's hot bar cell `cell` in the world.
double heldWood(const Picture& p, int32_t cell) {
    const int32_t x = 189 + 61 * cell;
    return woodIn(p, x - 15, 427, x + 15, 457);
}
// The start screen: the word on its Play button.
bool startScreen(const Picture& p) {
    return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100,
                   p.height * 45 / 100) > 0.03;
}

class RealMultiplayerRejoinTest : public JoinedWindowTest {
protected:
    RealMultiplayerRejoinTest() : JoinedWindowTest("real-multiplayer-rejoin") {}

    // Clicks at (x, y) until `done` holds, a slow frame having missed one.
    template <typename Done>
    void clickUntil(const std::string& name, int32_t x, int32_t y, Done done) {
        for (int32_t tries = 0; tries < 3; ++tries) {
            spacedClickAt(x, y);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
            while (std::chrono::steady_clock::now() < until) {
                game->pump();
                host->pump();
                const Picture p = screen->grab(screen->findWindow("Kubrin"));
                if (!p.empty() && done(p)) {
                    EXPECT_TRUE(p.writePng((pictures / (name + ".png")).string()));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        waitFor(name, done);
    }
};

} // namespace

TEST_F(RealMultiplayerRejoinTest, AJoinedPlayerCraftsAtATableSneaksOffLeavesAndComesBackAsItLeft) {
    makeScene(hostStorage.path);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    // Its saved player, the planks in the hot bar; looking down, the table
    // under its feet.
    waitFor("3-joined",
            [](const Picture& p) { return !anyScreen(p) && heldWood(p, 0) > 0.1 && heldWood(p, 2) > 0.1; });
    waitFor("3-table-in-view", [&](const Picture& p) {
        if (aimed(p, isWood) < 0.6) {
            screen->nudgeMouse(0, 3);
            return false;
        }
        return true;
    });
    ASSERT_FALSE(HasFailure());

    // The table's 3 x 3 grid: a plank from each of the hot bar's first
    // three cells into the grid's top row makes six slabs, taken into the
    // hot bar's first cell.
    screen->click(3);
    const auto hotBar = [](int32_t cell) { return 208 + 54 * cell; };
    const auto grid = [](int32_t cell) { return 280 + 54 * cell; };
    waitFor("4-crafting", [&](const Picture& p) {
        return anyScreen(p) && woodIn(p, 185, 415, 232, 462) > 0.1 && woodIn(p, 257, 57, 303, 103) < 0.01;
    });
    ASSERT_FALSE(HasFailure());
    for (int32_t cell = 0; cell < 3; ++cell) {
        const std::string n = std::to_string(cell);
        // Taken by a click off the cell's middle, the plank is drawn at the
        // pointer.
        clickUntil("5-plank-" + n + "-taken", hotBar(cell) + kOff, 438 + kOff,
                   [&](const Picture& p) { return pastIcon(p, hotBar(cell), 438) > 0.3; });
        clickUntil("5-plank-" + n + "-in-grid", grid(cell), 80, [&](const Picture& p) {
            return woodIn(p, grid(cell) - 23, 57, grid(cell) + 23, 103) > 0.1;
        });
        ASSERT_FALSE(HasFailure());
    }
    waitFor("6-slabs-offered", [&](const Picture& p) { return woodIn(p, 540, 103, 602, 167) > 0.05; });
    clickUntil("7-slabs-held", 570 + kOff, 135 + kOff,
               [&](const Picture& p) { return pastIcon(p, 570, 135) > 0.3; });
    // Put down, they sit in the cell's middle, none past it at the pointer.
    clickUntil("7-slabs-taken", hotBar(0) + kOff, 438 + kOff, [&](const Picture& p) {
        return woodIn(p, hotBar(0) - 23, 415, hotBar(0) + 23, 462) > 0.05 &&
               pastIcon(p, hotBar(0), 438) < 0.05 && woodIn(p, 257, 57, 303, 103) < 0.01;
    });
    screen->tap(XK_Escape);
    waitFor("8-closed", [](const Picture& p) { return !anyScreen(p); });
    ASSERT_FALSE(HasFailure());

    // Sneaking forward off the table: the grass comes into the view where
    // the table was.
    screen->key(XK_Shift_L, true);
    screen->key(XK_w, true);
    waitFor("9-sneaked-off", [](const Picture& p) { return aimed(p, isGrass) > 0.8; });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screen->key(XK_w, false);
    screen->key(XK_Shift_L, false);
    ASSERT_FALSE(HasFailure());

    // Out through the pause screen's Save and Quit, and in again: where it
    // sneaked to (grass ahead, no table), the slabs in its hand.
    screen->tap(XK_Escape);
    waitFor("10-paused", [](const Picture& p) { return p.share(isPanel, 490, 150, 800, 420) > 0.5; });
    spacedClickAt(210, 375);
    waitFor("10-start-again", startScreen);
    ASSERT_FALSE(HasFailure());
    joinFromStartScreen("11");
    waitFor("12-back", [](const Picture& p) { return !anyScreen(p) && heldWood(p, 0) > 0.05; });
    // Looking down, grass from the top of the view to the crosshair: it
    // stands off the table (a player made anew would stand at the spawn, on
    // the table).
    waitFor("13-looking-down", [&](const Picture& p) {
        if (p.share(isGrass, 0, 0, p.width, p.height / 5) < 0.95) {
            screen->nudgeMouse(0, 6);
            return false;
        }
        return aimed(p, isGrass) > 0.8 && aimed(p, isWood) < 0.05;
    });
    ASSERT_FALSE(HasFailure());

    // The window leaves first, then the host saves as it quits: the six
    // slabs and no plank, off the table.
    quit(*game);
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    EXPECT_NE(host->out.find("Saved \"World\""), std::string::npos) << host->out;
    const Saved saved = readSaved(hostStorage.path);
    EXPECT_EQ(saved.items, (std::map<int32_t, int32_t>{{kWoodSlab, 6}}));
    EXPECT_GT(saved.fromTable, 0.8f) << "the sneak was taken";
}
