// The player's movement in the real kubrin window: walk, sprint and sneak on
// open ground, sneak at a ledge, jump onto a tile one high, swim up through a
// pool and fly in creative. Each scene is prepared before the window opens by
// the game's own host and storage code; real keys move the player, and
// pictures and the saved player record tell where it went.
//
// The scenes do not depend on where the view starts facing: the ground, the
// island, the hole and the pool are alike on every side, and the flying
// player's marker rings it.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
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
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Moves";
// A player's position is its eyes' height; its feet are this far below.
constexpr float kEyes = 1.62f;

// What a scene builds around the spawn; it answers where the feet stand.
using Build = std::function<Vec3(TileSource&, const TilePos& ground)>;

// A flat world at noon with the local player "Ada" placed by `build`, in
// survival or (gameType 1) creative.
void makeWorld(const std::string& storageRoot, const Build& build, int32_t gameType = 0) {
    HeadlessTestWorld world(storageRoot, {.worldName = kWorld, .gameType = gameType});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true, gameType));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil([&] { return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12); },
                        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    const TilePos ground(spawn.x, region.getHeightmap(spawn.x, spawn.z), spawn.z);
    const Vec3 feet = build ? build(region, ground) : Vec3(ground.x + 0.5f, ground.y, ground.z + 0.5f);
    player.setPos(Vec3(feet.x, feet.y + kEyes, feet.z));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// Fills the box of tiles from `a` to `b`, both included (0: with air).
void fill(TileSource& region, const TilePos& a, const TilePos& b, TileID id) {
    for (int32_t x = a.x; x <= b.x; ++x) {
        for (int32_t y = a.y; y <= b.y; ++y) {
            for (int32_t z = a.z; z <= b.z; ++z) {
                region.setTile(x, y, z, id, 3);
            }
        }
    }
}

// Where the saved player stood and how it moved in its last tick.
struct Saved {
    Vec3 feet;
    Vec3 motion;
    bool flying = false;

    float horizontalSpeed() const { return std::sqrt(motion.x * motion.x + motion.z * motion.z); }
    float horizontalDistance(const Vec3& from) const {
        return std::sqrt((feet.x - from.x) * (feet.x - from.x) + (feet.z - from.z) * (feet.z - from.z));
    }
};

class RealMovementTest : public RealWindowTest {
protected:
    RealMovementTest() : RealWindowTest("real-movement") {}

    std::string worldFolder() const { return worldsFolder() + "/" + kWorld; }

    // The world opened by the options' autoload.
    std::unique_ptr<KubrinProcess> openScene() {
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        auto game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        EXPECT_TRUE(game->waitFor("The game window is open")) << game->err;
        return game;
    }

    // Keys held down, as a player holds them; released in reverse.
    void press(const std::vector<KeySym>& keys) {
        for (const KeySym key : keys) {
            screen->key(key, true);
        }
    }
    void release(const std::vector<KeySym>& keys) {
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            screen->key(*key, false);
        }
    }
    // A press, a pause, a release: spread over game ticks, so that two of
    // them one after the other count as a double press.
    void spacedTap(KeySym key) {
        screen->key(key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        screen->key(key, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }

    // Quits while `held` stays down, so that the save keeps the last tick's
    // motion; then lets the keys go.
    void quitHolding(KubrinProcess& game, const std::vector<KeySym>& held) {
        quit(game);
        release(held);
        EXPECT_NE(game.out.find("Saved \"" + std::string(kWorld) + "\" (tick "), std::string::npos) << game.out;
    }

    Saved saved() const {
        Saved result;
        DBStorage storage(kWorld, worldFolder());
        const std::unique_ptr<CompoundTag> tag = storage.loadPlayerData(std::string());
        EXPECT_NE(tag, nullptr);
        if (tag != nullptr) {
            const ListTag& pos = tag->getList("Pos");
            result.feet = Vec3(pos.getFloat(0), pos.getFloat(1) - kEyes, pos.getFloat(2));
            const ListTag& motion = tag->getList("Motion");
            result.motion = Vec3(motion.getFloat(0), motion.getFloat(1), motion.getFloat(2));
            result.flying = tag->getCompound("abilities").getByte("flying") != 0;
        }
        return result;
    }

    // The world drawn: sky in the top of the view, no menu.
    Picture waitForWorld(KubrinProcess& game, const std::string& name);
};

// The gold block's yellow.
bool isGold(uint8_t r, uint8_t g, uint8_t b) {
    return r > 170 && g > 130 && b < 90;
}

double skyAbove(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5);
}
double heartsShown(const Picture& p) {
    return p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width / 2, p.height);
}
// The band across the middle of the view, where a level look meets the
// marker ring.
double middleBand(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, 0, p.height * 2 / 5, p.width, p.height * 3 / 5);
}

// The share of the view from two fifths down to the HUD that differs between
// two pictures by more than a glance would.
double changedBelowTheSky(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t changed = 0;
    size_t all = 0;
    for (int32_t y = a.height * 2 / 5; y < a.height * 3 / 4; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(changed) / static_cast<double>(all);
}

Picture RealMovementTest::waitForWorld(KubrinProcess& game, const std::string& name) {
    return waitForPicture(game, name, [](const Picture& p) { return skyAbove(p) > 0.3 && heartsShown(p) > 0.002; });
}

// One gait on open ground, held until the game quits.
struct Gait {
    const char* name;
    std::vector<KeySym> keys;
    bool doubleTap; // W tapped once before the keys are held
};

// The feet on the flat ground at the spawn.
Vec3 openGround(TileSource&, const TilePos& ground) {
    return Vec3(ground.x + 0.5f, ground.y, ground.z + 0.5f);
}

} // namespace

// Walking, sprinting (by its key and by a double tap of forward) and sneaking
// across open ground, each quit while it runs: the saved motion of the last
// tick is the gait's own speed, whatever the frames did; a sprint is faster
// than a walk, a sneak far slower.
TEST_F(RealMovementTest, SprintIsFasterThanAWalkAndASneakSlower) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, openGround));
    // The walk again after a session that quit mid-sprint: the sprint is
    // not carried over into the next.
    const std::vector<Gait> gaits = {
        {"walk", {XK_w}, false},
        {"sprint-key", {XK_Control_L, XK_w}, false},
        {"walk-after-a-sprint", {XK_w}, false},
        {"sprint-double-tap", {XK_w}, true},
        {"sneak", {XK_Shift_L, XK_w}, false},
    };
    std::vector<Saved> results;
    for (const Gait& gait : gaits) {
        SCOPED_TRACE(gait.name);
        const Vec3 start = saved().feet;
        std::unique_ptr<KubrinProcess> game = openScene();
        waitForWorld(*game, std::string(gait.name) + "-1-standing");
        if (gait.doubleTap) {
            spacedTap(XK_w);
        }
        press(gait.keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        waitForWorld(*game, std::string(gait.name) + "-2-moving");
        quitHolding(*game, gait.keys);
        results.push_back(saved());
        EXPECT_GT(results.back().horizontalDistance(start), 0.5f);
        // A sneak lowers the eyes by up to 0.2.
        EXPECT_NEAR(results.back().feet.y, start.y, 0.21f) << "on the flat ground";
    }
    // A sprint is 1.3 times a walk, a sneak 0.3 times.
    const float walk = results[0].horizontalSpeed();
    EXPECT_GT(walk, 0.05f);
    EXPECT_NEAR(results[1].horizontalSpeed(), walk * 1.3f, walk * 0.05f) << "sprint key";
    EXPECT_NEAR(results[2].horizontalSpeed(), walk, walk * 0.05f) << "walk after a sprint";
    EXPECT_NEAR(results[3].horizontalSpeed(), walk * 1.3f, walk * 0.05f) << "double tap";
    EXPECT_NEAR(results[4].horizontalSpeed(), walk * 0.3f, walk * 0.05f) << "sneak";
}

// A 3 x 3 island of stone four tiles high: walking forward runs off its edge
// and falls to the ground; sneaking forward stops at the edge and stays on
// top, its middle at most the body's half width beyond.
TEST_F(RealMovementTest, ASneakStopsAtTheLedgeAWalkFallsOff) {
    struct Case {
        const char* name;
        std::vector<KeySym> keys;
        bool staysOnTop;
    };
    const std::vector<Case> cases = {
        {"sneak", {XK_Shift_L, XK_w}, true},
        {"walk", {XK_w}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TilePos ground;
        std::filesystem::remove_all(worldFolder());
        ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, [&](TileSource& region, const TilePos& at) {
            ground = at;
            fill(region, TilePos(at.x - 1, at.y, at.z - 1), TilePos(at.x + 1, at.y + 3, at.z + 1), Tile::stone->id);
            return Vec3(at.x + 0.5f, at.y + 4, at.z + 0.5f);
        }));
        const Vec3 start = saved().feet;
        std::unique_ptr<KubrinProcess> game = openScene();
        waitForWorld(*game, std::string(c.name) + "-1-on-the-island");
        press(c.keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        waitForWorld(*game, std::string(c.name) + "-2-after");
        quitHolding(*game, c.keys);
        const Saved after = saved();
        if (c.staysOnTop) {
            EXPECT_NEAR(after.feet.y, ground.y + 4.0f, 0.21f) << "a sneak lowers the eyes by up to 0.2";
            EXPECT_GT(after.horizontalDistance(start), 1.0f) << "it reached the edge";
            for (const float offset : {after.feet.x - (ground.x + 0.5f), after.feet.z - (ground.z + 0.5f)}) {
                EXPECT_LE(std::abs(offset), 1.5f + 0.3f + 0.01f) << "beyond the edge";
            }
        } else {
            EXPECT_NEAR(after.feet.y, static_cast<float>(ground.y), 0.01f);
            EXPECT_GT(after.horizontalDistance(start), 2.0f);
        }
    }
}

// In a hole one tile deep in a stone floor: forward alone meets the wall and
// stays; forward with jump climbs onto the floor.
TEST_F(RealMovementTest, AJumpClimbsOntoATileOneHigh) {
    struct Case {
        const char* name;
        std::vector<KeySym> keys;
        bool climbs;
    };
    const std::vector<Case> cases = {
        {"forward", {XK_w}, false},
        {"forward-and-jump", {XK_w, XK_space}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TilePos ground;
        std::filesystem::remove_all(worldFolder());
        ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, [&](TileSource& region, const TilePos& at) {
            ground = at;
            fill(region, TilePos(at.x - 8, at.y, at.z - 8), TilePos(at.x + 8, at.y, at.z + 8), Tile::stone->id);
            region.setTile(at.x, at.y, at.z, 0, 3);
            return Vec3(at.x + 0.5f, at.y, at.z + 0.5f);
        }));
        std::unique_ptr<KubrinProcess> game = openScene();
        waitForWorld(*game, std::string(c.name) + "-1-in-the-hole");
        // Held for a second: long enough to climb out, too short to walk
        // off the floor's far edge however the frames go.
        press(c.keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        release(c.keys);
        waitForWorld(*game, std::string(c.name) + "-2-after");
        quit(*game);
        const Saved after = saved();
        if (c.climbs) {
            EXPECT_GT(after.feet.y, ground.y + 0.99f) << "on the floor, or jumping above it";
            EXPECT_GT(after.horizontalDistance(Vec3(ground.x + 0.5f, 0.0f, ground.z + 0.5f)), 0.9f);
        } else {
            EXPECT_NEAR(after.feet.y, static_cast<float>(ground.y), 0.01f) << "still in the hole";
            EXPECT_LT(after.horizontalDistance(Vec3(ground.x + 0.5f, 0.0f, ground.z + 0.5f)), 0.5f);
        }
    }
}

namespace {

// An air bubble's light blue.
bool isBubble(uint8_t r, uint8_t g, uint8_t b) {
    return b > 180 && b > r + 60 && g > 100;
}

// The row of bubbles over the food row, shown while under water.
double bubblesShown(const Picture& p) {
    return p.share(isBubble, p.width * 53 / 100, p.height * 69 / 100, p.width * 83 / 100, p.height * 75 / 100);
}

} // namespace

// At the bottom of a pool four tiles deep, walled with stone a tile higher:
// without jump the player stays down; holding jump it rises until its head
// is out.
TEST_F(RealMovementTest, HoldingJumpInWaterRisesToTheSurface) {
    struct Case {
        const char* name;
        bool jump;
    };
    for (const Case c : {Case{"still", false}, Case{"jump", true}}) {
        SCOPED_TRACE(c.name);
        TilePos ground;
        std::filesystem::remove_all(worldFolder());
        ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, [&](TileSource& region, const TilePos& at) {
            ground = at;
            fill(region, TilePos(at.x - 3, at.y, at.z - 3), TilePos(at.x + 3, at.y + 4, at.z + 3), Tile::stone->id);
            fill(region, TilePos(at.x - 2, at.y, at.z - 2), TilePos(at.x + 2, at.y + 3, at.z + 2), Tile::stillWater->id);
            fill(region, TilePos(at.x - 2, at.y + 4, at.z - 2), TilePos(at.x + 2, at.y + 4, at.z + 2), 0);
            return Vec3(at.x + 0.5f, at.y, at.z + 0.5f);
        }));
        std::unique_ptr<KubrinProcess> game = openScene();
        // Under water: the air bubbles above the food row.
        const auto underWater = [](const Picture& p) { return heartsShown(p) > 0.002 && bubblesShown(p) > 0.02; };
        waitForPicture(*game, std::string(c.name) + "-1-under-water", underWater);
        if (c.jump) {
            screen->key(XK_space, true);
            // Up until the head is out: the bubbles go. (Seen from below, the
            // water's surface is as blue as the sky beyond it.)
            waitForPicture(*game, "jump-2-surfaced", [](const Picture& p) {
                return heartsShown(p) > 0.002 && bubblesShown(p) < 0.002;
            });
            quitHolding(*game, {XK_space});
            EXPECT_GT(saved().feet.y, ground.y + 2.0f);
        } else {
            // Without jump it stays down while its air runs out: a bubble of
            // the row goes every 30 ticks.
            const double full = bubblesShown(waitForPicture(*game, "still-2-full-air", underWater));
            waitForPicture(*game, "still-3-air-running-out", [&](const Picture& p) {
                return heartsShown(p) > 0.002 && bubblesShown(p) > 0.002 && bubblesShown(p) < full * 0.85;
            });
            quit(*game);
            EXPECT_LT(saved().feet.y, ground.y + 0.5f);
        }
    }
}

// Creative: a double tap of jump starts flying; held, it rises towards a ring
// of gold sixteen tiles up and hovers when let go; sneak takes it down again.
// The saved player is still flying, below the ring, above the ground.
TEST_F(RealMovementTest, ACreativePlayerFliesUpHoversAndSinks) {
    constexpr int32_t kRing = 16;
    TilePos ground;
    ASSERT_NO_FATAL_FAILURE(makeWorld(
        storage.path,
        [&](TileSource& region, const TilePos& at) {
            ground = at;
            for (int32_t i = -5; i <= 5; ++i) {
                for (const auto& [x, z] : {std::pair{i, -5}, {i, 5}, {-5, i}, {5, i}}) {
                    region.setTile(at.x + x, at.y + kRing, at.z + z, Tile::goldBlock->id, 3);
                }
            }
            return Vec3(at.x + 0.5f, at.y, at.z + 0.5f);
        },
        1));
    // The ring in the view's upper part means the eyes are below it, in its
    // lower part above it; out of view, far from it.
    const auto gold = [](const Picture& p) { return p.share(isGold, 0, 0, p.width, p.height); };
    const auto goldAbove = [](const Picture& p) { return p.share(isGold, 0, 0, p.width, p.height * 2 / 5); };
    const auto goldBelow = [](const Picture& p) {
        return p.share(isGold, 0, p.height * 3 / 5, p.width, p.height);
    };
    std::unique_ptr<KubrinProcess> game = openScene();
    // A level look, raised in small steps should the view start lower.
    waitForPicture(*game, "1-on-the-ground", [&](const Picture& p) {
        if (skyAbove(p) < 0.3) {
            screen->nudgeMouse(0, -4);
            return false;
        }
        return gold(p) < 0.001;
    });
    spacedTap(XK_space);
    screen->key(XK_space, true);
    // Let go as soon as the ring comes into the top of the view, some three
    // tiles below it: the frames after the release rise on (a slow frame
    // runs up to ten ticks) while the ring stays in sight.
    waitForPicture(*game, "2-risen-towards-the-ring", [&](const Picture& p) {
        return goldAbove(p) > 0.01 && goldBelow(p) < 0.001;
    });
    screen->key(XK_space, false);
    // Let go, it stays: the view comes to rest with the ring in it (below
    // the sky, where the clouds drift); a fall would take it out of sight.
    Picture before;
    const Picture hovering = waitForPicture(*game, "3-hovering", [&](const Picture& p) {
        const bool still = !before.empty() && changedBelowTheSky(before, p) < 0.002;
        before = p;
        return still && gold(p) > 0.02;
    });
    // Sinking, the ring climbs out of the top of the view.
    screen->key(XK_Shift_L, true);
    waitForPicture(*game, "4-sunk-below-the-ring", [&](const Picture& p) {
        return middleBand(p, isGold) < 0.001 && goldBelow(p) < 0.001 && gold(p) < gold(hovering) / 2;
    });
    screen->key(XK_Shift_L, false);
    quit(*game);
    const Saved after = saved();
    EXPECT_TRUE(after.flying);
    EXPECT_LT(after.feet.y + kEyes, ground.y + kRing) << "below the ring";
    EXPECT_GT(after.feet.y, ground.y + 2.0f) << "in the air";
}
