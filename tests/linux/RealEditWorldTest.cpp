// The edit screen of a world in the real kubrin window, reached from the
// Play list by the row's edit button: a survival world whose player was
// saved drowning, switched to creative there, opens with the player alive;
// the always-day toggle turns at a click and the world keeps what it shows.
// Each world is prepared before the window opens with the game's own host
// and storage code; what a picture cannot tell is read from the saved world.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;
using Picture = XScreen::Picture;

constexpr const char* kWorld = "Pond";

// What a test prepares: the world's game type and day cycle, and the local
// player's health and air, set after the building.
struct Scene {
    int32_t gameType = 0;
    int32_t dayCycleStopTime = -1;
    float health = 20.0f;
    int32_t air = 300;
    // Builds about the spawn and answers where the feet stand; by default on
    // the ground at the spawn.
    std::function<Vec3(TileSource&, const TilePos& ground)> build;
};

// A flat world with the scene in it; the local player "Ada" faces +z.
void makeWorld(const std::string& storageRoot, const Scene& scene) {
    HeadlessTestWorld world(storageRoot, {.worldName = kWorld, .gameType = scene.gameType});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true, scene.gameType));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const TilePos ground(spawn.x, region.getHeightmap(spawn.x, spawn.z), spawn.z);
    const Vec3 feet =
        scene.build ? scene.build(region, ground) : Vec3(spawn.x + 0.5f, ground.y, spawn.z + 0.5f);
    player.setPos(Vec3(feet.x, feet.y + 1.62f, feet.z));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    player.getAttribute(SharedAttributes::health).setCurrentValue(scene.health);
    player.airSupply = scene.air;
    LevelData& data = level.getLevelData();
    data.time = 6000;
    data.dayCycleStopTime = scene.dayCycleStopTime;
    ASSERT_TRUE(host.close().isOk());
}

// A pit three deep and three wide dug into the ground at the spawn, full of
// still water: the feet on its floor, the eyes a tile under its surface.
Vec3 pond(TileSource& region, const TilePos& ground) {
    for (int32_t x = -1; x <= 1; ++x) {
        for (int32_t z = -1; z <= 1; ++z) {
            for (int32_t y = ground.y - 3; y < ground.y; ++y) {
                region.setTile(ground.x + x, y, ground.z + z, Tile::stillWater->id, 3);
            }
        }
    }
    return Vec3(ground.x + 0.5f, ground.y - 3, ground.z + 0.5f);
}

class RealEditWorldTest : public RealWindowTest {
protected:
    RealEditWorldTest() : RealWindowTest("real-edit-world") {}

    fs::path onlyWorld() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(worldsFolder())) {
            if (entry.is_directory()) {
                return entry.path();
            }
        }
        ADD_FAILURE() << "no world in " << worldsFolder();
        return fs::path(worldsFolder());
    }

    LevelData savedLevel() const {
        LevelData saved;
        EXPECT_TRUE(LevelStorage::_readLevelDat(onlyWorld().string(), saved).isOk());
        return saved;
    }

    std::unique_ptr<CompoundTag> savedPlayer() const {
        const fs::path folder = onlyWorld();
        DBStorage stored(folder.filename().string(), folder.string());
        std::unique_ptr<CompoundTag> tag = stored.loadPlayerData(std::string());
        EXPECT_NE(tag, nullptr);
        return tag;
    }

    // From the start screen through Play to the world's edit screen.
    void toEditScreen(KubrinProcess& game) {
        waitForPicture(game, "1-start", [](const Picture& p) { return p.countColours() > 500; });
        clickAt(427, 200); // Play
        waitForPicture(game, "2-play-list", isPlayList);
        clickAt(710, 186); // the row's edit button
        waitForPicture(game, "3-edit", isEditScreen);
    }

    // From the edit screen back to the list. A click on a screen just
    // changed may be lost: clicked again, seconds apart, until the list
    // shows.
    void backToList(KubrinProcess& game, const std::string& name) {
        int32_t looks = 0;
        waitForPicture(game, name, [&](const Picture& p) {
            const bool listed = isPlayList(p);
            if (!listed && isEditScreen(p) && looks++ % 20 == 0) {
                clickAt(70, 38); // Back
            }
            return listed;
        });
    }

    static bool isPlayList(const Picture& p) {
        return !isEditScreen(p) &&
               p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2 &&
               p.share(isWhite, p.width / 8, p.height / 4, p.width * 3 / 4, p.height * 2 / 5) > 0.002;
    }
    // Its red Delete button at the header's right.
    static bool isEditScreen(const Picture& p) {
        return p.share(isRedFace, p.width * 3 / 4, 0, p.width, p.height / 7) > 0.1;
    }
};

// The chosen game mode's blue face.
bool isSelected(uint8_t r, uint8_t, uint8_t b) {
    return r > 90 && b > 140 && b > r + 30;
}

// The red veil of the death screen over the view's top.
bool isDeathVeil(uint8_t r, uint8_t g, uint8_t b) {
    return r > g + 25 && r > b + 25;
}
bool isDeathScreen(const Picture& p) {
    return p.share(isDeathVeil, 0, 0, p.width, p.height / 3) > 0.6;
}

// Whether the always-day toggle (its switch right of its label, at 854 x
// 480) looks otherwise in b than in a.
bool toggleChanged(const Picture& a, const Picture& b) {
    int32_t changed = 0;
    int32_t all = 0;
    for (int32_t y = 382; y < 434; ++y) {
        for (int32_t x = 364; x < 472; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return changed * 10 > all;
}

// The bottom of the pond seen through its water: dim earth tinted blue
// green, nothing of the sky nor of a veil.
bool isPondView(uint8_t r, uint8_t g, uint8_t b) {
    return r < 80 && g > r + 4 && b > r + 4 && b < 120;
}
bool inThePond(const Picture& p) {
    return p.share(isPondView, 0, 0, p.width, p.height * 2 / 3) > 0.6;
}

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

} // namespace

// A survival world is saved with its player on the floor of a pond at the
// bottom of the flat world, a hit from death by drowning; switched to
// creative on its edit screen and opened from the list, it shows the pond
// around the player, who stays on its floor and alive while the world runs:
// nothing hurts a creative player, and nothing lets it sink out of the
// world.
TEST_F(RealEditWorldTest, ASurvivalWorldSavedUnderWaterOpensAliveInCreative) {
    Scene scene;
    scene.health = 2.0f;
    scene.air = -19;
    scene.build = pond;
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, scene));
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    toEditScreen(game);
    clickAt(312, 286); // Creative
    waitForPicture(game, "4-creative", [](const Picture& p) {
        return isEditScreen(p) && p.share(isSelected, 216, 260, 410, 312) > 0.3;
    });
    backToList(game, "5-play-list");
    clickAt(427, 170); // the world
    // Every picture from here on is looked at: the death screen would show
    // within two seconds of the world opening.
    bool died = false;
    int32_t inPond = 0;
    waitForPicture(game, "6-in-the-pond", [&](const Picture& p) {
        died = died || isDeathScreen(p);
        inPond = inThePond(p) ? inPond + 1 : 0;
        return died || inPond >= 40;
    });
    EXPECT_FALSE(died);
    quit(game);

    const LevelData level = savedLevel();
    EXPECT_EQ(level.gameType, 1);
    EXPECT_GE(level.time, 6000 + 60) << "the world ran three seconds and more";
    const std::unique_ptr<CompoundTag> player = savedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(savedAttribute(*player, "generic.health"), 2.0f);
    const ListTag& position = player->getList("Pos");
    EXPECT_NEAR(position.getFloat(1), 1.0f + 1.62f, 0.001f) << "the feet on the pond's floor";
}

// The always-day toggle of a creative world, clicked: it turns, and the
// world's "DayCycleStopTime" follows at once (5000 for on, -1 for off); the
// edit screen opened again shows what the world holds.
TEST_F(RealEditWorldTest, TheAlwaysDayToggleTurnsAtAClickAndIsSaved) {
    Scene scene;
    scene.gameType = 1;
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, scene));
    ASSERT_EQ(savedLevel().dayCycleStopTime, -1);
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    toEditScreen(game);
    const auto stopTime = [&] { return savedLevel().dayCycleStopTime; };
    const Picture off = waitForPicture(game, "4-toggle-off", [](const Picture& p) {
        return isEditScreen(p) && p.share(isSelected, 216, 260, 410, 312) > 0.3;
    });
    clickAt(418, 408); // Always Day
    const Picture on = waitForPicture(game, "5-toggle-on", [&](const Picture& p) {
        return isEditScreen(p) && toggleChanged(off, p) && stopTime() == 5000;
    });
    backToList(game, "6-play-list");
    clickAt(710, 186); // the row's edit button
    waitForPicture(game, "7-edit-again-on",
                   [&](const Picture& p) { return isEditScreen(p) && !toggleChanged(on, p); });
    EXPECT_EQ(stopTime(), 5000);
    clickAt(418, 408); // Always Day, off
    waitForPicture(game, "8-toggle-off-again", [&](const Picture& p) {
        return isEditScreen(p) && !toggleChanged(off, p) && stopTime() == -1;
    });
    quit(game);
    EXPECT_EQ(stopTime(), -1);
}
