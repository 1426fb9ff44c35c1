// The sign editor of the real kubrin window at midnight: a sign placed on
// the ground with the right button opens the editor, whose board and typed
// text are drawn in their own colours, not in the night's dark. Return and
// the keypad's Enter move on to the next line, a line of fifteen wide
// letters stays on the board, and the four lines are what the saved world
// holds.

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
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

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

// The sign in the world at night: its board a dim red brown, its letters
// black, the ground around a dim grey green.
bool isNightBoard(uint8_t r, uint8_t g, uint8_t b) {
    return r > 16 && r > g + 6 && r > b + 6;
}
bool isSignInk(uint8_t r, uint8_t g, uint8_t b) {
    return r < 3 && g < 3 && b < 3;
}
// The leftmost and rightmost column of the view's upper middle (where the
// sign stands, above the crosshair) holding a pixel that `test` accepts.
std::pair<int32_t, int32_t> extent(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    int32_t left = p.width;
    int32_t right = -1;
    for (int32_t y = p.height / 6; y < p.height * 9 / 20; ++y) {
        for (int32_t x = p.width * 3 / 10; x < p.width * 7 / 10; ++x) {
            const uint8_t* c = p.at(x, y);
            if (test(c[0], c[1], c[2])) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// Line i's band across the board (its text drawn 0.6364 of the board's
// units high, 10 of them apart, from 2 below the top).
double onLine(const Picture& p, int32_t line, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    const double unit = p.height * 0.0140625;
    const int32_t high = p.height * 9 / 20;
    const int32_t top = p.height / 4 + static_cast<int32_t>(unit * (2.0 + 0.6363636 * (1 + 10 * line)));
    return p.share(test, p.width / 2 - high, top, p.width / 2 + high, top + static_cast<int32_t>(unit * 5.0));
}

// Black beside the board, left and right of it along its four lines.
double besideBoard(const Picture& p) {
    const int32_t high = p.height * 9 / 20;
    const int32_t top = p.height / 4;
    const auto black = [](uint8_t r, uint8_t g, uint8_t b) { return r < 8 && g < 8 && b < 8; };
    return p.share(black, p.width / 2 - high - 60, top, p.width / 2 - high - 2, top + high / 2) +
           p.share(black, p.width / 2 + high + 2, top, p.width / 2 + high + 60, top + high / 2);
}

// The four lines of the one sign near the spawn of the saved world.
std::array<std::string, 4> savedSign(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {"Night", 1});
    EXPECT_EQ(world.open(), "");
    ServerLevel& level = *world.host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 9));
    reader.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(spawn.x, 4, spawn.z, 8); },
        [&] { world.host.tickNow(1); });
    std::array<std::string, 4> lines;
    for (int32_t x = spawn.x - 4; x <= spawn.x + 4; ++x) {
        for (int32_t z = spawn.z - 4; z <= spawn.z + 4; ++z) {
            for (int32_t y = 1; y < 16; ++y) {
                if (const auto* sign =
                        TileEntity::as<SignTileEntity>(reader.region->getTileEntity(x, y, z))) {
                    lines = sign->lines;
                }
            }
        }
    }
    EXPECT_TRUE(world.host.close().isOk());
    return lines;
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
    const Picture typed = waitForPicture(game, "3-typed", [&](const Picture& p) {
        return onBoard(p, isWood) > 0.5 && onBoard(p, isInk) > onBoard(open, isInk) * 2 + 0.002;
    });

    // Return moves on to the second line: fifteen of the widest letters
    // stay on the board.
    screen->tap(XK_Return);
    screen->type("WWWWWWWWWWWWWWW");
    waitForPicture(game, "4-second-line", [&](const Picture& p) {
        return onLine(p, 1, isInk) > onLine(typed, 1, isInk) + 0.05 && besideBoard(p) <= besideBoard(typed);
    });
    // The keypad's Enter moves on too, and Return again to the fourth.
    screen->tap(XK_KP_Enter);
    screen->type("mid");
    screen->tap(XK_Return);
    screen->type("Four");
    const Picture written = waitForPicture(game, "5-four-lines", [&](const Picture& p) {
        return onLine(p, 2, isInk) > 0.02 && onLine(p, 3, isInk) > 0.02;
    });
    EXPECT_LE(besideBoard(written), besideBoard(typed));
    // Placed, the sign in the world keeps the lines on its board too.
    screen->tap(XK_Escape);
    waitForPicture(game, "6-placed", [](const Picture& p) {
        const auto [inkLeft, inkRight] = extent(p, isSignInk);
        const auto [boardLeft, boardRight] = extent(p, isNightBoard);
        return p.share(isRedFace, p.width - 60, 0, p.width, 60) < 0.1 && inkRight > inkLeft + p.width / 10 &&
               inkLeft > boardLeft && inkRight < boardRight;
    });
    quit(game);

    // The lines as the editor sent them, read back from the saved world.
    const std::array<std::string, 4> lines = savedSign(storage.path);
    EXPECT_EQ(lines, (std::array<std::string, 4>{"Night", "WWWWWWWWWWWWWWW", "mid", "Four"}));
}
