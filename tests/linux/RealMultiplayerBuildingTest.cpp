// A real kubrin window joined to a real headless kubrin host as a survival
// player builds by real keys and clicks: it lays rails on the ground ahead
// while it steps back, one with every press, and one more right after a
// turn; then, looking straight down, it pillars up ten tiles of dirt by
// jumping and placing at the top of each jump. What the host kept is read
// back from its save once it has quit.

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/HeadlessTestWorld.h"
#include "support/TestPlayer.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/SavedPlayerRecords.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr uint64_t kClientId = 0x80000000000C0F40ull;
constexpr uint64_t kReaderId = 730061;
constexpr int32_t kRailPresses = 8;
constexpr int32_t kPillar = 10;

// The host's world: flat, at noon. The joined player stands at the spawn
// facing +z, looking down at the ground ahead, rails in its hot bar's first
// cell and dirt in its second.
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
    const int32_t ground = player.region->getHeightmap(spawn.x, spawn.z);
    ItemInstance rails(*Tile::rail, 16);
    ItemInstance dirt(*Tile::dirt, 16);
    player.inventory.setItem(Inventory::kLinkCount, &rails);
    player.inventory.setItem(Inventory::kLinkCount + 1, &dirt);
    player.inventory.linkSlot(0, Inventory::kLinkCount);
    player.inventory.linkSlot(1, Inventory::kLinkCount + 1);
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + Player::kEyeHeight, spawn.z + 0.5f));
    player.setRot(0.0f, 60.0f);
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// What the host saved: the rails on the ground about the spawn, and the
// dirt under where the player stands, counted down from its feet.
struct Saved {
    int32_t rails = 0;
    int32_t pillar = 0;
    float feetAboveGround = 0.0f;
};

void readScene(const std::string& storageRoot, Saved& saved) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    std::unique_ptr<CompoundTag> record =
        level.getLevelStorage()->loadPlayerData(SavedPlayerRecords::keyOf(kClientId));
    ASSERT_NE(record, nullptr);
    const ListTag& pos = record->getList("Pos");
    ASSERT_EQ(pos.size(), 3);
    const Vec3 at(pos.getFloat(0), pos.getFloat(1), pos.getFloat(2));
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", kReaderId));
    reader.clientId = static_cast<int64_t>(kReaderId);
    reader.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    reader.viewRadius = 64;
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(spawn.x, 4, spawn.z, 20); },
        [&] { host.tickNow(1); });
    TileSource& region = *reader.region;
    const int32_t ground = region.getHeightmap(spawn.x + 12, spawn.z + 12);
    for (int32_t dx = -16; dx <= 16; ++dx) {
        for (int32_t dz = -16; dz <= 16; ++dz) {
            saved.rails += region.getTile(spawn.x + dx, ground, spawn.z + dz) == Tile::rail->id ? 1 : 0;
        }
    }
    const TilePos column(Mth::floorToInt(at.x), 0, Mth::floorToInt(at.z));
    for (int32_t y = ground; region.getTile(column.x, y, column.z) == Tile::dirt->id; ++y) {
        ++saved.pillar;
    }
    saved.feetAboveGround = at.y - Player::kEyeHeight - static_cast<float>(ground);
    ASSERT_TRUE(host.close().isOk());
}

// The rails' iron and their sleepers' wood are no grass.
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > 60 && g > r + 15 && g > b + 15;
}
// The dirt's brown.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r > 50 && r < 200 && r > g + 15 && g > b + 10;
}
double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 40 / 100, p.height * 40 / 100, p.width * 60 / 100, p.height * 60 / 100);
}
// The share of the view above the hot bar that differs between two
// pictures.
double changed(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = a.height / 4; y < a.height * 3 / 4; ++y) {
        for (int32_t x = a.width / 4; x < a.width * 3 / 4; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}

class RealMultiplayerBuildingTest : public JoinedWindowTest {
protected:
    RealMultiplayerBuildingTest() : JoinedWindowTest("real-multiplayer-building") {}

    // A view at rest: the same in two pictures running.
    Picture still(const std::string& name) {
        Picture before;
        return waitFor(name, [&](const Picture& p) {
            const bool same = !before.empty() && changed(before, p) < 0.002;
            before = p;
            return same;
        });
    }
};

} // namespace

TEST_F(RealMultiplayerBuildingTest, AJoinedPlayerLaysRailsSteppingBackAndPillarsUpByJumping) {
    makeScene(hostStorage.path);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    // Joined, looking down at the grass ahead.
    waitFor("3-joined", [](const Picture& p) {
        return aimed(p, isGrass) > 0.8 &&
               p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height) > 0.002;
    });
    still("3-at-rest");
    ASSERT_FALSE(HasFailure());

    // Stepping back, a press every stride and a half: each lays a rail on
    // the ground just left.
    screen->key(XK_s, true);
    for (int32_t i = 0; i < kRailPresses; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        screen->click(3);
    }
    screen->key(XK_s, false);
    still("4-stepped-back");
    // A turn, and a press right after it.
    for (int32_t i = 0; i < 10; ++i) {
        screen->nudgeMouse(20, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    screen->click(3);
    still("4-after-the-turn");
    ASSERT_FALSE(HasFailure());

    // The dirt, looking straight down; a jump, and a press at its top, ten
    // times over: the view rises a tile each time, the dirt under it.
    screen->tap(XK_2);
    screen->nudgeMouse(0, 1200);
    still("5-straight-down");
    for (int32_t i = 0; i < kPillar; ++i) {
        screen->key(XK_space, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        screen->click(3);
        screen->key(XK_space, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        still("6-pillar-" + std::to_string(i + 1));
    }
    EXPECT_GT(aimed(still("7-on-top"), isDirt), 0.8) << "dirt under its feet";
    ASSERT_FALSE(HasFailure());

    // The window leaves first, then the host saves as it quits.
    quit(*game);
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    Saved saved;
    ASSERT_NO_FATAL_FAILURE(readScene(hostStorage.path, saved));
    EXPECT_EQ(saved.rails, kRailPresses + 1) << "a rail for every press";
    EXPECT_EQ(saved.pillar, kPillar);
    EXPECT_NEAR(saved.feetAboveGround, static_cast<float>(kPillar), 0.1f) << "it stands on the pillar's top";
}
