// The real kubrin in its window, as a player meets it: its own start-up,
// factory and data, under an X server of the test's own, looked at through
// pictures of the screen.

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/entity/animal/Pig.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;

class RealGameTest : public RealWindowTest {
protected:
    RealGameTest() : RealWindowTest("real-game") {}
};

bool isPink(uint8_t r, uint8_t g, uint8_t b) {
    return r > 150 && g > 80 && g < r - 30 && b > 80 && b < r - 20;
}
// A selected button of a group.
bool isSelected(uint8_t r, uint8_t, uint8_t b) {
    return r > 90 && b > 140 && b > r + 30;
}
// Stone: a neutral grey.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 70 && r < 210 && std::abs(r - g) < 14 && std::abs(g - b) < 14;
}

// The middle of the view, where the crosshair points: no HUD there.
double stoneInView(const XScreen::Picture& p) {
    return p.share(isStone, p.width * 3 / 10, p.height * 3 / 10, p.width * 7 / 10, p.height * 7 / 10);
}

// The view above the hot bar: a tile walked away from while looking down
// shrinks there as it rises out of the middle.
double stoneAboveHotBar(const XScreen::Picture& p) {
    return p.share(isStone, 0, 0, p.width, p.height * 4 / 5);
}

// A flat survival world at noon with a pig in a glass pen on each side of
// the spawn, four tiles out, so that one stands in front of a player who
// looks along an axis.
void makeScene(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Scene"});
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
    for (const auto& [dx, dz] : {std::pair{4, 0}, {-4, 0}, {0, 4}, {0, -4}}) {
        const int32_t cx = spawn.x + dx;
        const int32_t cz = spawn.z + dz;
        for (int32_t x = -1; x <= 1; ++x) {
            for (int32_t z = -1; z <= 1; ++z) {
                if (x != 0 || z != 0) {
                    region.setTile(cx + x, ground, cz + z, Tile::glass->id, 3);
                }
            }
        }
        auto pig = std::make_unique<Pig>(region);
        pig->moveTo(cx + 0.5f, static_cast<float>(ground), cz + 0.5f, 0.0f, 0.0f);
        ASSERT_TRUE(level.addEntity(std::move(pig)));
    }
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

} // namespace

TEST_F(RealGameTest, TheStartScreenIsDrawnWithItsButtonsAndTheirText) {
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const XScreen::Picture shown = waitForPicture(
        game, "start-screen", [](const XScreen::Picture& p) { return p.countColours() > 500; });
    ASSERT_FALSE(shown.empty());
    // The buttons' band: grey faces with light letters on them.
    const int32_t x0 = shown.width * 3 / 10;
    const int32_t x1 = shown.width * 7 / 10;
    const int32_t y0 = shown.height * 2 / 5;
    const int32_t y1 = shown.height * 4 / 5;
    EXPECT_GT(shown.share(isWhite, x0, y0, x1, y1), 0.01) << "no button text";
    EXPECT_GT(shown.countColours(x0, y0, x1, y1), 50u);
    quit(game);
}

TEST_F(RealGameTest, AWorldIsDrawnWithTerrainSkyHudAndACreature) {
    makeScene(storage.path);
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const XScreen::Picture shown = waitForPicture(game, "world", [](const XScreen::Picture& p) {
        const int32_t w = p.width;
        const int32_t h = p.height;
        return p.share(isSky, 0, 0, w, h / 4) > 0.5 && p.share(isGround, 0, h * 3 / 5, w, h * 3 / 4) > 0.5 &&
               p.share(isHeart, w / 4, h * 3 / 4, w * 3 / 4, h) > 0.002 &&
               p.share(isPink, w / 4, h / 4, w * 3 / 4, h * 3 / 4) > 0.001;
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.countColours(), 100u);
    quit(game);
    EXPECT_NE(game.out.find("Saved \"Scene\" (tick "), std::string::npos) << game.out;
}

// One session as a player plays it, through quick clicks and keys: a new flat
// world from the start screen, a tile placed, broken and placed again, a walk
// back from it, the catalogue and the pause screen, a quit that saves, and
// the world opened again from the list with the tile where it was left.
TEST_F(RealGameTest, APlayedSessionFromTheStartScreenToTheWorldReopened) {
    {
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        waitForPicture(game, "1-start", [](const XScreen::Picture& p) { return p.countColours() > 500; });
        clickAt(427, 200); // Play
        waitForPicture(game, "2-play", [](const XScreen::Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(263, 373); // Create New
        waitForPicture(game, "3-create", [](const XScreen::Picture& p) {
            return p.share(isPanel, 0, 0, p.width, p.height / 10) > 0.3;
        });
        clickAt(730, 38); // Advanced: the seed field and the world types
        waitForPicture(game, "4-advanced", [](const XScreen::Picture& p) {
            return p.share(isField, p.width * 3 / 4, p.height * 33 / 100, p.width * 93 / 100,
                           p.height * 42 / 100) > 0.5;
        });
        clickAt(570, 297); // Flat
        // The Flat button's face: blue while it is the chosen type.
        const auto flatChosen = [](const XScreen::Picture& p) {
            return p.share(isSelected, p.width * 55 / 100, p.height * 60 / 100, p.width * 78 / 100,
                           p.height * 64 / 100);
        };
        waitForPicture(game, "4-flat", [&](const XScreen::Picture& p) { return flatChosen(p) > 0.3; });
        clickAt(610, 416); // Create
        // The pointer rests in the middle before the world holds it.
        waitForPicture(game, "4-leaving", [&](const XScreen::Picture& p) { return flatChosen(p) < 0.1; });
        moveTo(427, 240);
        waitForPicture(game, "5-world", [](const XScreen::Picture& p) {
            const int32_t w = p.width;
            const int32_t h = p.height;
            return p.share(isSky, 0, 0, w, h / 5) > 0.5 &&
                   p.share(isGround, 0, h * 3 / 5, w, h * 3 / 4) > 0.5;
        });

        // Look down a little, place the held stone, break it, place it again.
        // Down in small steps until the sky has left the top of the view.
        // Each step is relative to wherever the game holds the pointer, so
        // steps that slow frames have not shown yet do not grow.
        const auto hasStone = [](const XScreen::Picture& p) { return stoneInView(p) > 0.02; };
        const auto noStone = [](const XScreen::Picture& p) { return stoneInView(p) < 0.005; };
        waitForPicture(game, "6-looked-down", [&](const XScreen::Picture& p) {
            if (p.share(isSky, 0, 0, p.width, p.height / 10) > 0.2) {
                screen->nudgeMouse(0, 4);
                return false;
            }
            return noStone(p);
        });
        screen->click(3);
        waitForPicture(game, "7-placed", hasStone);
        screen->click(1);
        waitForPicture(game, "8-broken", noStone);
        screen->click(3);
        const double placed = stoneAboveHotBar(waitForPicture(game, "9-placed-again", hasStone));

        // Walk back in short steps, each looked at, until the tile has
        // shrunk in the view: a slow picture never lets the walk run on. A
        // step the game's slow frames barely saw is held longer the next time.
        int32_t holdMs = 300;
        double before = 1.0;
        waitForPicture(game, "10-walked-back", [&](const XScreen::Picture& p) {
            const double share = stoneAboveHotBar(p);
            if (share >= placed * 0.6) {
                if (share > before * 0.97) {
                    holdMs = std::min(holdMs * 3 / 2, 1500);
                }
                before = share;
                screen->key(XK_s, true);
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                screen->key(XK_s, false);
                return false;
            }
            return share > 0.001;
        });

        // The catalogue, then the pause screen; each closes again.
        const auto inWorld = [](const XScreen::Picture& p) {
            return p.share(isPanel, 0, p.height / 5, p.width / 3, p.height * 3 / 5) < 0.05 &&
                   p.share(isWhite, p.width / 3, p.height / 4, p.width * 2 / 3, p.height * 3 / 4) < 0.002;
        };
        screen->tap(XK_e);
        waitForPicture(game, "11-catalogue", [](const XScreen::Picture& p) {
            return p.share(isPanel, 0, p.height / 5, p.width / 3, p.height * 3 / 5) > 0.2;
        });
        screen->tap(XK_Escape);
        waitForPicture(game, "12-catalogue-closed", inWorld);
        screen->tap(XK_Escape);
        waitForPicture(game, "13-paused", [](const XScreen::Picture& p) {
            return p.share(isWhite, p.width / 3, p.height / 4, p.width * 2 / 3, p.height * 3 / 4) > 0.005;
        });
        screen->tap(XK_Escape);
        waitForPicture(game, "14-resumed", inWorld);
        quit(game);
        EXPECT_NE(game.out.find("Saved \"My World\" (tick "), std::string::npos) << game.out;
    }
    {
        // The world list holds it; the placed tile is still in front.
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        waitForPicture(game, "15-start-again",
                       [](const XScreen::Picture& p) { return p.countColours() > 500; });
        clickAt(427, 200); // Play
        waitForPicture(game, "16-play-list", [](const XScreen::Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2 &&
                   p.share(isWhite, p.width / 3, p.height / 3, p.width * 2 / 3, p.height / 2) > 0.002;
        });
        clickAt(427, 170); // the world
        waitForPicture(game, "17-reopened", [](const XScreen::Picture& p) {
            return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5 && stoneAboveHotBar(p) > 0.001;
        });
        quit(game);
    }
}

namespace {

// Light red: the mark of a damaged world in the list.
bool isRed(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g < 120 && b < 120;
}

// The darkened dirt behind the menus outside a world.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && g < 70 && b < 70 && r > b;
}

// The disconnection screen: its message in white on the dirt, where the
// progress screen has no text, and no panel below its button, where the list
// has its own.
bool isMessageScreen(const XScreen::Picture& p) {
    return p.share(isPanel, p.width / 10, p.height * 80 / 100, p.width * 9 / 10, p.height * 88 / 100) <
               0.05 &&
           p.share(isDirt, 0, 0, p.width, p.height / 5) > 0.5 &&
           p.share(isWhite, p.width / 10, p.height * 35 / 100, p.width * 9 / 10, p.height * 40 / 100) > 0.005;
}

} // namespace

// The list shows a world whose settings cannot be read, marked in red; a
// world that another program holds is not entered, and a message says so.
TEST_F(RealGameTest, TheListMarksADamagedWorldAndAHeldWorldIsNotEntered) {
    makeScene(storage.path);
    const std::string worlds = storage.path + "/games/com.lumeno/kubrinWorlds";
    writeFile(worlds + "/Bruno/level.dat", std::string(64, '\xff'));
    writeFile(worlds + "/Bruno/level.dat_old", "");
    const DBStorage held("Scene", worlds + "/Scene"); // this process holds its database
    ASSERT_EQ(held.getState().state, LevelStorageState::Ok) << held.getState().message;

    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-start", [](const XScreen::Picture& p) { return p.countColours() > 500; });
    clickAt(427, 200); // Play
    waitForPicture(game, "2-play-list", [](const XScreen::Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2 &&
               p.share(isWhite, p.width / 10, p.height / 4, p.width * 9 / 10, p.height * 3 / 4) > 0.002 &&
               p.share(isRed, p.width / 10, p.height / 4, p.width * 9 / 10, p.height * 3 / 4) > 0.0005;
    });
    clickAt(427, 170); // the newest world: Scene
    waitForPicture(game, "3-in-use", isMessageScreen);
    quit(game);
    EXPECT_EQ(game.out.find("Saved \"Scene\""), std::string::npos) << "never entered";
}

// A full disk while the window plays: the game leaves the world with a
// message on screen, says why on stderr and exits with status 1; level.dat
// holds what was saved before.
TEST_F(RealGameTest, AFullDiskInPlayIsShownAndEndsWithStatusOne) {
    makeScene(storage.path);
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    const std::string folder = storage.path + "/games/com.lumeno/kubrinWorlds/Scene";
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-world", [](const XScreen::Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5;
    });
    // The next write of the settings meets a full device.
    fs::create_symlink("/dev/full", folder + "/level.dat_new");
    screen->tap(XK_Escape); // the pause screen saves the settings
    waitForPicture(game, "2-left", isMessageScreen);
    game.signal(SIGTERM);
    EXPECT_EQ(game.finish(), 1) << game.err;
    EXPECT_NE(game.err.find("level.dat_new: No space left on device"), std::string::npos) << game.err;
    LevelData saved;
    EXPECT_TRUE(LevelStorage::_readLevelDat(folder, saved).isOk());
    EXPECT_EQ(saved.levelName, "Scene");
}
