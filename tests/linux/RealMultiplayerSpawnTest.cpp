// A real kubrin window joins real headless kubrin hosts of new worlds whose
// spawn lies in a lake, one seed after another, as a fresh profile: each
// host puts it on the dry ground beside the lake, where it stands under the
// open sky; what each host saved of it says so too.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/SavedPlayerRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr uint64_t kClientId = 730061;
constexpr uint64_t kReaderId = 730062;
// New worlds whose spawn column lies in water two blocks deep.
constexpr int32_t kLakeSeeds[] = {14, 34, 51};

std::string worldName(int32_t seed) {
    return "Lake" + std::to_string(seed);
}

// A new world of `seed`, made as the headless host makes one and never
// played.
void makeWorld(const std::string& storageRoot, int32_t seed) {
    HeadlessTestWorld::Options options;
    options.worldName = worldName(seed);
    options.generator = GeneratorType::Infinite;
    options.seed = seed;
    HeadlessTestWorld world(storageRoot, options);
    ASSERT_EQ(world.open(), "");
    ASSERT_TRUE(world.host.close().isOk());
}

// Where the host saved the player, and what it stands in and on there.
struct Standing {
    bool saved = false;
    Vec3 eyes;
    bool inLiquid = true;
    bool onSolid = false;
};

Standing readStanding(const std::string& storageRoot, int32_t seed) {
    Standing standing;
    HeadlessTestWorld::Options options;
    options.worldName = worldName(seed);
    HeadlessTestWorld world(storageRoot, options);
    EXPECT_EQ(world.open(), "");
    ServerLevel& level = *world.host.getLevel();
    std::unique_ptr<CompoundTag> record =
        level.getLevelStorage()->loadPlayerData(SavedPlayerRecords::keyOf(kClientId));
    if (record != nullptr && record->getList("Pos").size() == 3) {
        const ListTag& pos = record->getList("Pos");
        standing.saved = true;
        standing.eyes = Vec3(pos.getFloat(0), pos.getFloat(1), pos.getFloat(2));
        Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", kReaderId));
        reader.clientId = static_cast<int64_t>(kReaderId);
        reader.setPos(standing.eyes);
        reader.viewRadius = 48;
        reader.prepareRegion(level.createDimension(0)->getChunkSource());
        const TilePos at(standing.eyes);
        Deadline::waitUntil(
            [&] { return reader.region != nullptr && reader.region->hasChunksAt(at.x, at.y, at.z, 8); },
            [&] { world.host.tickNow(1); });
        TileSource& region = *reader.region;
        const int32_t feet = static_cast<int32_t>(std::floor(standing.eyes.y - Player::kEyeHeight + 0.01f));
        standing.inLiquid =
            region.getMaterial(at.x, feet, at.z).liquid || region.getMaterial(at.x, feet + 1, at.z).liquid;
        standing.onSolid = region.getMaterial(at.x, feet - 1, at.z).blocksMotion;
    }
    EXPECT_TRUE(world.host.close().isOk());
    return standing;
}

// The world drawn around a player: sky above, the hearts of the HUD.
bool inWorld(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 6) > 0.2 &&
           p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height) > 0.002;
}
// The share of pixels of the scene (below the sky, above the hot bar) that
// differ between two pictures.
double changedScene(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = a.height / 3; y < a.height * 4 / 5; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}
bool paused(const Picture& p) {
    return p.share(isPanel, 490, 150, 800, 420) > 0.5;
}
// The start screen: the word on its Play button.
bool startScreen(const Picture& p) {
    return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100,
                   p.height * 45 / 100) > 0.03;
}

class RealMultiplayerSpawnTest : public JoinedWindowTest {
protected:
    RealMultiplayerSpawnTest() : JoinedWindowTest("real-multiplayer-spawn") {}
};

} // namespace

TEST_F(RealMultiplayerSpawnTest, AFreshProfileJoinsNewWorldsOnDryGroundWhereTheirSpawnLiesInALake) {
    for (const int32_t seed : kLakeSeeds) {
        ASSERT_NO_FATAL_FAILURE(makeWorld(hostStorage.path, seed));
    }
    writeFile(storage.path + "/games/com.lumeno/kubrinmobi/clientId.txt", std::to_string(kClientId));
    writeFile(storage.path + "/games/com.lumeno/kubrinmobi/deviceid.txt", kDeviceId);
    game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
    ASSERT_TRUE(game->waitFor("The game window is open")) << game->err;
    for (const int32_t seed : kLakeSeeds) {
        SCOPED_TRACE(worldName(seed));
        const std::string step = std::to_string(seed);
        host = std::make_unique<KubrinProcess>(std::vector<std::string>{"--headless", worldName(seed)},
                                               hostStorage.path, hostEnvironment());
        ASSERT_TRUE(host->waitFor("Opened the world \"" + worldName(seed) + "\"")) << host->finish() << "\n"
                                                                                   << host->out << host->err;
        waitFor(step + "-1-start", startScreen);
        joinFromStartScreen(step + "-2");
        waitFor(step + "-3-joined", inWorld);
        // Come to rest (a player in the water would sink there and see it
        // from below): under the open sky still.
        Picture before;
        const Picture rested = waitFor(step + "-4-rested", [&](const Picture& p) {
            const bool same = !before.empty() && changedScene(before, p) < 0.002;
            before = p;
            return same;
        });
        EXPECT_TRUE(inWorld(rested)) << "under the sky";
        ASSERT_FALSE(HasFailure());

        // Out through the pause screen's Save and Quit; the host saves as it
        // quits.
        screen->tap(XK_Escape);
        waitFor(step + "-5-paused", paused);
        spacedClickAt(210, 375);
        waitFor(step + "-6-left", startScreen);
        host->signal(SIGTERM);
        EXPECT_EQ(host->finish(), 0) << host->err;
        const Standing standing = readStanding(hostStorage.path, seed);
        ASSERT_TRUE(standing.saved);
        EXPECT_FALSE(standing.inLiquid)
            << standing.eyes.x << " " << standing.eyes.y << " " << standing.eyes.z;
        EXPECT_TRUE(standing.onSolid) << standing.eyes.x << " " << standing.eyes.y << " " << standing.eyes.z;
        host.reset();
    }
    quit(*game);
}
