// The real kubrin's containers in its window: a player walled in by chests
// at eye level and furnaces at the feet, over a crafting table, opens each
// by real clicks, moves a stack out of a chest, watches a furnace burn and
// scrolls the hot bar; what the screens did is read back from the save.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

class RealContainersTest : public RealWindowTest {
protected:
    RealContainersTest() : RealWindowTest("real-containers") {}

    // A quick click, kept further from the one before than a double press
    // (a second press within 250 ms); then pictures until `done` accepts
    // one, so that the next click never reaches the frame of this one.
    template <typename Done>
    void clickUntil(KubrinProcess& game, const std::string& name, int32_t x, int32_t y, Done done) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(400));
        screen->click(1);
        lastClick = std::chrono::steady_clock::now();
        waitForPicture(game, name, done);
    }

    // Brings the view level on the chest ahead and opens it: the chest's
    // pane on the right, its first cell holding the logs. A level look has
    // the chest fill the middle and the top of the view; a view that starts
    // tilted (the pointer reached the middle only after the world held it)
    // is brought level in small steps: up from the stone of the furnaces
    // below, down from the sky above.
    void openTheChestAhead(KubrinProcess& game);

    std::chrono::steady_clock::time_point lastClick;
};

constexpr int32_t kLogs = 8;
constexpr int32_t kOre = 4;

// A flat survival world at noon. Around the spawn column: a chest on each
// side at eye level holding logs, a furnace on each side at the feet with
// iron ore and coal, and a crafting table under the feet.
void makeScene(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Den"});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    region.setTile(spawn.x, ground - 1, spawn.z, Tile::workbench->id, 3);
    for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int32_t x = spawn.x + dx;
        const int32_t z = spawn.z + dz;
        region.setTile(x, ground + 1, z, Tile::chest->id, 3);
        auto* chest = dynamic_cast<ChestTileEntity*>(region.getTileEntity(x, ground + 1, z));
        ASSERT_NE(chest, nullptr);
        ItemInstance logs(*Tile::log, kLogs);
        chest->setItem(0, &logs);
        region.setTile(x, ground, z, Tile::furnace->id, 3);
        auto* furnace = dynamic_cast<FurnaceTileEntity*>(region.getTileEntity(x, ground, z));
        ASSERT_NE(furnace, nullptr);
        ItemInstance ore(*Tile::ironOre, kOre);
        ItemInstance coal(*Item::coal, 4);
        furnace->setItem(FurnaceTileEntity::kInput, &ore);
        furnace->setItem(FurnaceTileEntity::kFuel, &coal);
    }
    host.tickNow(2);
    // Noon is set last: the wait for the chunks ticks the level as fast as
    // it can, and on a slow machine that runs on into the night.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// Wood: the chest's and the crafting table's planks, the logs' bark.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r > g + 8 && g > b + 8;
}
// Stone: the furnace's face, a neutral grey, dim in the shaft.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 25 && r < 210 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}

double middle(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 2 / 5, p.height * 2 / 5, p.width * 3 / 5, p.height * 3 / 5);
}

// Under the crosshair: a box of 10 % of the view around its middle.
double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 45 / 100, p.height * 45 / 100, p.width * 55 / 100, p.height * 55 / 100);
}

// The wood in a cell of the chest screen from its corner (x, y), in the
// pixels of an 854 x 480 window.
double inFirstCell(const Picture& p, int32_t x, int32_t y) {
    return p.share(isWood, x * p.width / 854, y * p.height / 480, (x + 60) * p.width / 854,
                   (y + 60) * p.height / 480);
}

void RealContainersTest::openTheChestAhead(KubrinProcess& game) {
    moveTo(427, 240);
    waitForPicture(game, "1-world", [&](const Picture& p) {
        if (middle(p, isWood) > 0.3 && p.share(isWood, 0, 0, p.width, p.height / 5) > 0.3) {
            return true;
        }
        if (p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width / 2, p.height) > 0.002) {
            screen->nudgeMouse(0, p.share(isSky, 0, 0, p.width, p.height / 5) > 0.1 ? 3 : -3);
        }
        return false;
    });
    screen->click(3);
    waitForPicture(game, "2-chest", [&](const Picture& p) {
        return p.share(isPanel, 0, 0, p.width, p.height) > 0.3 && inFirstCell(p, 488, 96) > 0.1 &&
               inFirstCell(p, 60, 96) < 0.01;
    });
}

} // namespace

TEST_F(RealContainersTest, ChestsFurnacesAndTheCraftingTableOpenAndWork) {
    makeScene(storage.path);
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    openTheChestAhead(game);
    clickAt(517, 127); // the logs: a quick tap moves one
    waitForPicture(game, "3-moved", [&](const Picture& p) { return inFirstCell(p, 60, 96) > 0.1; });
    screen->tap(XK_Escape);
    // Back in the world, the log in the first cell of the hot bar, which is
    // chosen; the wheel chooses the next.
    const auto hotBarCell = [](const Picture& p, int32_t cell, bool (*test)(uint8_t, uint8_t, uint8_t)) {
        const int32_t x = (157 + 60 * cell) * p.width / 854;
        return p.share(test, x, 415 * p.height / 480, x + 64 * p.width / 854, p.height);
    };
    waitForPicture(game, "4-closed", [&](const Picture& p) {
        return p.share(isPanel, 0, 0, p.width, p.height) < 0.1 && hotBarCell(p, 0, isWood) > 0.05;
    });
    const double chosenFrame = hotBarCell(screen->grab(screen->findWindow("Kubrin")), 0, isWhite);
    screen->click(5);
    waitForPicture(game, "5-wheel", [&](const Picture& p) {
        return hotBarCell(p, 1, isWhite) > chosenFrame * 0.5 && hotBarCell(p, 0, isWhite) < chosenFrame * 0.5;
    });

    // Down to the furnace at the feet: it burns the ore, so its gauges move.
    waitForPicture(game, "6-furnace-in-view", [&](const Picture& p) {
        if (aimed(p, isStone) < 0.9) {
            screen->nudgeMouse(0, 3);
            return false;
        }
        return true;
    });
    screen->click(3);
    const auto anyScreen = [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height) > 0.3; };
    // The furnace screen: the fire burns between the input and the fuel, and
    // the arrow towards the result fills as the ore cooks.
    const auto region = [](const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                           bool (*test)(uint8_t, uint8_t, uint8_t)) {
        return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854,
                       y1 * p.height / 480);
    };
    const Picture first = waitForPicture(game, "7-furnace", [&](const Picture& p) {
        return anyScreen(p) && region(p, 460, 270, 520, 320, isFire) > 0.05;
    });
    const auto arrowFilled = [&](const Picture& p) { return region(p, 560, 275, 640, 310, isWhite); };
    waitForPicture(game, "8-furnace-later", [&](const Picture& p) {
        return anyScreen(p) && std::abs(arrowFilled(p) - arrowFilled(first)) > 0.05;
    });
    screen->tap(XK_Escape);

    // Straight down to the crafting table.
    waitForPicture(game, "9-table-in-view", [&](const Picture& p) {
        if (p.share(isPanel, 0, 0, p.width, p.height) > 0.1) {
            return false;
        }
        if (aimed(p, isWood) < 0.6) {
            screen->nudgeMouse(0, 3);
            return false;
        }
        return true;
    });
    screen->click(3);
    // The 3 x 3 grid: the log from the hot bar row into its first cell
    // makes four planks, taken from the result to the first inventory row.
    const auto woodIn = [](const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        return p.share(isWood, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854,
                       y1 * p.height / 480);
    };
    waitForPicture(game, "10-crafting", [&](const Picture& p) {
        return anyScreen(p) && woodIn(p, 185, 415, 232, 462) > 0.1 && woodIn(p, 257, 57, 303, 103) < 0.01;
    });
    // Clicked off its cell's middle, the log is taken and drawn about the
    // pointer (from 21 pixels left of it to 17 right), its right part past
    // the cell's icon (which ends 18 pixels right of the middle); then it
    // goes into the grid.
    constexpr int32_t kOff = 16;
    const auto pastIcon = [&](const Picture& p, int32_t x, int32_t y) {
        return woodIn(p, x + kOff + 6, y + kOff - 10, x + kOff + 14, y + kOff + 14);
    };
    clickUntil(game, "11-log-taken", 208 + kOff, 438 + kOff,
               [&](const Picture& p) { return pastIcon(p, 208, 438) > 0.3; });
    clickUntil(game, "11-log-in-grid", 280, 80, [&](const Picture& p) {
        return woodIn(p, 257, 57, 303, 103) > 0.1 && woodIn(p, 540, 103, 602, 167) > 0.1 &&
               woodIn(p, 185, 415, 232, 462) < 0.01;
    });
    // The planks, lifted from the result, go with the pointer; put down,
    // they sit in their cell's middle, none past it at the pointer.
    clickUntil(game, "12-planks-held", 570 + kOff, 135 + kOff,
               [&](const Picture& p) { return pastIcon(p, 570, 135) > 0.3; });
    clickUntil(game, "12-planks-taken", 210 + kOff, 265 + kOff, [&](const Picture& p) {
        return woodIn(p, 187, 243, 233, 289) > 0.1 && pastIcon(p, 210, 265) < 0.05 &&
               woodIn(p, 257, 57, 303, 103) < 0.01 && woodIn(p, 540, 103, 602, 167) < 0.01;
    });
    screen->tap(XK_Escape);
    waitForPicture(game, "13-closed",
                   [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height) < 0.1; });
    quit(game);

    // The save: the log became four planks in the player's inventory.
    DBStorage saved("Den", worldsFolder() + "/Den");
    std::unique_ptr<CompoundTag> player;
    ASSERT_TRUE(saved.loadPlayerData("", player).isOk());
    ASSERT_NE(player, nullptr);
    int32_t logs = 0;
    int32_t planks = 0;
    const ListTag& inventory = player->getList("Inventory");
    for (int32_t i = 0; i < inventory.size(); ++i) {
        if (const auto* stack = dynamic_cast<const CompoundTag*>(inventory.get(i)); stack != nullptr) {
            const int16_t id = stack->getShort("id");
            if (id == Tile::log->id) {
                logs += stack->getByte("Count");
            } else if (id == Tile::planks->id) {
                planks += stack->getByte("Count");
            }
        }
    }
    EXPECT_EQ(logs, 0);
    EXPECT_EQ(planks, 4);
}

// A click on a chest's cell from which the pointer moves on at once, before
// the screen's next look at the pointer, is taken in that cell.
TEST_F(RealContainersTest, AChestCellClickedAsThePointerLeavesIsTaken) {
    makeScene(storage.path);
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    openTheChestAhead(game);
    // The click on the logs and the move off the chest's cells, sent
    // together.
    moveTo(517, 127);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    screen->click(1);
    moveTo(427, 20);
    waitForPicture(game, "3-moved", [&](const Picture& p) { return inFirstCell(p, 60, 96) > 0.1; });
    screen->tap(XK_Escape);
    waitForPicture(game, "4-closed",
                   [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height) < 0.1; });
    quit(game);
}
