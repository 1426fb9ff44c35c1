// The item panes of the real kubrin's container screens: the chest draws its
// stacks' counts at the cells' bottom right.

#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// Shares of a rectangle given in the units of the 854 x 480 window.
template <typename Test>
double in(const Picture& p, Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}

bool panelShown(const Picture& p) {
    return p.share(isPanel, 0, 0, p.width, p.height) > 0.3;
}
// The light grey of a stack's count.
bool isCount(uint8_t r, uint8_t g, uint8_t b) {
    return r > 185 && r < 225 && std::abs(r - g) < 8 && std::abs(r - b) < 8;
}
bool inWorld(const Picture& p) {
    return in(p, isPanel, 0, 0, 854, 30) < 0.3 && in(p, isHeart, 150, 360, 427, 400) > 0.002;
}

enum class Scene {
    Chest
};

// A flat survival world at noon: the player looks along the ground at the
// scene's container two tiles ahead at eye level; her inventory holds what
// goes into it, from its first slot after the hot bar's links on.
void makeScene(const std::string& storageRoot, Scene scene) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Shed"});
    ASSERT_EQ(world.open(), "");
    // The tables are filled once the world is open.
    const Tile* tile = Tile::chest;
    std::vector<ItemInstance> stacks;
    switch (scene) {
    case Scene::Chest: stacks = {ItemInstance(*Tile::log, 12), ItemInstance(*Item::coal, 8)}; break;
    }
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
    region.setTile(spawn.x, ground + 1, spawn.z + 2, tile->id, 2);
    for (size_t i = 0; i < stacks.size(); ++i) {
        ItemInstance copy = stacks[i];
        player.inventory.setItem(Inventory::kLinkCount + static_cast<int32_t>(i), &copy);
    }
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

class RealContainerPanesTest : public RealWindowTest {
protected:
    RealContainerPanesTest() : RealWindowTest("real-container-panes") {}

    // As a player clicks: the pointer there, the button held 0.1 s, presses
    // further apart than a double press.
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
        lastPress = std::chrono::steady_clock::now();
        screen->button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen->button(1, false);
    }

    // Into the world of the scene and the screen of the tile ahead, opened
    // by a click that counts as the last press.
    void openAhead(KubrinProcess& game) {
        waitForPicture(game, "1-world", inWorld);
        screen->click(3);
        lastPress = std::chrono::steady_clock::now();
        waitForPicture(game, "2-screen", panelShown);
    }

    std::chrono::steady_clock::time_point lastPress;
};

} // namespace

// The counts of the logs and the coal in the chest screen's inventory pane
// lie in their cells' bottom right quarter, none in the top left.
TEST_F(RealContainerPanesTest, TheChestDrawsCountsAtTheCellsBottomRight) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, Scene::Chest));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    openAhead(game);
    // At 854 x 480 the inventory pane's cells are 26 units (78 pixels) from
    // (19, 30) in units.
    const auto quarter = [](const Picture& p, int32_t cell, bool bottomRight) {
        const int32_t x = 3 * (19 + 26 * cell) + (bottomRight ? 39 : 0);
        const int32_t y = 3 * 30 + (bottomRight ? 39 : 0);
        return in(p, isCount, x, y, x + 39, y + 39);
    };
    const Picture chest = waitForPicture(game, "3-chest", [&](const Picture& p) {
        return panelShown(p) && quarter(p, 0, true) > 0.02 && quarter(p, 1, true) > 0.01;
    });
    for (const int32_t cell : {0, 1, 2}) {
        EXPECT_EQ(quarter(chest, cell, false), 0.0) << "cell " << cell;
    }
    EXPECT_EQ(quarter(chest, 2, true), 0.0) << "an empty cell";
    screen->tap(XK_Escape);
    waitForPicture(game, "4-closed", inWorld);
    quit(game);
}
