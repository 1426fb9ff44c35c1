// A real kubrin window joined to a real headless kubrin host: the joined
// player turns in place to a gold pillar, stands, and walks to it, the
// pillar in the middle of its view all the way; it turns in place again,
// looks down a little, leaves and joins again: its view is the one it left
// with, a dirt wall far ahead where it was on the screen, the horizon at
// the same height.

#include "support/HeadlessTestWorld.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kClientId = 0x80000000000C0F3Eull;
// Pointer steps of 0.151 degrees (the default sensitivity): a quarter turn.
constexpr int32_t kQuarterTurn = 596;

// The host's world: flat, at noon. The joined player stands at the spawn
// facing +z; a gold pillar stands six tiles to its right (-x), a dirt wall
// twenty tiles ahead.
void makeScene(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Bruno", kClientId));
    JoinedWindowTest::bindToJoiner(player, kClientId);
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    // Far enough for the wall wherever the spawn lies in its chunk.
    player.viewRadius = 64;
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z + 10, 16); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (int32_t y = ground; y < ground + 3; ++y) {
        region.setTile(spawn.x - 6, y, spawn.z, Tile::goldBlock->id, 3);
        for (int32_t x = spawn.x - 3; x <= spawn.x + 3; ++x) {
            region.setTile(x, y + 1, spawn.z + 20, Tile::dirt->id, 3);
        }
    }
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + Player::kEyeHeight, spawn.z + 0.5f));
    player.setRot(0.0f, 0.0f);
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The gold, in the light or in the shade: a yellow with hardly any blue.
bool isGold(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && b * 100 < r * 30 && g * 100 > r * 50 && g <= r;
}
// The dirt: a brown whose blue is about half its red.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r > 50 && r < 200 && r > g + 15 && g > b + 10 && b * 100 > r * 35;
}
bool isSkyOrCloud(uint8_t r, uint8_t g, uint8_t b) {
    return isSky(r, g, b) || (r > 170 && g > 170 && b > 170);
}
// The gold's face under the crosshair, also lit as the tile aimed at (its
// blue rises to over half its red) and with its pale spots; the dirt's
// green is further below its red.
bool isGoldFace(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && g <= r && g * 100 > r * 75 && b * 100 < r * 60;
}
// The gold under the crosshair.
bool goldAhead(const Picture& p) {
    return p.share(isGoldFace, p.width * 46 / 100, p.height * 40 / 100, p.width * 54 / 100,
                   p.height * 60 / 100) > 0.5;
}
// Where the dirt wall is across the view: the middle of its pixels' columns,
// -1 without any.
int32_t dirtColumn(const Picture& p) {
    int64_t sum = 0;
    int64_t count = 0;
    for (int32_t y = 0; y < p.height * 3 / 4; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            const uint8_t* c = p.at(x, y);
            if (isDirt(c[0], c[1], c[2])) {
                sum += x;
                ++count;
            }
        }
    }
    return count < 50 ? -1 : static_cast<int32_t>(sum / count);
}
// The first row from the top, at the left edge of the view, that is no
// longer sky: the horizon of the flat world, which the pitch moves.
int32_t horizonRow(const Picture& p) {
    for (int32_t y = 0; y < p.height; ++y) {
        if (p.share(isSkyOrCloud, 0, y, p.width / 10, y + 1) < 0.5) {
            return y;
        }
    }
    return p.height;
}
// The share of the view between its middle and the hot bar that differs
// between two pictures (the clouds above drift on).
double changed(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = a.height / 2; y < a.height * 3 / 4; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}

class RealMultiplayerViewTest : public JoinedWindowTest {
protected:
    RealMultiplayerViewTest() : JoinedWindowTest("real-multiplayer-view") {}

    // Turns by `steps` pointer steps to the right (left when negative), a
    // few at a time.
    void turn(int32_t steps) {
        for (int32_t left = steps; left != 0;) {
            const int32_t step = std::clamp(left, -4, 4);
            screen->nudgeMouse(step, 0);
            left -= step;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A view at rest: the same in two pictures running.
    Picture still(const std::string& name) {
        Picture before;
        return waitFor(name, [&](const Picture& p) {
            const bool same = !before.empty() && changed(before, p) < 0.002;
            before = p;
            return same;
        });
    }
    // The world drawn in the noon light (a player turns once it sees it),
    // no screen over it.
    bool inWorld(const Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height / 6) > 0.2 &&
               p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height) > 0.002 &&
               p.share(isPanel, 490, 150, 800, 420) < 0.5;
    }
};

} // namespace

TEST_F(RealMultiplayerViewTest, AJoinedPlayerTurnsInPlaceWalksKeepsItsViewAndComesBackLookingAsItLeft) {
    makeScene(hostStorage.path);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    waitFor("3-joined", [&](const Picture& p) { return inWorld(p); });
    ASSERT_FALSE(HasFailure());

    // A quarter turn to the right, in place: the gold pillar in the middle.
    turn(kQuarterTurn);
    EXPECT_TRUE(goldAhead(still("4-turned"))) << "the pillar is not ahead";
    ASSERT_FALSE(HasFailure());

    // It stands a while, then walks to the pillar: every picture of the
    // walk has it in the middle (a view put back would lose it).
    std::this_thread::sleep_for(std::chrono::seconds(4));
    screen->key(XK_w, true);
    const Clock::time_point walked = Clock::now();
    int32_t seen = 0;
    int32_t off = 0;
    Picture first;
    while (Clock::now() - walked < std::chrono::milliseconds(1500)) {
        game->pump();
        host->pump();
        const Picture p = screen->grab(screen->findWindow("Kubrin"));
        if (p.empty()) {
            continue;
        }
        first = first.empty() ? p : first;
        ++seen;
        if (!goldAhead(p) && off++ == 0) {
            EXPECT_TRUE(p.writePng((pictures / "5-lost-the-pillar.png").string()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    screen->key(XK_w, false);
    const Picture arrived = still("5-walked");
    EXPECT_EQ(off, 0) << "of " << seen << " pictures of the walk";
    EXPECT_TRUE(goldAhead(arrived));
    EXPECT_GT(arrived.share(isGold, 0, 0, arrived.width, arrived.height),
              first.share(isGold, 0, 0, first.width, first.height) * 2)
        << "it came nearer";
    ASSERT_FALSE(HasFailure());

    // In place again, most of the way back and a little down; then out
    // through the pause screen's Save and Quit, and in again.
    turn(-kQuarterTurn * 3 / 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screen->nudgeMouse(0, 40);
    const Picture left = still("6-before-leaving");
    const int32_t wall = dirtColumn(left);
    const int32_t horizon = horizonRow(left);
    ASSERT_GT(wall, 0) << "the dirt wall is in view";
    ASSERT_GT(horizon, 0);
    screen->tap(XK_Escape);
    waitFor("7-paused", [](const Picture& p) { return p.share(isPanel, 490, 150, 800, 420) > 0.5; });
    spacedClickAt(210, 375);
    waitFor("7-start-again", [](const Picture& p) {
        return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100,
                       p.height * 45 / 100) > 0.03;
    });
    ASSERT_FALSE(HasFailure());
    joinFromStartScreen("8");
    waitFor("9-back", [&](const Picture& p) { return inWorld(p); });
    const Picture back = still("9-back-at-rest");
    // The wall where it was across the view (the host brings the player
    // back to the middle of the tile it left on), the horizon as high.
    EXPECT_NEAR(dirtColumn(back), wall, 40);
    EXPECT_NEAR(horizonRow(back), horizon, 12);

    quit(*game);
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
}
