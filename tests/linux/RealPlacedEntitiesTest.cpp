// Entities that a player's use puts into the world are drawn at once in the
// real kubrin window: a minecart placed on a rail and a sheep from a spawn
// egg. The world is prepared before the window opens with the game's own
// host and storage code; the view is lowered by real mouse movement onto a
// field of rails, the right button uses the held item, and pictures tell
// what is drawn; the saved world tells what was made.

#include "linux/HeadlessHost.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/entity/item/Minecart.h"
#include "world/item/Item.h"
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
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Rails";
constexpr int32_t kSheep = 13;

// A flat survival world at noon; the local player "Ada" faces +z over a
// field of rails that starts a tile ahead; the hot bar holds a minecart,
// then a sheep spawn egg.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {kWorld, 0});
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
    for (int32_t x = spawn.x - 3; x <= spawn.x + 3; ++x) {
        for (int32_t z = spawn.z + 1; z <= spawn.z + 6; ++z) {
            region.setTile(x, ground, z, Tile::rail->id, 3);
        }
    }
    player.setPos(Vec3(spawn.x + 0.5f, ground + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    ItemInstance cart(*Item::minecart, 1);
    ItemInstance egg(*Item::monsterPlacer, 1, kSheep);
    player.inventory.setItem(Inventory::kLinkCount, &cart);
    player.inventory.setItem(Inventory::kLinkCount + 1, &egg);
    player.inventory.linkSlot(0, Inventory::kLinkCount);
    player.inventory.linkSlot(1, Inventory::kLinkCount + 1);
    host.tickNow(2);
    // Noon, however long the building took.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// How many entities of a kind (the low byte of their type, the save id) the
// saved world holds around the spawn.
int32_t savedEntities(const std::string& storageRoot, int32_t kind) {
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
    // A loaded chunk reads its stored entities on its second tick.
    host.tickNow(3);
    const AABB around(Vec3(spawn.x - 8.0f, 0.0f, spawn.z - 8.0f),
                      Vec3(spawn.x + 8.0f, 128.0f, spawn.z + 16.0f));
    int32_t count = 0;
    for (const Entity* entity : reader.region->getEntities(nullptr, around)) {
        count += (static_cast<int32_t>(entity->getEntityTypeId()) & 0xFF) == kind ? 1 : 0;
    }
    EXPECT_TRUE(host.close().isOk());
    return count;
}

// The minecart's iron, dark grey in the noon light.
bool isCart(uint8_t r, uint8_t g, uint8_t b) {
    return r < 110 && r > 25 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
// Where the placed things stand: the middle of the view, below the clouds.
double ahead(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 3 / 10, p.height * 2 / 5, p.width * 7 / 10, p.height * 3 / 4);
}

// The share of that middle which differs from an earlier picture of the same
// view: what came into it (the sheep's wool, light in the sun and grey in its
// shade, looks too much like the rails' steel to be told by its colour).
double changedAhead(const Picture& before, const Picture& p) {
    if (before.width != p.width || before.height != p.height) {
        return 0.0;
    }
    int32_t changed = 0;
    int32_t all = 0;
    for (int32_t y = p.height * 2 / 5; y < p.height * 3 / 4; ++y) {
        for (int32_t x = p.width * 3 / 10; x < p.width * 7 / 10; ++x) {
            const uint8_t* a = before.at(x, y);
            const uint8_t* b = p.at(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(changed) / all;
}

class RealPlacedEntitiesTest : public RealWindowTest {
protected:
    RealPlacedEntitiesTest() : RealWindowTest("real-placed-entities") {}

    // The world opened by the options' autoload, with the pointer already
    // where the window centres it: the view starts as saved, level, along
    // the rails.
    std::unique_ptr<KubrinProcess> openRails() {
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        screen->moveMouse(640, 400);
        auto game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        EXPECT_TRUE(game->waitFor("The game window is open")) << game->err;
        waitForPicture(*game, "1-level", [](const Picture& p) {
            return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 &&
                   p.share(isHeart, 0, 0, p.width, p.height) > 0.002;
        });
        return game;
    }

    // The view at rest after a turn: the middle the same in two pictures
    // running.
    Picture waitForStill(KubrinProcess& game, const std::string& name) {
        Picture before;
        return waitForPicture(game, name, [&](const Picture& p) {
            const bool still = !before.empty() && changedAhead(before, p) < 0.001;
            before = p;
            return still;
        });
    }

    // The view lowered by `steps` small mouse movements (raised when
    // negative).
    void lookDown(int32_t steps) {
        for (int32_t i = 0; i < std::abs(steps); ++i) {
            screen->nudgeMouse(0, steps > 0 ? 4 : -4);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
};

} // namespace

// The view lowered onto the rails three tiles ahead: a minecart used there
// shows at once, and is in the saved world.
TEST_F(RealPlacedEntitiesTest, AMinecartPlacedOnARailShowsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path));
    std::unique_ptr<KubrinProcess> game = openRails();
    lookDown(45);
    const Picture rails = waitForStill(*game, "2-on-the-rails");
    screen->click(3);
    waitForPicture(*game, "3-minecart",
                   [&](const Picture& p) { return ahead(p, isCart) > ahead(rails, isCart) + 0.1; });
    quit(*game);
    EXPECT_EQ(savedEntities(storage.path, static_cast<int32_t>(Minecart::kType) & 0xFF), 1);
}

// The view lowered onto the rails two tiles ahead: a sheep egg used there
// shows its sheep at once.
TEST_F(RealPlacedEntitiesTest, ASheepFromASpawnEggShowsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path));
    std::unique_ptr<KubrinProcess> game = openRails();
    screen->tap(XK_2);
    lookDown(60);
    const Picture rails = waitForStill(*game, "2-on-the-rails");
    screen->click(3);
    waitForPicture(*game, "3-sheep", [&](const Picture& p) { return changedAhead(rails, p) > 0.05; });
    quit(*game);
}
