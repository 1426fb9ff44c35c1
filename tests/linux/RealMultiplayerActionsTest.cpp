// A real kubrin window joined to a real headless kubrin host as a survival
// player digs, walks, falls and builds by real keys and clicks, under the
// host's rules for joined players: its breaking takes the tile's time, its
// moves are held to what a player does, and its fall hurts. What the host
// kept is read back from its save once it has quit.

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
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// The joined window's id, under which the host keeps its player: its top
// bit set, as half of all clients' ids have it.
constexpr uint64_t kClientId = 0x80000000000B23DFull;
constexpr uint64_t kReaderId = 730032;
// The pillar the player starts on: its top this high over the ground.
constexpr int32_t kPillar = 12;
constexpr int32_t kStones = 16;
constexpr std::pair<int32_t, int32_t> kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The host's world: flat, at noon. The joined player's record stands it on
// a pillar of stone, walled in at its eyes by dirt on every side, which way
// its view faces; it holds stone.
void makeScene(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Bruno", kClientId));
    JoinedWindowTest::bindToJoiner(player, kClientId);
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (int32_t y = ground; y < ground + kPillar; ++y) {
        region.setTile(spawn.x, y, spawn.z, Tile::stone->id, 3);
    }
    for (const auto& [dx, dz] : kSides) {
        region.setTile(spawn.x + dx, ground + kPillar + 1, spawn.z + dz, Tile::dirt->id, 3);
    }
    ItemInstance stone(*Tile::stone, kStones);
    player.inventory.setItem(Inventory::kLinkCount, &stone);
    player.setPos(
        Vec3(spawn.x + 0.5f, static_cast<float>(ground + kPillar) + Player::kEyeHeight, spawn.z + 0.5f));
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// What the host saved: the dirt still around the pillar's top and the stone
// placed on the ground near it. (The fall's hurt is seen in the window: a
// joined client's health is what the host sends it, and a host without a
// difficulty heals its players within seconds.)
struct Saved {
    int32_t dirt = 0;
    int32_t placed = 0;
};

void readScene(const std::string& storageRoot, Saved& saved) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", kReaderId));
    reader.clientId = static_cast<int64_t>(kReaderId);
    reader.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(spawn.x, 4, spawn.z, 16); },
        [&] { host.tickNow(1); });
    TileSource& region = *reader.region;
    int32_t ground = 0;
    while (ground < 128 && region.getTile(spawn.x, ground, spawn.z) != Tile::stone->id) {
        ++ground;
    }
    for (const auto& [dx, dz] : kSides) {
        saved.dirt +=
            region.getTile(spawn.x + dx, ground + kPillar + 1, spawn.z + dz) == Tile::dirt->id ? 1 : 0;
    }
    // As far as a slow frame's longer walk may have taken the player.
    for (int32_t dx = -16; dx <= 16; ++dx) {
        for (int32_t dz = -16; dz <= 16; ++dz) {
            saved.placed +=
                (dx != 0 || dz != 0) && region.getTile(spawn.x + dx, ground, spawn.z + dz) == Tile::stone->id;
        }
    }
    ASSERT_TRUE(host.close().isOk());
}

// The dirt's brown.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && r > g + 15 && g > b + 5 && r < 200;
}
// Grass's green.
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > 60 && g > r + 15 && g > b + 15;
}
// Stone: a neutral grey.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r < 210 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}

double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 45 / 100, p.height * 45 / 100, p.width * 55 / 100, p.height * 55 / 100);
}
double hearts(const Picture& p) {
    return p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height);
}

class RealMultiplayerActionsTest : public JoinedWindowTest {
protected:
    RealMultiplayerActionsTest() : JoinedWindowTest("real-multiplayer-actions") {}
};

} // namespace

TEST_F(RealMultiplayerActionsTest, AJoinedSurvivalPlayerDigsWalksFallsAndBuilds) {
    makeScene(hostStorage.path);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    // Joined: the dirt ahead fills the view.
    const Picture joined =
        waitFor("3-joined", [](const Picture& p) { return aimed(p, isDirt) > 0.5 && hearts(p) > 0.002; });
    ASSERT_FALSE(HasFailure());

    // The button held on the dirt until it breaks, as long as dirt takes by
    // hand: the host takes the break, and the view ahead, all dirt before,
    // opens onto the sky and the far horizon. (The dirt it drops may still
    // hang before the eyes, fall off the pillar or come into the hot bar, as
    // the frames fall.)
    screen->button(1, true);
    waitFor("4-dug", [](const Picture& p) {
        return p.share(isDirt, p.width / 5, p.height * 15 / 100, p.width * 4 / 5, p.height * 3 / 4) < 0.3;
    });
    screen->button(1, false);
    ASSERT_FALSE(HasFailure());

    // Forward off the pillar: twelve blocks down, and the hearts go.
    screen->key(XK_w, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    screen->key(XK_w, false);
    waitFor("5-fell",
            [&](const Picture& p) { return hearts(p) > 0.0005 && hearts(p) < hearts(joined) * 0.75; });
    ASSERT_FALSE(HasFailure());

    // Down to the grass just ahead (the horizon above the view), and a
    // stone on it.
    waitFor("6-grass-in-view", [&](const Picture& p) {
        if (p.share(isGrass, 0, p.height / 10, p.width, p.height / 2) < 0.9) {
            screen->nudgeMouse(0, 4);
            return false;
        }
        return true;
    });
    ASSERT_FALSE(HasFailure());
    screen->click(3);
    // The stone stands on the grass aimed at: in the middle of the view, at
    // the cross or just above it.
    waitFor("7-built", [](const Picture& p) {
        return p.share(isStone, p.width * 2 / 5, p.height / 5, p.width * 3 / 5, p.height * 11 / 20) > 0.4;
    });
    ASSERT_FALSE(HasFailure());

    // The window leaves first: its leaving follows the placement on the
    // same ordered channel, so the host has taken the placement before it
    // quits. The host saves as it quits: one dirt gone, stone on the ground.
    quit(*game);
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    EXPECT_NE(host->out.find("Saved \"World\""), std::string::npos) << host->out;

    Saved saved;
    readScene(hostStorage.path, saved);
    EXPECT_EQ(saved.dirt, 3);
    // A slow frame can take the click for a held button, which builds again.
    EXPECT_GE(saved.placed, 1);
}
