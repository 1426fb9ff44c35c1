// The difficulty changed in a running world of the real kubrin window takes
// effect at once: set to its lowest stop on the settings screen, it sends
// the monsters away. The world is prepared before the window opens with the
// game's own host and storage code; the pause and settings screens are used
// by real clicks, and pictures and the saved world tell what became of the
// zombie shut in a box before the player.

#include "linux/HeadlessHost.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Zombie";
constexpr int32_t kZombie = 32;

void fill(TileSource& region, const TilePos& a, const TilePos& b, TileID id) {
    for (int32_t x = a.x; x <= b.x; ++x) {
        for (int32_t y = a.y; y <= b.y; ++y) {
            for (int32_t z = a.z; z <= b.z; ++z) {
                region.setTile(x, y, z, id, 3);
            }
        }
    }
}

// A flat survival world at noon on normal difficulty. Three tiles before the
// local player "Ada", who faces +z, a box of wool with a glass front
// and a stone roof (its shade keeps the zombie from burning) holds a zombie.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {kWorld, 0});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    level.setDifficulty(2);
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t y = region.getHeightmap(spawn.x, spawn.z);
    const int32_t x = spawn.x;
    const int32_t z = spawn.z;
    fill(region, TilePos(x - 2, y, z + 3), TilePos(x + 2, y + 2, z + 6), Tile::wool->id);
    fill(region, TilePos(x - 1, y, z + 4), TilePos(x + 1, y + 2, z + 5), 0);
    fill(region, TilePos(x - 1, y, z + 3), TilePos(x + 1, y + 2, z + 3), Tile::glass->id);
    fill(region, TilePos(x - 3, y + 3, z + 2), TilePos(x + 3, y + 3, z + 7), Tile::stone->id);
    std::unique_ptr<Mob> zombie = EntityFactory::createSpawnedEntity(static_cast<EntityType>(kZombie), region,
                                                                     Vec3(x + 0.5f, y, z + 4.5f));
    ASSERT_NE(zombie, nullptr);
    zombie->persistent = true;
    ASSERT_TRUE(level.addEntity(std::move(zombie)));
    player.setPos(Vec3(x + 0.5f, y + 1.62f, z + 0.5f));
    player.yRot = 0.0f;
    host.tickNow(2);
    // Noon, however long the building took.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// How many zombies the saved world holds around the spawn.
int32_t savedZombies(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {kWorld, 0});
    EXPECT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 8, false));
    reader.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(spawn.x, 4, spawn.z, 8); },
        [&] { host.tickNow(1); });
    const AABB around(Vec3(spawn.x - 8.0f, 0.0f, spawn.z - 8.0f),
                      Vec3(spawn.x + 8.0f, 128.0f, spawn.z + 16.0f));
    int32_t count = 0;
    for (const Entity* entity : reader.region->getEntities(nullptr, around)) {
        count += (static_cast<int32_t>(entity->getEntityTypeId()) & 0xFF) == kZombie ? 1 : 0;
    }
    EXPECT_TRUE(host.close().isOk());
    return count;
}

// Behind the glass: the grey of the wool and the glass in the box's shade,
// or the zombie's coloured skin and clothes before it.
double zombieShown(const Picture& p) {
    return p.share(
        [](uint8_t r, uint8_t g, uint8_t b) {
            return std::max({std::abs(r - g), std::abs(g - b), std::abs(r - b)}) > 25;
        },
        p.width * 45 / 100, p.height * 40 / 100, p.width * 55 / 100, p.height * 65 / 100);
}

class RealDifficultyTest : public RealWindowTest {
protected:
    RealDifficultyTest() : RealWindowTest("real-difficulty") {}

    // Clicks further apart than a double press and a game tick.
    void spacedClickAt(int32_t x, int32_t y) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(600));
        screen->click(1);
        lastClick = std::chrono::steady_clock::now();
    }

    // A press held as a player holds it, let go once `moved` shows: the
    // slider follows the pointer only while pressed across frames.
    template <typename Moved>
    void heldClickAt(KubrinProcess& game, const std::string& name, int32_t x, int32_t y, Moved moved) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(600));
        screen->button(1, true);
        waitForPicture(game, name, moved);
        screen->button(1, false);
        lastClick = std::chrono::steady_clock::now();
    }

    std::chrono::steady_clock::time_point lastClick;
};

} // namespace

// The zombie stands behind the glass on normal difficulty; the settings
// screen, opened from the pause screen, sets the difficulty to its lowest
// stop; back in the world the box is empty, the options file says so, and
// the saved world holds no zombie.
TEST_F(RealDifficultyTest, TheLowestDifficultySendsTheMonstersAwayAtOnce) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path));
    writeFile(optionsFile(), "dev_autoloadlevel:1\ngame_difficulty:2\n");
    // The pointer already where the window centres it: the view starts as
    // saved, level, at the box.
    screen->moveMouse(640, 400);
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const auto inWorld = [](const Picture& p) {
        return p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width / 2, p.height) > 0.002;
    };
    waitForPicture(game, "1-zombie-in-the-box",
                   [&](const Picture& p) { return inWorld(p) && zombieShown(p) > 0.2; });
    ASSERT_FALSE(HasFailure());

    // The pause screen's white button labels, and no settings' category
    // column, whose labels are white too.
    const auto paused = [](const Picture& p) {
        return p.share(isWhite, 0, p.height / 4, p.width / 2, p.height * 3 / 4) > 0.005 &&
               p.share(isCategoryColumn, 0, p.height / 4, p.width / 10, p.height * 3 / 4) < 0.05;
    };
    screen->tap(XK_Escape);
    waitForPicture(game, "2-paused", paused);
    spacedClickAt(210, 279); // Settings
    // The game pane: its difficulty slider's stops run from x 510 (peaceful)
    // to 818 on the row at y 281.
    waitForPicture(game, "3-settings", [](const Picture& p) {
        return p.share(isCategoryColumn, 0, p.height / 4, p.width / 10, p.height * 3 / 4) > 0.2;
    });
    // The thumb, light grey, at the lowest stop and gone from normal's.
    const auto isThumb = [](uint8_t r, uint8_t g, uint8_t b) {
        return r > 170 && std::abs(r - g) < 15 && std::abs(g - b) < 25;
    };
    heldClickAt(game, "3-thumb-at-peaceful", 510, 281, [&](const Picture& p) {
        return p.share(isThumb, 500, 265, 520, 298) > 0.5 && p.share(isThumb, 680, 265, 700, 298) < 0.1;
    });
    spacedClickAt(72, 37); // Back
    waitForPicture(game, "4-paused-again", paused);
    spacedClickAt(210, 183); // Back to Game
    waitForPicture(game, "5-box-empty",
                   [&](const Picture& p) { return inWorld(p) && zombieShown(p) < 0.02; });
    quit(game);

    std::ifstream file(optionsFile());
    std::stringstream options;
    options << file.rdbuf();
    EXPECT_NE(options.str().find("game_difficulty:0"), std::string::npos) << options.str();
    EXPECT_EQ(savedZombies(storage.path), 0);
}
