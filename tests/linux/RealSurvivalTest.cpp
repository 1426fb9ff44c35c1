// A survival life in the real kubrin window: hurt by a fall, killed and
// brought back from the death screen, fed when hungry, put to sleep at night.
// Each world is prepared before the window opens with the game's own host and
// storage code; the window plays it with real input and is looked at through
// pictures, and what a picture cannot tell is read from the saved world.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorld = "Scene";

// A world prepared for each test, played in the window.
class RealSurvivalTest : public RealWindowTest {
protected:
    RealSurvivalTest() : RealWindowTest("real-survival") {}

    std::string worldFolder() const { return storage.path + "/games/com.lumeno/kubrinWorlds/" + kWorld; }

    // A key held for a while, as a walking player holds it.
    void hold(KeySym key, int32_t ms) {
        screen->key(key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        screen->key(key, false);
    }

    // The world opened by the options' autoload, as the prepared scene left it.
    std::unique_ptr<KubrinProcess> openScene(const std::string& options = "") {
        writeFile(optionsFile(), "dev_autoloadlevel:1\n" + options);
        auto game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        EXPECT_TRUE(game->waitFor("The game window is open")) << game->err;
        return game;
    }

    // Quits the game as the desktop would, and checks it quit cleanly, having
    // saved the world it played.
    void quit(KubrinProcess& game, bool inWorld = true) {
        RealWindowTest::quit(game);
        if (inWorld) {
            EXPECT_NE(game.out.find("Saved \"" + std::string(kWorld) + "\" (tick "), std::string::npos) << game.out;
        }
    }

    // The local player's saved record.
    std::unique_ptr<CompoundTag> savedPlayer() const {
        DBStorage saved(kWorld, worldFolder());
        std::unique_ptr<CompoundTag> tag = saved.loadPlayerData(std::string());
        EXPECT_NE(tag, nullptr);
        return tag;
    }

    LevelData savedLevel() const {
        LevelData saved;
        EXPECT_TRUE(LevelStorage::_readLevelDat(worldFolder(), saved).isOk());
        return saved;
    }
};

// A saved attribute's current value, NaN when it is missing.
float savedAttribute(const CompoundTag& player, const std::string& name) {
    const ListTag& list = player.getList("Attributes");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* entry = list.get(i);
        if (entry != nullptr && entry->getId() == Tag::Compound) {
            const auto& attribute = static_cast<const CompoundTag&>(*entry);
            if (attribute.getString("Name") == name) {
                return attribute.getFloat("Current");
            }
        }
    }
    return NAN;
}

// How many items of `id` the saved inventory holds.
int32_t savedCount(const CompoundTag& player, int32_t id) {
    const ListTag& list = player.getList("Inventory");
    int32_t count = 0;
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* entry = list.get(i);
        if (entry != nullptr && entry->getId() == Tag::Compound) {
            const auto& stack = static_cast<const CompoundTag&>(*entry);
            if (stack.getShort("id") == id) {
                count += static_cast<uint8_t>(stack.getByte("Count"));
            }
        }
    }
    return count;
}

// What a test prepares: the time of day, the local player's state, and the
// tiles built around the spawn, which answer where the player's feet stand.
struct Scene {
    int32_t time = 6000;
    float food = 20.0f;
    // Each item by the registry's pointer to it, and a count: the registry
    // is filled only when the host opens the world.
    std::vector<std::pair<Item**, int32_t>> items;
    std::function<Vec3(TileSource&, const TilePos& ground)> build;
};

// A flat survival world with the scene in it; the local player faces +z.
void makeWorld(const std::string& storageRoot, const Scene& scene) {
    HeadlessTestWorld world(storageRoot, {.worldName = kWorld});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil([&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
                        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const TilePos ground(spawn.x, region.getHeightmap(spawn.x, spawn.z), spawn.z);
    const Vec3 feet = scene.build ? scene.build(region, ground) : Vec3(spawn.x + 0.5f, ground.y, spawn.z + 0.5f);
    player.setPos(Vec3(feet.x, feet.y + 1.62f, feet.z));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    player.getAttribute(Player::hungerAttribute).setCurrentValue(scene.food);
    for (const auto& [item, count] : scene.items) {
        ItemInstance stack(**item, count, 0);
        ASSERT_TRUE(player.inventory.add(stack));
    }
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = scene.time;
    ASSERT_TRUE(host.close().isOk());
}

// A button's slate face.
bool isButton(uint8_t r, uint8_t g, uint8_t b) {
    return r > 55 && r < 120 && std::abs(r - g) < 10 && b > r + 5 && b < r + 30;
}

// The red of the hearts, in the left half of the status rows above the hot bar.
double heartsShown(const XScreen::Picture& p) {
    return p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width / 2, p.height);
}

bool skyAbove(const XScreen::Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5;
}

} // namespace

// A fall from a tower's top onto a ledge hurts; the next fall, to the ground
// far below, kills. The death screen's respawn button brings the player back
// to the world's spawn, whole again.
TEST_F(RealSurvivalTest, AFallHurtsAFurtherFallKillsAndTheDeathScreenRespawns) {
    TilePos tower;
    Scene scene;
    scene.build = [&](TileSource& region, const TilePos& ground) {
        // The tower stands 30 tiles high, eight tiles from the spawn; its
        // ledge, eight tiles down, spreads four tiles out on every side, so
        // that a step off the top lands on it whichever way the view faces;
        // the ground is 22 below.
        tower = TilePos(ground.x + 8, ground.y, ground.z);
        for (int32_t y = ground.y; y < ground.y + 30; ++y) {
            region.setTile(tower.x, y, tower.z, Tile::stone->id, 3);
        }
        for (int32_t x = -4; x <= 4; ++x) {
            for (int32_t z = -4; z <= 4; ++z) {
                region.setTile(tower.x + x, ground.y + 21, tower.z + z, Tile::stone->id, 3);
            }
        }
        return Vec3(tower.x + 0.5f, ground.y + 30, tower.z + 0.5f);
    };
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, scene));
    const LevelData prepared = savedLevel();

    std::unique_ptr<KubrinProcess> game = openScene();
    const double whole = heartsShown(waitForPicture(*game, "1-on-the-tower", [](const XScreen::Picture& p) {
        return skyAbove(p) && heartsShown(p) > 0.002;
    }));

    // Short steps forward, each looked at, until the hearts are fewer.
    waitForPicture(*game, "2-hurt-on-the-ledge", [&](const XScreen::Picture& p) {
        const double hearts = heartsShown(p);
        if (hearts > whole * 0.9) {
            hold(XK_w, 250);
            return false;
        }
        return hearts > whole * 0.4;
    });
    // Its heading and its Main Menu button's face (the buttons come after a
    // moment): the world behind its red veil may show the sky.
    const auto deathScreen = [](const XScreen::Picture& p) {
        return p.share(isButton, 460, 245, 660, 295) > 0.3 &&
               p.share(isWhite, p.width / 3, p.height / 8, p.width * 2 / 3, p.height / 3) > 0.003;
    };
    waitForPicture(*game, "3-died", [&](const XScreen::Picture& p) {
        if (!deathScreen(p)) {
            hold(XK_w, 250);
            return false;
        }
        return true;
    });
    // Its two buttons come after a moment: grey faces with their words, the
    // respawn button left of the middle.
    waitForPicture(*game, "4-death-screen-buttons", [&](const XScreen::Picture& p) {
        return deathScreen(p) && p.share(isButton, 190, 245, 390, 295) > 0.3 &&
               p.share(isWhite, 190, 245, 390, 295) > 0.01 && p.share(isButton, 460, 245, 660, 295) > 0.3;
    });
    // Shown with its words white, it answers: one click brings the player
    // back (a second would move the view the world holds again).
    clickAt(290, 270);
    waitForPicture(*game, "5-respawned",
                   [&](const XScreen::Picture& p) { return skyAbove(p) && heartsShown(p) > whole * 0.95; });
    quit(*game);

    const std::unique_ptr<CompoundTag> player = savedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(savedAttribute(*player, "generic.health"), 20.0f);
    const ListTag& position = player->getList("Pos");
    EXPECT_LT(std::abs(position.getFloat(0) - (prepared.spawn.x + 0.5f)), 4.0f) << "at the spawn, not the tower";
    EXPECT_LT(std::abs(position.getFloat(2) - (prepared.spawn.z + 0.5f)), 4.0f);
}

namespace {

// The shanks' meat.
bool isMeat(uint8_t r, uint8_t g, uint8_t b) {
    return r > 150 && g > 70 && g < 125 && b < 70;
}

// The food row, right of the middle above the hot bar.
double foodShown(const XScreen::Picture& p) {
    return p.share(isMeat, p.width * 53 / 100, p.height * 75 / 100, p.width * 83 / 100, p.height * 82 / 100);
}

// A loaf's crust.
bool isBread(uint8_t r, uint8_t g, uint8_t b) {
    return r > 170 && g > 110 && g < 200 && b < 130 && r > b + 60;
}

// The first slot of the hot bar, the one in hand.
double breadInHand(const XScreen::Picture& p) {
    return p.share(isBread, p.width * 18 / 100, p.height * 86 / 100, p.width * 26 / 100, p.height * 99 / 100);
}

// Mean brightness of a rectangle, 0 to 255.
double brightness(const XScreen::Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    double sum = 0.0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t* c = p.at(x, y);
            sum += (c[0] + c[1] + c[2]) / 3.0;
        }
    }
    const double all = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    return all > 0.0 ? sum / all : 0.0;
}

// The veil of sleep over the night sky.
bool isVeiled(uint8_t r, uint8_t g, uint8_t b) {
    return r < 40 && g < 40 && b >= r + 4 && b >= g + 4;
}

// The blanket, lit or in the dark.
bool isBlanket(uint8_t r, uint8_t g, uint8_t b) {
    return r > 12 && r > 2 * g && r > 2 * b;
}

} // namespace

// A hungry player holds the use button with a loaf in hand, looking at
// nothing within reach: the loaf is eaten, the hand is empty, the food row
// rises by five halves, and the saved player holds no bread.
TEST_F(RealSurvivalTest, AHungryPlayerEatsBreadAndTheFoodRowRises) {
    Scene scene;
    scene.food = 6.0f;
    scene.items.emplace_back(&Item::bread, 1);
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, scene));

    std::unique_ptr<KubrinProcess> game = openScene();
    const double hungry = foodShown(waitForPicture(*game, "1-hungry", [](const XScreen::Picture& p) {
        return skyAbove(p) && foodShown(p) > 0.001 && breadInHand(p) > 0.03;
    }));
    screen->button(3, true);
    waitForPicture(*game, "2-eaten", [&](const XScreen::Picture& p) {
        return breadInHand(p) < 0.005 && foodShown(p) > hungry * 1.5;
    });
    screen->button(3, false);
    quit(*game);

    const std::unique_ptr<CompoundTag> player = savedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(savedAttribute(*player, "player.hunger"), 11.0f) << "a loaf feeds 5";
    EXPECT_EQ(savedCount(*player, Item::bread->id), 0);
}

// At midnight a bed stands before the player: used, the view fades under the
// veil of sleep, the night passes, the morning is lighter and the saved time
// is the next morning.
TEST_F(RealSurvivalTest, SleepingInABedAtNightPassesTheNight) {
    Scene scene;
    scene.time = 14400;
    scene.build = [](TileSource& region, const TilePos& ground) {
        // The bed's foot one tile ahead on two stones, its head beyond; the
        // player stands on a slab, so that a level look meets the foot's end.
        region.setTileAndData(ground.x, ground.y, ground.z, FullTile(Tile::stoneSlab->id, 0), 3);
        for (int32_t z = 1; z <= 2; ++z) {
            region.setTile(ground.x, ground.y, ground.z + z, Tile::stone->id, 3);
            region.setTile(ground.x, ground.y + 1, ground.z + z, Tile::stone->id, 3);
        }
        region.setTileAndData(ground.x, ground.y + 2, ground.z + 1, FullTile(Tile::bed->id, 0), 3);
        region.setTileAndData(ground.x, ground.y + 2, ground.z + 2, FullTile(Tile::bed->id, 8), 3);
        return Vec3(ground.x + 0.5f, ground.y + 0.5f, ground.z + 0.5f);
    };
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, scene));

    // Peaceful: no monster comes near the bed.
    std::unique_ptr<KubrinProcess> game = openScene("game_difficulty:0\n");
    const auto topLight = [](const XScreen::Picture& p) { return brightness(p, 0, 0, p.width, p.height / 5); };
    // The player lands on the slab a few frames after the world opens (the
    // view starts a little higher): standing, the eye is just under the
    // bed's frame and the blanket's end fills the top of the view.
    const XScreen::Picture night = waitForPicture(*game, "1-night-at-the-bed", [](const XScreen::Picture& p) {
        return heartsShown(p) > 0.002 && p.share(isSky, 0, 0, p.width, p.height / 5) < 0.05 &&
               p.share(isBlanket, p.width / 4, 0, p.width * 3 / 4, p.height / 2) > 0.2;
    });
    const double dark = topLight(night);
    screen->click(3);
    // Lying down, the view fades under a navy veil, bluer than the night sky.
    waitForPicture(*game, "2-asleep", [](const XScreen::Picture& p) {
        return p.share(isVeiled, 0, 0, p.width, p.height / 5) > 0.9;
    });
    waitForPicture(*game, "3-morning", [&](const XScreen::Picture& p) { return topLight(p) > dark * 2.0 + 20.0; });
    quit(*game);

    const int64_t time = savedLevel().time;
    EXPECT_GE(time, 19200) << "the next morning";
    EXPECT_LT(time, 19200 + 4800);
}

namespace {

// The list of worlds, with a row in it or without one.
bool isPlayList(const XScreen::Picture& p) {
    return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2;
}
double rowText(const XScreen::Picture& p) {
    return p.share(isWhite, p.width / 8, p.height / 4, p.width * 3 / 4, p.height * 2 / 5);
}

} // namespace

// From the Play screen's list a world is deleted through its edit screen:
// its folder goes and the list is empty.
TEST_F(RealSurvivalTest, AWorldIsDeletedFromThePlayList) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, Scene()));
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-start", [](const XScreen::Picture& p) { return p.countColours() > 500; });
    clickAt(427, 200); // Play
    waitForPicture(game, "2-list", [](const XScreen::Picture& p) { return isPlayList(p) && rowText(p) > 0.002; });
    clickAt(710, 186); // the row's edit button
    waitForPicture(game, "3-edit", [](const XScreen::Picture& p) {
        return p.share(isRedFace, p.width * 3 / 4, 0, p.width, p.height / 7) > 0.1;
    });
    clickAt(730, 38); // Delete
    waitForPicture(game, "4-confirm", [](const XScreen::Picture& p) {
        return p.share(isRedFace, p.width * 3 / 4, 0, p.width, p.height / 7) < 0.02 &&
               p.share(isButton, p.width / 20, p.height * 65 / 100, p.width / 2, p.height * 75 / 100) > 0.3;
    });
    clickAt(235, 332); // Yes
    waitForPicture(game, "5-list-empty",
                   [](const XScreen::Picture& p) { return isPlayList(p) && rowText(p) < 0.0005; });
    EXPECT_FALSE(fs::exists(worldFolder()));
    quit(game, false);
}
