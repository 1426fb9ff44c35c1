// Two real kubrin windows: Ada hosts a survival world from her Play screen
// and Bruno joins it from his. Each stands on a stand of its own and breaks,
// by hand and by the real button, the dirt, the grass and the log about its
// eyes; a joined player breaks each in the time the host's own player
// takes, or quicker where the host's program, which also draws a window and
// runs the world, falls behind its ticks on a loaded machine; never quicker
// than the tile's breaking time.

#include "support/HeadlessTestWorld.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/HostedWindowsTest.h"

namespace {

using Picture = XScreen::Picture;
using Clock = std::chrono::steady_clock;

// Each player's stand: a ring of stone about its feet; at the height of
// its eyes, dirt ahead (+z), grass to its right (-x) and a log to its left
// (+x), each with gold behind it. Ada's stand lies at the spawn,
// Bruno's this far along +x.
constexpr int32_t kBrunoOffset = 8;

struct Target {
    const char* name;
    // Its breaking time by hand, in seconds.
    double seconds;
    // The turn to the right from the last target, in pointer steps of
    // 0.151 degrees (the default sensitivity): a quarter, then half a turn.
    int32_t turn;
};
constexpr Target kTargets[] = {{"dirt", 0.75, 0}, {"grass", 0.9, 596}, {"log", 3.0, 1192}};

void buildStand(TileSource& region, const TilePos& feet) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dz = -1; dz <= 1; ++dz) {
            if (dx != 0 || dz != 0) {
                region.setTile(feet.x + dx, feet.y, feet.z + dz, Tile::stone->id, 3);
            }
        }
    }
    const int32_t eyes = feet.y + 1;
    region.setTile(feet.x, eyes, feet.z + 1, Tile::dirt->id, 3);
    region.setTile(feet.x, eyes, feet.z + 2, Tile::goldBlock->id, 3);
    region.setTile(feet.x - 1, eyes, feet.z, Tile::grass->id, 3);
    region.setTile(feet.x - 2, eyes, feet.z, Tile::goldBlock->id, 3);
    region.setTile(feet.x + 1, eyes, feet.z, Tile::log->id, 3);
    region.setTile(feet.x + 2, eyes, feet.z, Tile::goldBlock->id, 3);
}

// A flat survival world at noon with both stands; each player stands on
// its own, facing +z, looking level.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& ada = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    Player& bruno = level.addPlayer(TestPlayer::make(level, "Bruno", HostedWindowsTest::kBrunoId));
    HostedWindowsTest::bindToBruno(bruno);
    for (Player* player : {&ada, &bruno}) {
        player->setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
        player->prepareRegion(level.createDimension(0)->getChunkSource());
    }
    Deadline::waitUntil(
        [&] {
            return ada.region != nullptr &&
                   ada.region->hasChunksAt(spawn.x + kBrunoOffset / 2, 4, spawn.z, 12);
        },
        [&] { host.tickNow(1); });
    TileSource& region = *ada.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (const auto& [player, dx] : {std::pair<Player*, int32_t>{&ada, 0}, {&bruno, kBrunoOffset}}) {
        const TilePos feet(spawn.x + dx, ground, spawn.z);
        buildStand(region, feet);
        player->setPos(Vec3(feet.x + 0.5f, static_cast<float>(feet.y) + Player::kEyeHeight, feet.z + 0.5f));
        player->setRot(0.0f, 0.0f);
    }
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The gold behind the tiles, in the light or in the shade: a yellow with
// hardly any blue (the dirt and the bark hold about half as much blue as
// red).
bool isGold(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && b * 100 < r * 30 && g * 100 > r * 50 && g <= r;
}
// What is no tile to break: the gold, the stone, the sky and its clouds.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - g) < 10 && std::abs(g - b) < 10 && r < 170;
}
bool isBackdrop(uint8_t r, uint8_t g, uint8_t b) {
    return isGold(r, g, b) || isWhite(r, g, b) || isSky(r, g, b) || isStone(r, g, b);
}
// Either side of the crosshair, clear of its arms.
double left(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 35 / 100, p.height * 44 / 100, p.width * 47 / 100, p.height * 56 / 100);
}
double right(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 53 / 100, p.height * 44 / 100, p.width * 65 / 100, p.height * 56 / 100);
}
// A tile to break under the crosshair.
bool aimed(const Picture& p) {
    return left(p, isBackdrop) < 0.05 && right(p, isBackdrop) < 0.05;
}
// The gold behind it where it was, through what is left of the tile's
// crumbs: they fly about the middle of the view for a while.
bool broken(const Picture& p) {
    return p.share(isGold, p.width * 42 / 100, p.height * 40 / 100, p.width * 58 / 100, p.height * 60 / 100) >
           0.25;
}
// The share of the middle of the view that differs between two pictures.
double changedAhead(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = a.height * 35 / 100; y < a.height * 65 / 100; ++y) {
        for (int32_t x = a.width * 35 / 100; x < a.width * 65 / 100; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}

// One player's breaking of one tile, as its window shows it.
struct Breaking {
    XScreen* on = nullptr;
    std::string step;
    Picture before;
    bool done = false;
    Clock::time_point pressedAt;
    Clock::time_point doneAt;
    double seconds() const { return std::chrono::duration<double>(doneAt - pressedAt).count(); }
};

class RealMultiplayerBreakingTest : public HostedWindowsTest {
protected:
    RealMultiplayerBreakingTest() : HostedWindowsTest("real-multiplayer-breaking") {}

    // The view of the window on `on` turns right to `target` and comes to
    // rest on it: the middle of the view the same in two pictures running.
    Breaking aimAt(XScreen& on, const std::string& who, const Target& target) {
        Breaking breaking;
        breaking.on = &on;
        breaking.step = who + "-" + target.name;
        for (int32_t turned = 0; turned < target.turn; turned += 4) {
            on.nudgeMouse(4, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Picture before;
        waitFor(on, breaking.step + "-still", [&](const Picture& p) {
            const bool same = !before.empty() && changedAhead(before, p) < 0.002;
            before = p;
            return same;
        });
        EXPECT_TRUE(aimed(before)) << breaking.step << " is not in the middle of the view";
        breaking.before = before;
        return breaking;
    }

    // The player holds the button on its tile until the gold shows where
    // it was; the time from the press, taken as often as pictures come.
    void breakIt(Breaking& breaking) {
        breaking.on->button(1, true);
        breaking.pressedAt = Clock::now();
        while (Clock::now() - breaking.pressedAt < std::chrono::seconds(20) && running()) {
            const Picture p = grab(*breaking.on);
            if (!p.empty() && broken(p)) {
                breaking.done = true;
                breaking.doneAt = Clock::now();
                breaking.on->button(1, false);
                EXPECT_TRUE(p.writePng((pictures / (breaking.step + "-broken.png")).string()));
                break;
            }
        }
        breaking.on->button(1, false);
        EXPECT_TRUE(breaking.done) << breaking.step << " did not break";
        // It stays broken: the host took the break.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        waitFor(*breaking.on, breaking.step + "-stays", broken);
    }
};

} // namespace

TEST_F(RealMultiplayerBreakingTest, AJoinedSurvivalPlayerBreaksDirtGrassAndALogAsFastAsTheHostsOwn) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(hostStorage.path));
    ASSERT_NO_FATAL_FAILURE(startBothAndJoin());
    ASSERT_FALSE(HasFailure());

    // Each tile by the host's player first, then by the joined one.
    std::printf("%-6s %8s %8s %8s\n", "tile", "by hand", "host", "joined");
    for (const Target& target : kTargets) {
        Breaking hosts = aimAt(*ada, "5-ada", target);
        breakIt(hosts);
        Breaking joined = aimAt(*bruno, "6-bruno", target);
        breakIt(joined);
        ASSERT_FALSE(HasFailure());
        std::printf("%-6s %7.2fs %7.2fs %7.2fs\n", target.name, target.seconds, hosts.seconds(),
                    joined.seconds());
        EXPECT_LE(joined.seconds(), hosts.seconds() * 1.1) << target.name;
        EXPECT_GE(joined.seconds(), target.seconds) << target.name;
    }
    quit(*player);
    quit(*host);
}
