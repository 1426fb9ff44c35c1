// A real kubrin window joined to a real headless kubrin host uses the host's
// containers by real clicks: a chest, a burning furnace, a brewing stand and
// an anvil around and under the joined player. What the host kept is read
// back from its save once it has quit.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/JoinedWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// The joined window's id, under which the host keeps its player.
constexpr uint64_t kClientId = 730021;
constexpr uint64_t kReaderId = 730022;
constexpr int32_t kLogs = 2;
constexpr std::pair<int32_t, int32_t> kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

class RealMultiplayerContainersTest : public JoinedWindowTest {
protected:
    RealMultiplayerContainersTest() : JoinedWindowTest("real-multiplayer-containers") {}

    // The view turned as far as it goes, in steps a picture apart (so that
    // the pointer stays in the window until the game has taken each), then
    // left to settle: the middle of the view (the clouds move around it)
    // the same in two pictures.
    void lookAllTheWay(int32_t dy, const std::string& name) {
        int32_t steps = 40;
        waitFor(name + "-turning", [&](const Picture&) {
            screen->nudgeMouse(0, dy);
            return --steps == 0;
        });
        Picture before;
        waitFor(name, [&](const Picture& p) {
            bool same = !before.empty() && before.width == p.width && before.height == p.height;
            for (int32_t y = p.height / 3; same && y < p.height * 2 / 3; ++y) {
                for (int32_t x = p.width / 3; same && x < p.width * 2 / 3; ++x) {
                    same = std::equal(p.at(x, y), p.at(x, y) + 3, before.at(x, y));
                }
            }
            before = p;
            return same;
        });
    }
};

// The world of a host: flat, at noon. The joined player's record stands it
// on an anvil, with a brewing stand over its head, a chest on each side at
// eye level holding logs and a furnace on each side at its feet, burning
// iron ore with coal. It carries an iron sword and a nether wart.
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
    region.setTile(spawn.x, ground - 1, spawn.z, Tile::anvil->id, 0);
    region.setTile(spawn.x, ground + 2, spawn.z, Tile::brewingStand->id, 0);
    ASSERT_NE(dynamic_cast<BrewingStandTileEntity*>(region.getTileEntity(spawn.x, ground + 2, spawn.z)),
              nullptr);
    for (const auto& [dx, dz] : kSides) {
        const int32_t x = spawn.x + dx;
        const int32_t z = spawn.z + dz;
        region.setTile(x, ground + 1, z, Tile::chest->id, 3);
        auto* chest = dynamic_cast<ChestTileEntity*>(region.getTileEntity(x, ground + 1, z));
        ASSERT_NE(chest, nullptr);
        ItemInstance logs(*Tile::log, kLogs);
        chest->setItem(0, &logs);
        region.setTile(x, ground, z, Tile::furnace->id, 3);
        auto* furnace = dynamic_cast<FurnaceTileEntity*>(region.getTileEntity(x, ground, z));
        ASSERT_NE(furnace, nullptr);
        ItemInstance ore(*Tile::ironOre, 4);
        ItemInstance coal(*Item::coal, 4);
        furnace->setItem(FurnaceTileEntity::kInput, &ore);
        furnace->setItem(FurnaceTileEntity::kFuel, &coal);
    }
    ItemInstance sword(*Item::swordIron, 1);
    ItemInstance wart(*Item::netherWart, 1);
    player.inventory.setItem(Inventory::kLinkCount, &sword);
    player.inventory.setItem(Inventory::kLinkCount + 1, &wart);
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + Player::kEyeHeight, spawn.z + 0.5f));
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// What the host saved: the logs of the four chests, the brewing stand's
// ingredient and the joined player's items by id.
struct Saved {
    std::vector<int32_t> chestLogs;
    int32_t ingredient = 0;
    std::map<int32_t, int32_t> carried;
};

void readScene(const std::string& storageRoot, Saved& saved) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    std::unique_ptr<CompoundTag> record = level.getLevelStorage()->loadPlayerData(std::to_string(kClientId));
    ASSERT_NE(record, nullptr);
    const ListTag& inventory = record->getList("Inventory");
    for (int32_t i = 0; i < inventory.size(); ++i) {
        // Empty cells and the hot bar's links hold no count.
        if (const auto* stack = dynamic_cast<const CompoundTag*>(inventory.get(i));
            stack != nullptr && stack->getByte("Count") > 0) {
            saved.carried[stack->getShort("id")] += stack->getByte("Count");
        }
    }
    const TilePos spawn = level.getLevelData().spawn;
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", kReaderId));
    reader.clientId = static_cast<int64_t>(kReaderId);
    reader.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *reader.region;
    int32_t ground = 0;
    while (ground < 128 && region.getTile(spawn.x, ground, spawn.z) != Tile::anvil->id) {
        ++ground;
    }
    ++ground;
    for (const auto& [dx, dz] : kSides) {
        auto* chest =
            dynamic_cast<ChestTileEntity*>(region.getTileEntity(spawn.x + dx, ground + 1, spawn.z + dz));
        ASSERT_NE(chest, nullptr);
        const ItemInstance* logs = chest->getItem(0);
        saved.chestLogs.push_back(logs != nullptr && !logs->isNull() ? logs->count : 0);
    }
    auto* stand = dynamic_cast<BrewingStandTileEntity*>(region.getTileEntity(spawn.x, ground + 2, spawn.z));
    ASSERT_NE(stand, nullptr);
    const ItemInstance* ingredient = stand->getItem(BrewingStandTileEntity::kIngredient);
    saved.ingredient = ingredient != nullptr && !ingredient->isNull() ? ingredient->getId() : 0;
    ASSERT_TRUE(host.close().isOk());
}

// Wood: the chest's planks, the logs' bark.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 40 && r > g + 8 && g > b + 8;
}
// The stack counts' digits.
bool isGrey(uint8_t r, uint8_t g, uint8_t b) {
    return r > 110 && std::abs(r - g) < 10 && std::abs(r - b) < 10;
}
// Stone: the furnace's face, a neutral grey, dim in the shaft.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 25 && r < 210 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
// The nether wart.
bool isWart(uint8_t r, uint8_t g, uint8_t b) {
    return r > 100 && r > g + 50 && r > b + 50;
}
// An item drawn on the lists' dark cells: bright, or the logs' wood.
bool isDrawn(uint8_t r, uint8_t g, uint8_t b) {
    return isWood(r, g, b) || (!isPanel(r, g, b) && (r > 100 || g > 100 || b > 100));
}

// In window units at 854 x 480 (the menus' scale of 3).
double in(const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
          bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}
// The container screens' close button, red in the top right corner; the
// panels alone are too like stone to tell a screen from the world.
bool isCloseRed(uint8_t r, uint8_t g, uint8_t b) {
    return r > 110 && g < 60 && std::abs(g - b) < 10;
}
bool anyScreen(const Picture& p) {
    return in(p, 800, 0, 854, 55, isCloseRed) > 0.2;
}
bool noScreen(const Picture& p) {
    return in(p, 800, 0, 854, 55, isCloseRed) < 0.02;
}
double aimed(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 45 / 100, p.height * 45 / 100, p.width * 55 / 100, p.height * 55 / 100);
}

} // namespace

TEST_F(RealMultiplayerContainersTest, AJoinedPlayerUsesTheHostsChestFurnaceBrewingStandAndAnvil) {
    makeScene(hostStorage.path);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(startAndJoin(kClientId));
    // Joined: the chest ahead fills the view.
    waitFor("3-joined", [](const Picture& p) { return noScreen(p) && aimed(p, isWood) > 0.5; });
    ASSERT_FALSE(HasFailure());

    // The chest: its first cell shows the two logs, a grey "2" in the
    // cell's bottom right corner; a quick tap moves one to the player's
    // first free cell, the third, and leaves one, which shows no count.
    screen->click(3);
    const auto countShown = [](const Picture& p) { return in(p, 536, 136, 560, 164, isGrey); };
    waitFor("4-chest", [&](const Picture& p) {
        return anyScreen(p) && in(p, 495, 100, 545, 150, isWood) > 0.1 && countShown(p) > 0.02 &&
               in(p, 222, 100, 272, 150, isWood) < 0.01;
    });
    ASSERT_FALSE(HasFailure());
    spacedClickAt(517, 127);
    waitFor("5-chest-took-one", [&](const Picture& p) {
        return in(p, 495, 100, 545, 150, isWood) > 0.1 && countShown(p) < 0.005 &&
               in(p, 222, 100, 272, 150, isWood) > 0.1;
    });
    screen->tap(XK_Escape);
    waitFor("6-closed", noScreen);
    ASSERT_FALSE(HasFailure());

    // Down to a furnace at the feet: the host's fire and arrow move in this
    // window.
    waitFor("7-furnace-in-view", [&](const Picture& p) {
        if (aimed(p, isStone) < 0.9) {
            screen->nudgeMouse(0, 3);
            return false;
        }
        return true;
    });
    screen->click(3);
    const Picture burning = waitFor("8-furnace", [&](const Picture& p) {
        return anyScreen(p) && in(p, 460, 270, 520, 320, isFire) > 0.05;
    });
    ASSERT_FALSE(HasFailure());
    const auto arrow = [](const Picture& p) { return in(p, 560, 275, 640, 310, isWhite); };
    waitFor("9-furnace-later",
            [&](const Picture& p) { return anyScreen(p) && std::abs(arrow(p) - arrow(burning)) > 0.05; });
    screen->tap(XK_Escape);
    waitFor("10-closed", noScreen);
    ASSERT_FALSE(HasFailure());

    // Straight up to the brewing stand: the nether wart, the only thing its
    // list shows, goes into the ingredient's cell, which is chosen.
    lookAllTheWay(-30, "11-up");
    ASSERT_FALSE(HasFailure());
    screen->click(3);
    const auto wartListed = [](const Picture& p) { return in(p, 40, 106, 98, 164, isWart); };
    const auto ingredient = [](const Picture& p) { return in(p, 565, 148, 629, 212, isWart); };
    waitFor("12-brewing-stand",
            [&](const Picture& p) { return anyScreen(p) && wartListed(p) > 0.05 && ingredient(p) < 0.01; });
    ASSERT_FALSE(HasFailure());
    spacedClickAt(69, 135);
    waitFor("13-wart-in", [&](const Picture& p) { return wartListed(p) < 0.01 && ingredient(p) > 0.05; });
    screen->tap(XK_Escape);
    waitFor("14-closed", noScreen);
    ASSERT_FALSE(HasFailure());

    // Straight down to the anvil: its list holds the sword and the log; the
    // sword goes into the input cell, then back.
    lookAllTheWay(30, "15-down");
    ASSERT_FALSE(HasFailure());
    screen->click(3);
    const auto listed = [](const Picture& p, int32_t cell) {
        const int32_t x = 30 + 78 * cell;
        return in(p, x + 10, 106, x + 68, 164, isDrawn);
    };
    // The sword's blade.
    const auto input = [](const Picture& p) { return in(p, 316, 274, 392, 350, isGrey); };
    const Picture anvil = waitFor("16-anvil", [&](const Picture& p) {
        return anyScreen(p) && listed(p, 0) > 0.05 && listed(p, 1) > 0.05;
    });
    ASSERT_FALSE(HasFailure());
    spacedClickAt(69, 135);
    waitFor("17-sword-in", [&](const Picture& p) {
        return input(p) > input(anvil) + 0.05 && listed(p, 0) > 0.05 && listed(p, 1) < 0.01;
    });
    ASSERT_FALSE(HasFailure());
    spacedClickAt(354, 312);
    waitFor("18-sword-back", [&](const Picture& p) {
        return input(p) < input(anvil) + 0.02 && listed(p, 0) > 0.05 && listed(p, 1) > 0.05;
    });
    screen->tap(XK_Escape);
    waitFor("19-closed", noScreen);
    ASSERT_FALSE(HasFailure());

    // The host saves as it quits: one log fewer in one chest, the wart in the
    // stand, and the player carries what the anvil's list showed.
    host->signal(SIGTERM);
    EXPECT_EQ(host->finish(), 0) << host->err;
    EXPECT_NE(host->out.find("Saved \"World\""), std::string::npos) << host->out;
    quit(*game);
    EXPECT_EQ(readFile(storage.path + "/games/com.lumeno/kubrinmobi/clientId.txt"),
              std::to_string(kClientId));

    Saved saved;
    readScene(hostStorage.path, saved);
    int32_t logs = 0;
    int32_t fewer = 0;
    for (const int32_t count : saved.chestLogs) {
        logs += count;
        fewer += count == kLogs - 1 ? 1 : 0;
    }
    EXPECT_EQ(logs, 4 * kLogs - 1);
    EXPECT_EQ(fewer, 1);
    EXPECT_EQ(saved.ingredient, Item::netherWart->id);
    const std::map<int32_t, int32_t> carried{{Tile::log->id, 1}, {Item::swordIron->id, 1}};
    EXPECT_EQ(saved.carried, carried);
}
