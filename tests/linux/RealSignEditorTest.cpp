// The sign editor of the real kubrin window at midnight: a sign placed on
// the ground with the right button opens the editor, whose board and typed
// text are drawn in their own colours, not in the night's dark.

#include "linux/HeadlessHost.h"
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

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// A flat creative world at midnight; "Ada" stands at the spawn with a sign
// in her hand.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {"Night", 1});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 8); },
        [&] { host.tickNow(1); });
    const int32_t ground = player.region->getHeightmap(spawn.x, spawn.z);
    player.setPos(Vec3(spawn.x + 0.5f, ground + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    ItemInstance sign(*Item::sign, 1);
    player.inventory.setItem(Inventory::kLinkCount, &sign);
    player.inventory.linkSlot(0, Inventory::kLinkCount);
    host.tickNow(2);
    level.getLevelData().time = 18000; // midnight
    ASSERT_TRUE(host.close().isOk());
}

// The board's wood: a light brown.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 110 && r > b + 30 && g > b;
}
bool isInk(uint8_t r, uint8_t g, uint8_t b) {
    return r < 30 && g < 30 && b < 30;
}
// The board as the editor draws it at the window's size: 64 by 32 of its
// units, a quarter of the height down, 0.9 of half the height high.
double onBoard(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    const int32_t high = p.height * 9 / 20;
    const int32_t top = p.height / 4;
    return p.share(test, p.width / 2 - high * 8 / 10, top + high / 10, p.width / 2 + high * 8 / 10,
                   top + high * 9 / 10);
}

class RealSignEditorTest : public RealWindowTest {
protected:
    RealSignEditorTest() : RealWindowTest("real-sign-editor") {}
};

} // namespace

TEST_F(RealSignEditorTest, TheBoardBeingWrittenOnIsLitByItselfAtNight) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    screen->moveMouse(640, 400);
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    // The night's sky: dark, with the hot bar drawn over it.
    waitForPicture(game, "1-night", [](const Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height / 5) < 0.05 && p.countColours() > 50;
    });
    // The view lowered onto the ground a tile or two ahead.
    for (int32_t i = 0; i < 60; ++i) {
        screen->nudgeMouse(0, 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    screen->click(3);
    const Picture open =
        waitForPicture(game, "2-editor", [](const Picture& p) { return onBoard(p, isWood) > 0.5; });
    // The typed line in black on the board, more of it than the markers
    // around the empty line.
    screen->type("Night");
    waitForPicture(game, "3-typed", [&](const Picture& p) {
        return onBoard(p, isWood) > 0.5 && onBoard(p, isInk) > onBoard(open, isInk) * 2 + 0.002;
    });
    quit(game);
}
