// The real kubrin's screens over a survival world, driven as a player
// drives them: the stack carried in the inventory drawn at the pointer, a
// chest's cell clicked 0.1 s after its screen shows, a stonecutter placed
// without its screen opening (and one Escape closing that screen), the
// first mouse movement after entering the world and after the inventory
// closes turning the view, and the hot bar's counts at its cells' bottom
// right.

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

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// Shares of a rectangle given in the units of the 854 x 480 window.
template <typename Test>
double in(const Picture& p, Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}

// Wood: the chest's planks, the logs' bark, the planks' icon.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r > g + 8 && g > b + 8;
}
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > r + 15 && g > b + 30;
}
// The stonecutter's grey stone.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && r < 220 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
// The light grey of a stack's count.
bool isCount(uint8_t r, uint8_t g, uint8_t b) {
    return r > 185 && r < 225 && std::abs(r - g) < 8 && std::abs(r - b) < 8;
}

// No screen: the health row shows, no panel across the top.
bool inWorld(const Picture& p) {
    return in(p, isPanel, 0, 0, 854, 30) < 0.3 && in(p, isHeart, 150, 360, 427, 400) > 0.002;
}
bool panelShown(const Picture& p) {
    return p.share(isPanel, 0, 0, p.width, p.height) > 0.3;
}

// The middle of the wood seen in the view's upper half, in window units
// across (-1 when there is none): the chest ahead.
double woodMiddle(const Picture& p) {
    double sum = 0.0;
    int64_t count = 0;
    for (int32_t y = p.height / 6; y < p.height / 2; y += 2) {
        for (int32_t x = 0; x < p.width; x += 2) {
            const uint8_t* c = p.at(x, y);
            if (isWood(c[0], c[1], c[2])) {
                sum += x;
                ++count;
            }
        }
    }
    return count < 200 ? -1.0 : sum / static_cast<double>(count) * 854.0 / p.width;
}

constexpr int32_t kPlanks = 8;
constexpr int32_t kTorches = 16;
constexpr int32_t kLogs = 4;

// A flat survival world at noon. The player looks along the ground at a
// chest two tiles ahead at eye level, standing on a stone floor; her hot
// bar holds planks, a stonecutter and torches; the chest logs in its first
// cell and torches in its fifth.
void makeScene(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Yard"});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    region.setTile(spawn.x, ground + 1, spawn.z + 2, Tile::chest->id, 2);
    auto* chest = dynamic_cast<ChestTileEntity*>(region.getTileEntity(spawn.x, ground + 1, spawn.z + 2));
    ASSERT_NE(chest, nullptr);
    ItemInstance logs(*Tile::log, kLogs);
    chest->setItem(0, &logs);
    ItemInstance chestTorches(*Tile::torch, kTorches);
    chest->setItem(4, &chestTorches);
    const std::pair<const ItemInstance, int32_t> hotBar[] = {
        {ItemInstance(*Tile::planks, kPlanks), 0},
        {ItemInstance(*Tile::stonecutter, 1), 1},
        {ItemInstance(*Tile::torch, kTorches), 2},
    };
    for (const auto& [stack, slot] : hotBar) {
        ItemInstance copy = stack;
        player.inventory.setItem(Inventory::kLinkCount + slot, &copy);
        player.inventory.linkSlot(slot, Inventory::kLinkCount + slot);
    }
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

class RealScreenInputTest : public RealWindowTest {
protected:
    RealScreenInputTest() : RealWindowTest("real-screen-input") {}

    // As a player clicks: the pointer there, the button held 0.15 s. Presses
    // stay further apart than a double press (250 ms), which on the cell a
    // stack was taken from gathers more of it instead of putting it down.
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
        lastPress = std::chrono::steady_clock::now();
        hold(1, 150);
    }
    // A button held that long where the pointer is. While the game holds
    // the mouse the pointer is not moved: that would turn the view.
    void hold(unsigned int button, int32_t ms) {
        screen->button(button, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        screen->button(button, false);
    }

    // Pictures over a second, each still accepted by `good`.
    template <typename Good>
    void holds(KubrinProcess& game, const std::string& name, Good good) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < until) {
            game.pump();
            const Picture p = screen->grab(screen->findWindow("Kubrin"));
            if (!good(p)) {
                p.writePng((pictures / (name + "-broken.png")).string());
                ADD_FAILURE() << name << ": a picture broke it";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::chrono::steady_clock::time_point lastPress;
};

} // namespace

TEST_F(RealScreenInputTest, ScreensTakeTheirInputAtOnce) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    // The chest ahead, the counts of the planks and the torches at their
    // cells' bottom right, none at the top left.
    const auto cell = [](const Picture& p, int32_t i, int32_t dx, int32_t dy) {
        const int32_t x = 162 + 60 * i + dx;
        return in(p, isCount, x, 423 + dy, x + 24, 447 + dy);
    };
    const Picture entered = waitForPicture(game, "1-world", [&](const Picture& p) {
        return inWorld(p) && std::abs(woodMiddle(p) - 427.0) < 60.0 && in(p, isGrass, 0, 280, 854, 360) > 0.5;
    });
    for (const int32_t i : {0, 2}) {
        EXPECT_GT(cell(entered, i, 24, 26), 0.04) << "cell " << i;
        EXPECT_EQ(cell(entered, i, 0, 0), 0.0) << "cell " << i;
    }
    EXPECT_EQ(cell(entered, 1, 24, 26), 0.0) << "one stonecutter: no count";

    // The first movement of the mouse in the world turns the view: the
    // chest moves left.
    const double ahead = woodMiddle(entered);
    screen->nudgeMouse(100, 0);
    waitForPicture(game, "2-turned",
                   [&](const Picture& p) { return inWorld(p) && woodMiddle(p) < ahead - 50.0; });
    screen->nudgeMouse(-100, 0);
    waitForPicture(game, "3-back",
                   [&](const Picture& p) { return inWorld(p) && std::abs(woodMiddle(p) - ahead) < 10.0; });

    // The inventory: the planks taken from the hot bar's first cell are
    // drawn at the pointer, with their count; nothing at the window's top
    // left.
    screen->tap(XK_e);
    waitForPicture(game, "4-inventory", panelShown);
    press(210, 438);
    moveTo(500, 320);
    waitForPicture(game, "5-carried", [](const Picture& p) {
        return panelShown(p) && in(p, isWood, 476, 296, 524, 344) > 0.3 &&
               in(p, isWood, 185, 413, 235, 463) < 0.05 && in(p, isCount, 0, 0, 80, 40) == 0.0;
    });
    // Put back by a press off the cell's middle: the planks sit in the
    // middle, none are left about the pointer, past the cell's icon.
    press(226, 454);
    waitForPicture(game, "6-put-back", [](const Picture& p) {
        return panelShown(p) && in(p, isWood, 476, 296, 524, 344) < 0.05 &&
               in(p, isWood, 185, 413, 235, 463) > 0.2 && in(p, isWood, 232, 444, 240, 468) < 0.05;
    });

    // Closed, the first movement turns the view again.
    screen->tap(XK_e);
    screen->nudgeMouse(100, 0);
    waitForPicture(game, "7-turned",
                   [&](const Picture& p) { return inWorld(p) && woodMiddle(p) < ahead - 50.0; });
    screen->nudgeMouse(-100, 0);
    waitForPicture(game, "8-back",
                   [&](const Picture& p) { return inWorld(p) && std::abs(woodMiddle(p) - ahead) < 10.0; });

    // The chest, opened with the pointer on its way to the logs: they are
    // clicked 0.1 s after the screen shows, and one moves over.
    screen->click(3);
    moveTo(517, 127);
    const auto chestShown = [](const Picture& p) {
        return panelShown(p) && in(p, isWood, 488, 96, 548, 156) > 0.1;
    };
    waitForPicture(game, "9-chest", chestShown);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    hold(1, 150);
    waitForPicture(game, "10-log-moved",
                   [&](const Picture& p) { return chestShown(p) && in(p, isWood, 294, 96, 354, 156) > 0.1; });
    screen->tap(XK_Escape);
    waitForPicture(game, "11-closed", inWorld);

    // The stonecutter, chosen and placed on the ground before the chest by
    // a press held a while: no screen opens, then or later.
    screen->tap(XK_2);
    waitForPicture(game, "12-ground", [&](const Picture& p) {
        if (in(p, isGrass, 377, 190, 477, 290) > 0.9) {
            return true;
        }
        screen->nudgeMouse(0, 8);
        return false;
    });
    hold(3, 450);
    const auto placed = [](const Picture& p) {
        return inWorld(p) && in(p, isStone, 380, 60, 580, 240) > 0.3;
    };
    waitForPicture(game, "13-placed", placed);
    holds(game, "14-no-screen", placed);

    // Opened on purpose, its screen closes with one Escape.
    hold(3, 150);
    waitForPicture(game, "15-stonecutter", panelShown);
    screen->tap(XK_Escape);
    waitForPicture(game, "16-closed", placed);
    holds(game, "17-still-closed", placed);
    quit(game);

    // The save: one log taken from the chest and nothing else, the planks
    // back where they were, the stonecutter set down.
    DBStorage saved("Yard", worldsFolder() + "/Yard");
    std::unique_ptr<CompoundTag> player;
    ASSERT_TRUE(saved.loadPlayerData("", player).isOk());
    ASSERT_NE(player, nullptr);
    std::map<int16_t, int32_t> counts;
    const ListTag& inventory = player->getList("Inventory");
    for (int32_t i = 0; i < inventory.size(); ++i) {
        if (const auto* stack = dynamic_cast<const CompoundTag*>(inventory.get(i)); stack != nullptr) {
            counts[stack->getShort("id")] += stack->getByte("Count");
        }
    }
    EXPECT_EQ(counts[Tile::log->id], 1);
    EXPECT_EQ(counts[Tile::planks->id], kPlanks);
    EXPECT_EQ(counts[Tile::torch->id], kTorches);
    EXPECT_EQ(counts[Tile::stonecutter->id], 0);
}

// Twenty times over: the inventory opened, the planks taken from the hot
// bar's first cell and put back, the inventory closed by E or by Escape and
// the mouse moved at once or up to a tenth of a second after: each first
// movement turns the view, and the one back returns it.
TEST_F(RealScreenInputTest, TheFirstLookAfterTheInventoryTurnsTheViewEveryTime) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const Picture entered = waitForPicture(game, "1-world", [&](const Picture& p) {
        return inWorld(p) && std::abs(woodMiddle(p) - 427.0) < 60.0;
    });
    const double ahead = woodMiddle(entered);
    for (int32_t i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        screen->tap(XK_e);
        waitForPicture(game, n + "-inventory", panelShown);
        press(210, 438);
        moveTo(500, 320);
        waitForPicture(game, n + "-carried", [](const Picture& p) {
            return panelShown(p) && in(p, isWood, 476, 296, 524, 344) > 0.3;
        });
        // Put down (on the release) when none are left about the pointer,
        // past the cell's icon.
        press(226, 454);
        waitForPicture(game, n + "-put-back", [](const Picture& p) {
            return panelShown(p) && in(p, isWood, 476, 296, 524, 344) < 0.05 &&
                   in(p, isWood, 185, 413, 235, 463) > 0.2 && in(p, isWood, 232, 444, 240, 468) < 0.05;
        });
        screen->tap(i % 2 == 0 ? XK_e : XK_Escape);
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * (i / 2)));
        screen->nudgeMouse(100, 0);
        waitForPicture(game, n + "-turned",
                       [&](const Picture& p) { return inWorld(p) && woodMiddle(p) < ahead - 50.0; });
        screen->nudgeMouse(-100, 0);
        waitForPicture(game, n + "-back", [&](const Picture& p) {
            return inWorld(p) && std::abs(woodMiddle(p) - ahead) < 10.0;
        });
    }
    quit(game);
}
