// The real kubrin's screens in their first moments: a click 0.1 s after a
// chest, the pause screen, the death screen or the creative catalogue is
// shown is taken; the chest screen stays the same picture while nothing is
// done; and a mouse movement right after a screen closes turns the view.

#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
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

// Wood: the chest's planks and the logs' bark.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r > g + 8 && g > b + 8;
}
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > r + 15 && g > b + 30;
}
// A button's slate face.
bool isButton(uint8_t r, uint8_t g, uint8_t b) {
    return r > 55 && r < 120 && std::abs(r - g) < 10 && b > r + 5 && b < r + 30;
}

bool inWorld(const Picture& p) {
    return in(p, isPanel, 213, 120, 640, 360) < 0.05 && in(p, isHeart, 213, 360, 427, 480) > 0.002;
}
bool pauseShown(const Picture& p) {
    return in(p, isButton, 45, 145, 375, 410) > 0.3 && in(p, isWhite, 45, 145, 375, 410) > 0.01;
}
bool settingsShown(const Picture& p) {
    return in(p, isCategoryColumn, 0, 240, 12, 480) > 0.3;
}

// The catalogue's second tab from the bottom (the first is chosen), in the
// column of tabs along the left.
constexpr int32_t kTabX = 52;
constexpr int32_t kTabY = 285;

// Pixels that differ between two pictures of one size.
int64_t differing(const Picture& a, const Picture& b) {
    int64_t count = 0;
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            count += p[0] != q[0] || p[1] != q[1] || p[2] != q[2] ? 1 : 0;
        }
    }
    return count;
}

class RealScreenOpeningTest : public RealWindowTest {
protected:
    RealScreenOpeningTest() : RealWindowTest("real-screen-opening") {}

    // As a player clicks: the pointer there, the button held 0.15 s.
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        screen->button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        screen->button(1, false);
    }

    // A click 0.1 s after the picture that showed the screen.
    void soonPress(int32_t x, int32_t y) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        press(x, y);
    }

    Picture now() { return screen->grab(screen->findWindow("Kubrin")); }

    std::unique_ptr<KubrinProcess> open() {
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        auto game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        EXPECT_TRUE(game->waitFor("The game window is open")) << game->err;
        return game;
    }
};

// A flat world at noon. Survival: the player walled in by chests at eye
// level, each holding logs; creative: open ground. `height` lifts the
// player above the ground.
void makeScene(const std::string& storageRoot, int32_t gameType, float height = 0.0f) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Porch", .gameType = gameType});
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
    if (gameType == 0 && height == 0.0f) {
        for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            region.setTile(spawn.x + dx, ground + 1, spawn.z + dz, Tile::chest->id, 3);
            auto* chest =
                dynamic_cast<ChestTileEntity*>(region.getTileEntity(spawn.x + dx, ground + 1, spawn.z + dz));
            ASSERT_NE(chest, nullptr);
            ItemInstance logs(*Tile::log, 8);
            chest->setItem(0, &logs);
        }
    }
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + height + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

} // namespace

// The chest: its first cell's logs tapped 0.1 s after the screen shows move
// one log over; its picture then holds still over ten looks. Then the pause
// screen's
// Settings, clicked 0.1 s after Escape, opens.
TEST_F(RealScreenOpeningTest, TheChestAndPauseScreensTakeTheirFirstClick) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, 0));
    std::unique_ptr<KubrinProcess> game = open();
    moveTo(427, 240);
    // The chest ahead fills the middle and the top of the view; a view that
    // starts tilted is brought level in small steps.
    waitForPicture(*game, "1-world", [&](const Picture& p) {
        if (in(p, isWood, 341, 192, 512, 288) > 0.3 && in(p, isWood, 0, 0, 854, 96) > 0.3) {
            return true;
        }
        if (inWorld(p)) {
            screen->nudgeMouse(0, in(p, isSky, 0, 0, 854, 96) > 0.1 ? 3 : -3);
        }
        return false;
    });
    screen->click(3);
    const auto cell = [](const Picture& p, int32_t x, int32_t y) {
        return in(p, isWood, x, y, x + 60, y + 60);
    };
    const auto chestShown = [&](const Picture& p) {
        return p.share(isPanel, 0, 0, p.width, p.height) > 0.3 && cell(p, 488, 96) > 0.1;
    };
    waitForPicture(*game, "2-chest",
                   [&](const Picture& p) { return chestShown(p) && cell(p, 60, 96) < 0.01; });
    soonPress(517, 127);
    waitForPicture(*game, "3-one-log-moved",
                   [&](const Picture& p) { return chestShown(p) && cell(p, 60, 96) > 0.1; });

    // Ten pictures with nothing done, a tenth of a second apart: the same.
    moveTo(427, 460);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Picture first = now();
    first.writePng((pictures / "4-steady-1.png").string());
    for (int32_t i = 2; i <= 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const Picture later = now();
        const int64_t changed = differing(first, later);
        EXPECT_EQ(changed, 0) << "picture " << i;
        if (changed != 0) {
            later.writePng((pictures / ("4-steady-" + std::to_string(i) + ".png")).string());
        }
    }

    screen->tap(XK_Escape);
    waitForPicture(*game, "5-closed", inWorld);
    screen->tap(XK_Escape);
    waitForPicture(*game, "6-pause", pauseShown);
    soonPress(210, 279);
    waitForPicture(*game, "7-settings", settingsShown);
    quit(*game);
}

// Dead after a fall: Respawn, clicked once 0.1 s after the death screen's
// buttons are shown ready, brings the player back.
TEST_F(RealScreenOpeningTest, TheDeathScreenTakesItsFirstClick) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, 0, 40.0f));
    std::unique_ptr<KubrinProcess> game = open();
    // Its heading and its Main Menu button's face: the world behind its red
    // veil may show the sky.
    const auto deathScreen = [](const Picture& p) {
        return in(p, isButton, 460, 245, 660, 295) > 0.3 && in(p, isWhite, 285, 60, 570, 160) > 0.003;
    };
    // Respawn's words turn white once it answers.
    waitForPicture(*game, "1-death-screen-ready", [&](const Picture& p) {
        return deathScreen(p) && in(p, isButton, 190, 245, 390, 295) > 0.3 &&
               in(p, isWhite, 190, 245, 390, 295) > 0.01;
    });
    soonPress(290, 270);
    waitForPicture(*game, "2-respawned",
                   [](const Picture& p) { return in(p, isSky, 0, 0, 854, 96) > 0.5 && inWorld(p); });
    quit(*game);
}

// Creative: a tab of the catalogue, clicked 0.1 s after E shows it, is
// chosen; and a movement of the mouse made right after Escape closes the
// catalogue tilts the view.
TEST_F(RealScreenOpeningTest, TheCatalogueTakesItsFirstClickAndTheViewTurnsRightAfter) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, 1));
    std::unique_ptr<KubrinProcess> game = open();
    // The grass below the horizon, in a band of the view above it.
    const auto grassAbove = [](const Picture& p) { return in(p, isGrass, 0, 100, 854, 200); };
    const auto open = [](const Picture& p) { return in(p, isPanel, 213, 120, 640, 360) < 0.05; };
    waitForPicture(*game, "1-world", [&](const Picture& p) {
        return open(p) && in(p, isSky, 0, 0, 854, 96) > 0.5 && grassAbove(p) < 0.05;
    });
    screen->tap(XK_e);
    const auto catalogue = [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height) > 0.3; };
    const Picture first = waitForPicture(*game, "2-catalogue", catalogue);
    soonPress(kTabX, kTabY);
    waitForPicture(*game, "3-other-tab", [&](const Picture& p) {
        return catalogue(p) && differing(p, first) > p.width * p.height / 20;
    });
    screen->tap(XK_Escape);
    screen->nudgeMouse(0, 150);
    waitForPicture(*game, "4-tilted", [&](const Picture& p) { return open(p) && grassAbove(p) > 0.5; });
    quit(*game);
}
