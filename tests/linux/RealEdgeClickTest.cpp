// A left click in the real kubrin window while standing on a pillar's top,
// looking steeply down over its edge at nothing within reach: the pick falls
// back on the tile under the feet, which is there for building beside it,
// not for breaking. The click breaks nothing, in creative (the stone the
// player stands on) or in survival (the flower the player stands in, which a
// survival click would break at once). The world is prepared before the
// window opens with the game's own host and storage code, the view is turned
// down with the mouse, and the world is read back after the game saved it.

#include "linux/HeadlessHost.h"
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

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Edge";
// The pillar's height above the flat ground: far more than any reach along
// the look down.
constexpr int32_t kPillar = 16;
// Mouse steps, in pixels, each turning the view by about a degree.
constexpr int32_t kNudge = 3;
// The feet stand at the pillar's front edge, 0.3 of a tile ahead of its
// middle. The look meets the pillar's top (its edge 0.2 ahead of eyes 1.62
// above it) from 83 degrees down; the click is made at 58: past the 44.4
// degrees (a view whose y is below -0.7) from which the pick falls back on
// the tile under the feet, and short of the 72 degrees from which the look
// would still meet the tile the feet stand in, whose box is a whole tile.
constexpr float kAhead = 0.3f;
constexpr float kTopMet = 83.0f;
constexpr float kClickAt = 58.0f;

// A flat world at noon; the local player "Ada" stands at the front edge of
// a stone pillar, in survival in a flower on its dirt top, facing +z. The
// hot bar holds a gold block, then nothing. `top` is the tile under the
// feet.
void makeWorld(const std::string& storageRoot, int32_t gameType, TilePos& top) {
    HeadlessTestWorld world(storageRoot, {kWorld, gameType});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true, gameType));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (int32_t y = ground; y < ground + kPillar - 1; ++y) {
        region.setTile(spawn.x, y, spawn.z, Tile::stone->id, 3);
    }
    top = TilePos(spawn.x, ground + kPillar - 1, spawn.z);
    region.setTile(top.x, top.y, top.z, (gameType == 0 ? Tile::dirt : Tile::stone)->id, 3);
    if (gameType == 0) {
        region.setTile(top.x, top.y + 1, top.z, Tile::flower1->id, 3);
    }
    player.setPos(Vec3(top.x + 0.5f, top.y + 1 + 1.62f, top.z + 0.5f + kAhead));
    player.yRot = 0.0f;
    const int32_t first = gameType == 1 ? Inventory::kFirstReserveSlot : Inventory::kLinkCount;
    ItemInstance gold(*Tile::goldBlock, 1);
    player.inventory.setItem(first, &gold);
    player.inventory.clearSlot(first + 1);
    player.inventory.linkSlot(0, first);
    player.inventory.linkSlot(1, first + 1);
    host.tickNow(2);
    // Noon, however long the building took.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The tiles at `positions` of the saved world.
std::vector<TileID> savedTiles(const std::string& storageRoot, const std::vector<TilePos>& positions) {
    HeadlessTestWorld world(storageRoot, {kWorld, 0});
    EXPECT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos& at = positions.front();
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 8, false));
    reader.setPos(Vec3(at.x + 0.5f, 8.0f, at.z + 0.5f));
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(at.x, 4, at.z, 4); },
        [&] { host.tickNow(1); });
    std::vector<TileID> ids;
    for (const TilePos& pos : positions) {
        ids.push_back(reader.region->getTile(pos));
    }
    EXPECT_TRUE(host.close().isOk());
    return ids;
}

// The gold block's yellow, lit or in its shaded sides.
bool isGold(uint8_t r, uint8_t g, uint8_t b) {
    return r > 150 && g > 110 && b < 90 && r > b + 90;
}
// The grass of the flat ground far below.
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > 60 && g > r + 15 && g > b + 15;
}

// Around the crosshair, whose own lines take a tenth of it.
double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 45 / 100, p.height * 45 / 100, p.width * 55 / 100, p.height * 55 / 100);
}

// The bottom right corner of the view, where the hand is drawn.
double inHand(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 70 / 100, p.height * 72 / 100, p.width, p.height);
}

class RealEdgeClickTest : public RealWindowTest {
protected:
    RealEdgeClickTest() : RealWindowTest("real-edge-click") {}
};

} // namespace

TEST_F(RealEdgeClickTest, ALeftClickLookingDownOverAnEdgeBreaksNothing) {
    for (const int32_t gameType : {1, 0}) {
        SCOPED_TRACE(gameType == 0 ? "survival" : "creative");
        const std::string mode = gameType == 0 ? "survival-" : "creative-";
        std::filesystem::remove_all(worldsFolder());
        TilePos top;
        ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, gameType, top));
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        // The pointer already where the window centres it: the view starts
        // as saved.
        screen->moveMouse(640, 400);
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;

        waitForPicture(game, mode + "1-level", [](const Picture& p) {
            return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 && inHand(p, isGold) > 0.08;
        });
        // Down with the mouse from level until the look meets the pillar's
        // top, counting the steps, then back up by the share of them that
        // leaves the view at about 58 degrees down: the ground far below
        // fills it, also under the crosshair.
        int32_t steps = 0;
        waitForPicture(game, mode + "2-on-the-top", [&](const Picture& p) {
            if (p.share(isSky, 0, 0, p.width, p.height / 5) > 0.01 || aimed(p, isGrass) > 0.5) {
                screen->nudgeMouse(0, kNudge);
                ++steps;
                return false;
            }
            return true;
        });
        // Up the same way, a step a picture.
        int32_t back =
            static_cast<int32_t>(static_cast<float>(steps) * (kTopMet - kClickAt) / kTopMet + 0.5f);
        waitForPicture(game, mode + "3-looking-down", [&](const Picture& p) {
            if (back > 0) {
                screen->nudgeMouse(0, -kNudge);
                --back;
                return false;
            }
            return p.share(isGrass, 0, 0, p.width, p.height / 2) > 0.9 && aimed(p, isGrass) > 0.8 &&
                   inHand(p, isGold) > 0.08;
        });
        screen->click(1);
        // The next slot after the click: once the hand is empty, the click
        // has been handled before it.
        screen->tap(XK_2);
        waitForPicture(game, mode + "4-clicked", [](const Picture& p) {
            return inHand(p, isGold) < 0.005 && p.share(isGrass, 0, 0, p.width, p.height / 2) > 0.5;
        });
        quit(game);
        EXPECT_NE(game.out.find("Saved \"" + std::string(kWorld) + "\" (tick "), std::string::npos)
            << game.out;
        if (HasFailure()) {
            return;
        }
        const std::vector<TileID> saved = savedTiles(storage.path, {top, TilePos(top.x, top.y + 1, top.z)});
        EXPECT_EQ(saved[0], (gameType == 0 ? Tile::dirt : Tile::stone)->id) << "the tile under the feet";
        EXPECT_EQ(saved[1], gameType == 0 ? Tile::flower1->id : 0) << "the tile the feet stand in";
    }
}
