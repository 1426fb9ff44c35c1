// A real headless kubrin host and two real kubrin windows joined to it, as
// two friends play: Ada is in; Bruno's saved player stands high in the air:
// it falls as soon as he is in, with no key pressed, and Ada sees him where
// he is, coming down before her. Then a fresh profile of his joins: Ada
// sees it at the world's spawn, where the host placed it, before it has
// moved at all (never high over it, where a fresh player is made).

#include "client/ClientId.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/HeadlessTestWorld.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the game's names.
#include "support/JoinedWindowsTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr uint64_t kAdaId = 730050;
constexpr uint64_t kBrunoId = 730051;
constexpr uint64_t kFreshId = 730052;
constexpr const char* kAdaDevice = "join-test-ada";
constexpr const char* kBrunoDevice = "join-test-bruno";
// Bruno's saved feet stand this high over the ground.
constexpr int32_t kHigh = 8;

struct Scene {
    TilePos spawn;
    int32_t ground = 0;
};

// The host's world: flat, at noon. Ada's record stands her eight tiles
// behind the spawn, facing +z (the way a joined window faces), the spawn in
// the middle of her view. Bruno's record stands him kHigh over the spawn,
// facing +z too, where a stone wall two high stands on the ground three
// tiles ahead: below his view up there, before his eyes down on the ground.
void makeWorld(const std::string& storageRoot, Scene& scene) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& ada = level.addPlayer(TestPlayer::make(level, "Ada", kAdaId));
    ada.clientId = static_cast<int64_t>(kAdaId);
    ada.clientUUID = ClientId::makeUUID(kAdaId, kAdaDevice);
    Player& bruno = level.addPlayer(TestPlayer::make(level, "Bruno", kBrunoId));
    bruno.clientId = static_cast<int64_t>(kBrunoId);
    bruno.clientUUID = ClientId::makeUUID(kBrunoId, kBrunoDevice);
    for (Player* player : {&ada, &bruno}) {
        player->setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
        player->prepareRegion(level.createDimension(0)->getChunkSource());
    }
    Deadline::waitUntil(
        [&] { return bruno.region != nullptr && bruno.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *bruno.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (int32_t x = spawn.x - 1; x <= spawn.x + 1; ++x) {
        for (int32_t y = ground; y < ground + 2; ++y) {
            region.setTile(x, y, spawn.z + 3, Tile::stone->id, 3);
        }
    }
    bruno.setPos(Vec3(spawn.x + 0.5f, ground + kHigh + Player::kEyeHeight, spawn.z + 0.5f));
    bruno.yRot = 0.0f;
    bruno.onGround = false;
    ada.setPos(Vec3(spawn.x + 0.5f, ground + Player::kEyeHeight, spawn.z - 7.5f));
    ada.yRot = 0.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    scene.spawn = spawn;
    scene.ground = ground;
    ASSERT_TRUE(host.close().isOk());
}

// Where the host saved Bruno's feet.
Vec3 savedFeet(const std::string& storageRoot) {
    DBStorage storage("World", storageRoot + "/games/com.lumeno/kubrinWorlds/World");
    std::unique_ptr<CompoundTag> tag = storage.loadPlayerData(std::to_string(kBrunoId));
    EXPECT_NE(tag, nullptr);
    if (tag == nullptr) {
        return Vec3();
    }
    const ListTag& pos = tag->getList("Pos");
    return Vec3(pos.getFloat(0), pos.getFloat(1) - Player::kEyeHeight, pos.getFloat(2));
}

// Stone: a neutral grey.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r < 210 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 45 / 100, p.height * 45 / 100, p.width * 55 / 100, p.height * 55 / 100);
}

// The world drawn around a player: sky above, the hearts of the HUD.
bool inWorld(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 6) > 0.2 &&
           p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height) > 0.002;
}

// Bright white pixels of the middle of Ada's view, clear of the crosshair:
// a name tag's letters over a player standing on the ground eight tiles
// ahead are the brightest white of the noon world there. (Over a player in
// the air above, or at the spawn's height, the tag is out of the view.)
int32_t tagAhead(const Picture& p) {
    int32_t bright = 0;
    for (int32_t y = p.height / 4; y < p.height * 3 / 4; ++y) {
        if (std::abs(y - p.height / 2) < 20) {
            continue;
        }
        for (int32_t x = p.width * 45 / 100; x < p.width * 55 / 100; ++x) {
            const uint8_t* c = p.at(x, y);
            bright += c[0] > 235 && c[1] > 235 && c[2] > 235 ? 1 : 0;
        }
    }
    return bright;
}

// The start screen: the word on its Play button.
bool startScreen(const Picture& p) {
    return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100,
                   p.height * 45 / 100) > 0.03;
}

class RealMultiplayerJoinTest : public JoinedWindowsTest {
protected:
    RealMultiplayerJoinTest() : JoinedWindowsTest("real-multiplayer-join") {}
};

} // namespace

TEST_F(RealMultiplayerJoinTest, APlayerSavedInTheAirFallsAtOnceAndOthersSeeJoinersWhereTheyAre) {
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(makeWorld(hostStorage.path, scene));
    setIdentity(adaStorage, "Ada", kAdaId, kAdaDevice);
    setIdentity(brunoStorage, "Bruno", kBrunoId, kBrunoDevice);
    ASSERT_NO_FATAL_FAILURE(startHost());

    adaGame = joins(*ada, display, adaStorage, adaHome, "1-ada");
    const Picture alone = waitFor(*ada, "2-ada-world", inWorld);
    EXPECT_EQ(tagAhead(alone), 0) << "nobody stands before her yet";
    ASSERT_FALSE(HasFailure());

    // Bruno joins high in the air: he falls with no key pressed, down to
    // the wall before him; Ada sees him, where he is.
    brunoGame = joins(*bruno, otherDisplay, brunoStorage, brunoHome, "3-bruno");
    waitFor(*bruno, "4-bruno-joined", inWorld);
    waitFor(*bruno, "5-bruno-fell", [](const Picture& p) { return aimed(p, isStone) > 0.5; });
    waitFor(*ada, "5-ada-sees-him", [](const Picture& p) { return tagAhead(p) > 20; });
    ASSERT_FALSE(HasFailure());

    // He leaves; a fresh profile of his joins, placed at the world's spawn
    // by the host: Ada sees it there before it moves.
    bruno->tap(XK_Escape);
    waitFor(*bruno, "6-bruno-paused",
            [](const Picture& p) { return p.share(isPanel, 490, 150, 800, 420) > 0.5; });
    clickAt(*bruno, 210, 375);
    waitFor(*bruno, "6-bruno-start-again", startScreen);
    waitFor(*ada, "6-ada-alone-again", [](const Picture& p) { return tagAhead(p) == 0 && inWorld(p); });
    quit(*brunoGame);
    brunoGame.reset();
    ASSERT_FALSE(HasFailure());
    setIdentity(brunoStorage, "Bruno", kFreshId, "join-test-fresh");
    brunoGame = joins(*bruno, otherDisplay, brunoStorage, brunoHome, "7-fresh");
    waitFor(*bruno, "8-fresh-joined", inWorld);
    waitFor(*ada, "8-ada-sees-the-fresh-one", [](const Picture& p) { return tagAhead(p) > 20; });
    ASSERT_FALSE(HasFailure());

    quit(*brunoGame);
    quit(*adaGame);
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    // The host saved Bruno where he landed.
    const Vec3 feet = savedFeet(hostStorage.path);
    EXPECT_NEAR(feet.y, static_cast<float>(scene.ground), 0.1f);
    EXPECT_NEAR(feet.x, scene.spawn.x + 0.5f, 0.5f);
}
