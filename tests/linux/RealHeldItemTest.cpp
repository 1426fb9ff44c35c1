// The first-person view of the real kubrin window shows what the player
// holds: a tile as a small block, an item as its icon, and with an empty hand
// the bare arm. The world is prepared before the window opens with the
// game's own host and storage code; the hot bar's number keys change the
// hand, and pictures tell what is drawn at the bottom right of the view.

#include "linux/HeadlessHost.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Hand";

// A flat world at noon with the local player "Ada" on open grass, facing
// +z; the hot bar holds a gold block, nothing, then a diamond sword.
void makeWorld(const std::string& storageRoot, int32_t gameType) {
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
    const int32_t ground = player.region->getHeightmap(spawn.x, spawn.z);
    player.setPos(Vec3(spawn.x + 0.5f, ground + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    // The hot bar's first three places: in creative the inventory's reserve
    // slots, in survival its first slots.
    const int32_t first = gameType == 1 ? Inventory::kFirstReserveSlot : Inventory::kLinkCount;
    ItemInstance gold(*Tile::goldBlock, 1);
    ItemInstance sword(*Item::swordDiamond, 1);
    player.inventory.setItem(first, &gold);
    player.inventory.clearSlot(first + 1);
    player.inventory.setItem(first + 2, &sword);
    for (int32_t slot = 0; slot < 3; ++slot) {
        player.inventory.linkSlot(slot, first + slot);
    }
    host.tickNow(2);
    // Noon, however long the building took.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The gold block's yellow, lit or in its shaded sides.
bool isGold(uint8_t r, uint8_t g, uint8_t b) {
    return r > 150 && g > 110 && b < 90 && r > b + 90;
}
// The diamond sword's cyan blade, lit or in its shaded edges: neither the
// grass's green nor the sky's blue.
bool isDiamond(uint8_t r, uint8_t g, uint8_t b) {
    return g > 90 && r < g - 40 && b > g - 30 && b < g + 30;
}
// The bare arm: the default skin's hand and its sleeve.
bool isArm(uint8_t r, uint8_t g, uint8_t b) {
    const bool skin = r > 140 && r > g + 20 && g > b && b > 50;
    const bool sleeve = b > 90 && b > g + 40 && r > g;
    return skin || sleeve;
}

// The bottom right corner of the view, where the hand is drawn (beside and
// over the hot bar's last, empty slots).
double inHand(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 70 / 100, p.height * 72 / 100, p.width, p.height);
}

class RealHeldItemTest : public RealWindowTest {
protected:
    RealHeldItemTest() : RealWindowTest("real-held-item") {}
};

} // namespace

// Looking over open grass at nothing within reach, in survival and in
// creative: the gold block is held as a block, the empty hand shows the arm,
// the sword its blade; each goes when the next is chosen.
TEST_F(RealHeldItemTest, TheFirstPersonViewShowsTheHeldItemOrTheArm) {
    for (const int32_t gameType : {0, 1}) {
        SCOPED_TRACE(gameType == 0 ? "survival" : "creative");
        const std::string mode = gameType == 0 ? "survival-" : "creative-";
        std::filesystem::remove_all(worldsFolder());
        ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, gameType));
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        // The pointer already where the window centres it: the view starts
        // as saved, away from the sun.
        screen->moveMouse(640, 400);
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;

        waitForPicture(game, mode + "1-gold-block", [](const Picture& p) {
            return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 && inHand(p, isGold) > 0.08;
        });
        screen->tap(XK_2);
        waitForPicture(game, mode + "2-bare-arm",
                       [](const Picture& p) { return inHand(p, isGold) < 0.005 && inHand(p, isArm) > 0.05; });
        screen->tap(XK_3);
        waitForPicture(game, mode + "3-sword", [](const Picture& p) {
            return inHand(p, isArm) < 0.01 && inHand(p, isDiamond) > 0.01;
        });
        quit(game);
        if (HasFailure()) {
            return;
        }
    }
}
