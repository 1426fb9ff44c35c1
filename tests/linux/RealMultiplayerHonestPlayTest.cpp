// Two real kubrin windows, each under an X server of its own: Ada hosts a
// world from her Play screen and Bruno joins it from his, and plays as an
// honest player does, by real keys and clicks: a run of sprint-jumps along
// the flat ground into a pool and a swim in it; a boat placed on a lake and
// rowed across it; stone built on the ground as far off as he reaches. The
// host puts none of it back (it logs every put-back), and its save shows
// where he got to and what he built.

#include "Core/Math/Mth.h"
#include "client/ClientId.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TempFolder.h"
#include "support/TestPlayer.h"
#include "support/XvfbDisplay.h"
#include "world/entity/item/Boat.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

namespace {

namespace fs = std::filesystem;
using Picture = XScreen::Picture;

constexpr uint64_t kBrunoId = 730051;
constexpr uint64_t kReaderId = 730052;
constexpr const char* kBrunoDevice = "honest-play-test-device";
constexpr int32_t kStones = 16;

// Where Bruno starts, facing +z: on the flat ground before a pool that
// stretches from 16 to 40 blocks on, 9 wide; on the shore of a lake, 21
// blocks square, that starts a block ahead; or on the flat ground alone.
enum class Course {
    RunAndSwim,
    Lake,
    Ground
};
constexpr int32_t kPoolFrom = 16;
constexpr int32_t kPoolTo = 40;
constexpr int32_t kLakeHalfWidth = 10;

struct Scene {
    TilePos spawn;
    int32_t ground = 0;
};

// The host's world: flat, at noon, the course laid out from the spawn along
// +z; Ada stands off to its side, looking at it. Bruno's hot bar: stone,
// then a boat.
void makeWorld(const std::string& storageRoot, Course course, Scene& scene) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& ada = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    Player& bruno = level.addPlayer(TestPlayer::make(level, "Bruno", kBrunoId));
    bruno.clientId = static_cast<int64_t>(kBrunoId);
    bruno.clientUUID = ClientId::makeUUID(kBrunoId, kBrunoDevice);
    for (Player* player : {&ada, &bruno}) {
        player->setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
        player->viewRadius = 96;
        player->prepareRegion(level.createDimension(0)->getChunkSource());
    }
    Deadline::waitUntil(
        [&] { return bruno.region != nullptr && bruno.region->hasChunksAt(spawn.x, 4, spawn.z + 20, 28); },
        [&] { host.tickNow(1); });
    TileSource& region = *bruno.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    // Two deep, its top at the ground's.
    const auto water = [&](int32_t x0, int32_t x1, int32_t z0, int32_t z1) {
        for (int32_t y = ground - 2; y < ground; ++y) {
            for (int32_t z = z0; z <= z1; ++z) {
                for (int32_t x = x0; x <= x1; ++x) {
                    region.setTile(x, y, z, Tile::stillWater->id, 3);
                }
            }
        }
    };
    if (course == Course::RunAndSwim) {
        water(spawn.x - 4, spawn.x + 4, spawn.z + kPoolFrom, spawn.z + kPoolTo);
    } else if (course == Course::Lake) {
        water(spawn.x - kLakeHalfWidth, spawn.x + kLakeHalfWidth, spawn.z + 1,
              spawn.z + 1 + 2 * kLakeHalfWidth);
        // A boat on the water by the shore, facing across the lake, within
        // the three blocks at which a survival player gets into it.
        auto boat = std::make_unique<Boat>(region);
        boat->moveTo(spawn.x + 0.5f, static_cast<float>(ground), spawn.z + 2.7f, 90.0f, 0.0f);
        ASSERT_TRUE(level.addEntity(std::move(boat)));
    }
    bruno.setPos(Vec3(spawn.x + 0.5f, ground + Player::kEyeHeight, spawn.z + 0.5f));
    bruno.yRot = 0.0f;
    ItemInstance stone(*Tile::stone, kStones);
    ItemInstance boat(*Item::boat, 1);
    bruno.inventory.setItem(Inventory::kLinkCount, &stone);
    bruno.inventory.setItem(Inventory::kLinkCount + 1, &boat);
    bruno.inventory.linkSlot(0, Inventory::kLinkCount);
    bruno.inventory.linkSlot(1, Inventory::kLinkCount + 1);
    ada.setPos(Vec3(spawn.x - 14.5f, ground + Player::kEyeHeight, spawn.z + 12.5f));
    ada.yRot = -90.0f;
    host.tickNow(2);
    level.getLevelData().time = 6000;
    scene.spawn = spawn;
    scene.ground = ground;
    ASSERT_TRUE(host.close().isOk());
}

// What the host saved: Bruno's position, and the stone he built on the
// ground about it (each at its distance from his eyes there).
struct Saved {
    Vec3 bruno;
    std::vector<float> stoneAway;
    int32_t boats = 0;
};

void readWorld(const std::string& storageRoot, const Scene& scene, Saved& saved) {
    {
        DBStorage storage("World", storageRoot + "/games/com.lumeno/kubrinWorlds/World");
        std::unique_ptr<CompoundTag> tag = storage.loadPlayerData(std::to_string(kBrunoId));
        ASSERT_NE(tag, nullptr);
        const ListTag& pos = tag->getList("Pos");
        saved.bruno = Vec3(pos.getFloat(0), pos.getFloat(1), pos.getFloat(2));
    }
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", kReaderId));
    reader.clientId = static_cast<int64_t>(kReaderId);
    reader.setPos(saved.bruno);
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] {
            return reader.region != nullptr && reader.region->hasChunksAt(Mth::floorToInt(saved.bruno.x), 4,
                                                                          Mth::floorToInt(saved.bruno.z), 12);
        },
        [&] { host.tickNow(1); });
    host.tickNow(3);
    const TilePos at(saved.bruno);
    for (int32_t x = at.x - 8; x <= at.x + 8; ++x) {
        for (int32_t z = at.z - 8; z <= at.z + 8; ++z) {
            for (int32_t y = scene.ground - 3; y <= scene.ground + 2; ++y) {
                if (reader.region->getTile(x, y, z) == Tile::stone->id) {
                    // To the nearest point of its cell, as reach is measured.
                    const Vec3 nearest(std::clamp(saved.bruno.x, static_cast<float>(x), x + 1.0f),
                                       std::clamp(saved.bruno.y, static_cast<float>(y), y + 1.0f),
                                       std::clamp(saved.bruno.z, static_cast<float>(z), z + 1.0f));
                    saved.stoneAway.push_back(nearest.distanceTo(saved.bruno));
                }
            }
        }
    }
    const AABB around(saved.bruno - Vec3(16.0f, 16.0f, 16.0f), saved.bruno + Vec3(16.0f, 16.0f, 16.0f));
    for (const Entity* entity : reader.region->getEntities(nullptr, around)) {
        saved.boats += (static_cast<int32_t>(entity->getEntityTypeId()) & 0xFF) == 0x5A ? 1 : 0;
    }
    ASSERT_TRUE(host.close().isOk());
}

// Stone in the noon light, lit or in its shade: grey.
bool isStone(uint8_t r, uint8_t g, uint8_t b) {
    return r > 70 && r < 200 && std::abs(r - g) < 10 && std::abs(g - b) < 10;
}
// The stone about the crosshair, where what Bruno builds shows.
double stoneAtCrosshair(const Picture& p) {
    return p.share(isStone, p.width / 2 - 40, p.height / 2 - 30, p.width / 2 + 40, p.height / 2 + 40);
}

bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 70 && r > g + 12 && g > b + 12;
}
double atCrosshair(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width / 2 + 4, p.height / 2 + 4, p.width / 2 + 24, p.height / 2 + 24);
}
bool inWorld(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 6) > 0.2 &&
           p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height) > 0.002;
}

class RealMultiplayerHonestPlayTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(otherDisplay.isRunning());
        ada = std::make_unique<XScreen>(display.getName());
        bruno = std::make_unique<XScreen>(otherDisplay.getName());
        ASSERT_TRUE(ada->isOpen());
        ASSERT_TRUE(bruno->isOpen());
        pictures = fs::current_path() / "real-multiplayer-honest-play" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(pictures);
    }

    // The host's log reaches its error output: every put-back is in it.
    KubrinProcess::Environment environment(const TempFolder& home, const std::string& displayName) const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"DISPLAY", displayName.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", "1"},
                {"KUBRIN_GAME_PORT", port.text.c_str()}};
    }

    void pumpBoth() {
        host->pump();
        if (player != nullptr) {
            player->pump();
        }
    }
    // Keeps both programs' output flowing for `ms`.
    void hold(int64_t ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            pumpBoth();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    template <typename Good>
    Picture waitFor(XScreen& on, const std::string& name, Good good) {
        Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && host->isRunning() &&
               (player == nullptr || player->isRunning())) {
            pumpBoth();
            const Window window = on.findWindow("Kubrin");
            if (window != 0) {
                last = on.grab(window);
                if (!last.empty() && good(last)) {
                    EXPECT_TRUE(last.writePng((pictures / (name + ".png")).string()));
                    return last;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!last.empty()) {
            last.writePng((pictures / (name + "-last.png")).string());
        }
        ADD_FAILURE() << name << ": the expected picture never came (" << (pictures / (name + "-last.png"))
                      << ")\nhost stderr:\n"
                      << host->err << "\nplayer stderr:\n"
                      << (player != nullptr ? player->err : std::string());
        throw Deadline::Passed(name + ": the expected picture never came");
    }
    Picture grab(XScreen& on, const std::string& name) {
        return waitFor(on, name, [](const Picture&) { return true; });
    }

    void clickAt(XScreen& on, int32_t x, int32_t y) {
        const Window window = on.findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        on.originOf(window, left, top);
        on.moveMouse(left + x, top + y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(600));
        on.click(1);
        lastClick = std::chrono::steady_clock::now();
    }
    void moveTo(XScreen& on, int32_t x, int32_t y) {
        const Window window = on.findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        on.originOf(window, left, top);
        on.moveMouse(left + x, top + y);
    }
    // Ada's world from her Play screen, then Bruno's join from his.
    void hostAndJoin() {
        host = std::make_unique<KubrinProcess>(std::vector<std::string>{}, hostStorage.path,
                                               environment(hostHome, display.getName()));
        ASSERT_TRUE(host->waitFor("The game window is open")) << host->err;
        waitFor(*ada, "1-ada-start", [](const Picture& p) { return p.countColours() > 500; });
        clickAt(*ada, 427, 200);
        waitFor(*ada, "1-ada-play", [](const Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(*ada, 427, 170);
        moveTo(*ada, 427, 240);
        waitFor(*ada, "2-ada-world", inWorld);
        player = std::make_unique<KubrinProcess>(std::vector<std::string>{}, playerStorage.path,
                                                 environment(playerHome, otherDisplay.getName()));
        ASSERT_TRUE(player->waitFor("The game window is open")) << player->err;
        waitFor(*bruno, "3-bruno-start", [](const Picture& p) { return p.countColours() > 500; });
        clickAt(*bruno, 427, 200);
        waitFor(*bruno, "3-bruno-play", [](const Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(*bruno, 540, 108);
        waitFor(*bruno, "3-bruno-listed", [](const Picture& p) {
            return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) >
                   0.002;
        });
        clickAt(*bruno, 427, 170);
        moveTo(*bruno, 427, 240);
        waitFor(*bruno, "4-bruno-joined", inWorld);
    }
    // The world of `course`, Ada hosting it and Bruno joined, his world
    // settled.
    void start(Course course, Scene& scene) {
        ASSERT_NO_FATAL_FAILURE(makeWorld(hostStorage.path, course, scene));
        writeFile(hostStorage.path + "/games/com.lumeno/kubrinmobi/options.txt", "mp_username:Ada\n");
        writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/options.txt", "mp_username:Bruno\n");
        writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/clientId.txt", std::to_string(kBrunoId));
        writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/deviceid.txt", kBrunoDevice);
        ASSERT_NO_FATAL_FAILURE(hostAndJoin());
        hold(3000);
        grab(*bruno, "5-bruno-ready");
    }
    // Both programs quit, and what the host saved.
    void finish(const Scene& scene, Saved& saved) {
        quit(*player);
        quit(*host);
        ASSERT_NO_FATAL_FAILURE(readWorld(hostStorage.path, scene, saved));
    }
    // The host's put-backs of Bruno, as it logged them.
    int32_t putBacks() const {
        int32_t count = 0;
        for (size_t at = host->err.find("put Bruno"); at != std::string::npos;
             at = host->err.find("put Bruno", at + 1)) {
            ++count;
        }
        return count;
    }

    static void quit(KubrinProcess& program) {
        program.signal(SIGTERM);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_EQ(program.err.find("Assertion failed"), std::string::npos) << program.err;
    }

    const GamePortLock port;
    const std::string noLeakCheck =
        std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") +
        ":detect_leaks=0";
    XvfbDisplay display;
    XvfbDisplay otherDisplay;
    std::unique_ptr<XScreen> ada;
    std::unique_ptr<XScreen> bruno;
    TempFolder hostStorage;
    TempFolder hostHome;
    TempFolder playerStorage;
    TempFolder playerHome;
    std::unique_ptr<KubrinProcess> host;
    std::unique_ptr<KubrinProcess> player;
    std::chrono::steady_clock::time_point lastClick;
    fs::path pictures;
};

} // namespace

// A run of sprint-jumps, forward, sprint and jump held for four seconds,
// then on with jump held into the pool and swimming in it for six more.
TEST_F(RealMultiplayerHonestPlayTest, SprintJumpsAndSwimsWithNothingPutBack) {
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(start(Course::RunAndSwim, scene));
    bruno->key(XK_w, true);
    bruno->key(XK_Control_L, true);
    bruno->key(XK_space, true);
    hold(2000);
    grab(*bruno, "5-bruno-sprint-jumping");
    grab(*ada, "5-ada-sees-him-run");
    hold(2000);
    bruno->key(XK_Control_L, false);
    hold(3000);
    grab(*bruno, "6-bruno-swimming");
    hold(3000);
    bruno->key(XK_space, false);
    bruno->key(XK_w, false);
    hold(1000);
    grab(*bruno, "7-bruno-stopped");
    EXPECT_EQ(putBacks(), 0) << "running and swimming were put back:\n" << host->err;

    Saved saved;
    ASSERT_NO_FATAL_FAILURE(finish(scene, saved));
    EXPECT_GT(saved.bruno.z - scene.spawn.z, static_cast<float>(kPoolFrom)) << "he got to the pool";
}

// A boat by the lake's shore, got into, and rowed across the lake: both
// paddles stroked together every half second for twelve seconds.
TEST_F(RealMultiplayerHonestPlayTest, RowsABoatAcrossALakeWithNothingPutBack) {
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(start(Course::Lake, scene));
    // Down in small steps, a frame each, until the boat is under the
    // crosshair.
    waitFor(*bruno, "5-bruno-at-the-boat", [&](const Picture& p) {
        if (atCrosshair(p, isWood) < 0.3) {
            bruno->nudgeMouse(0, 3);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return false;
        }
        return true;
    });
    bruno->click(3);
    hold(1500);
    grab(*bruno, "6-bruno-got-in");
    // Level again: the sky over the top of the view.
    waitFor(*bruno, "7-bruno-level", [&](const Picture& p) {
        if (p.share(isSky, 0, 0, p.width, p.height / 4) < 0.9) {
            bruno->nudgeMouse(0, -3);
            return false;
        }
        return true;
    });
    grab(*bruno, "7-bruno-in-the-boat");
    for (int32_t stroke = 0; stroke < 24; ++stroke) {
        bruno->key(XK_a, true);
        bruno->key(XK_d, true);
        hold(150);
        bruno->key(XK_a, false);
        bruno->key(XK_d, false);
        hold(350);
        if (stroke == 12) {
            grab(*bruno, "8-bruno-rowing");
            grab(*ada, "8-ada-sees-him-row");
        }
    }
    hold(1500);
    grab(*bruno, "9-bruno-across-the-lake");
    EXPECT_EQ(putBacks(), 0) << "rowing was put back:\n" << host->err;

    Saved saved;
    ASSERT_NO_FATAL_FAILURE(finish(scene, saved));
    EXPECT_EQ(saved.boats, 1);
    EXPECT_GT(std::hypot(saved.bruno.x - scene.spawn.x - 0.5f, saved.bruno.z - scene.spawn.z - 0.5f), 10.0f)
        << "rowed across the lake";
}

// Stone built on the ground ahead as far off as he reaches: down from level
// in small steps, a press each, until a stone shows at the crosshair, and
// two more beside it.
TEST_F(RealMultiplayerHonestPlayTest, BuildsAtTheEdgeOfReachWithNothingPutBack) {
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(start(Course::Ground, scene));
    bruno->tap(XK_1);
    hold(300);
    int32_t built = 0;
    for (int32_t step = 0; step < 80 && built < 3; ++step) {
        const Picture before = grab(*bruno, "5-bruno-aiming");
        bruno->click(3);
        hold(500);
        const Picture after = grab(*bruno, "5-bruno-aimed");
        if (stoneAtCrosshair(after) > stoneAtCrosshair(before) + 0.05) {
            ++built;
            after.writePng((pictures / ("6-bruno-built-" + std::to_string(built) + ".png")).string());
            bruno->nudgeMouse(20, 0);
        } else if (built == 0) {
            bruno->nudgeMouse(0, 3);
        }
        hold(200);
    }
    grab(*ada, "7-ada-sees-the-stone");
    EXPECT_GE(built, 1) << "nothing was built";
    EXPECT_EQ(putBacks(), 0) << "building was put back:\n" << host->err;

    Saved saved;
    ASSERT_NO_FATAL_FAILURE(finish(scene, saved));
    ASSERT_FALSE(saved.stoneAway.empty()) << "the host kept none of his stone";
    EXPECT_GT(*std::max_element(saved.stoneAway.begin(), saved.stoneAway.end()), 4.5f)
        << "built at the edge of his reach";
}
