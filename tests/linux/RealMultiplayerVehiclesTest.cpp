// Two real kubrin windows, each under an X server of its own: Ada hosts a
// world from her Play screen and Bruno joins it from his. Bruno places a
// minecart on rails and a boat on water by real clicks, and both windows
// draw each at once; he rides the cart along its rails by the forward key,
// the host moving it, and his own view goes along. Ada's pause screen veils
// the world, Bruno's name tag with it.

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
#include "world/entity/item/Minecart.h"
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

namespace {

namespace fs = std::filesystem;
using Picture = XScreen::Picture;

constexpr uint64_t kBrunoId = 730041;
constexpr uint64_t kReaderId = 730042;
// The device id Bruno's program reads: with his client id it makes the UUID
// his saved record belongs to.
constexpr const char* kBrunoDevice = "vehicles-test-device";
// The rails run from two tiles ahead of Bruno this far along +z.
constexpr int32_t kRails = 16;

// Where the scene stands: the spawn's column and its ground (the first air).
struct Scene {
    TilePos spawn;
    int32_t ground = 0;
};

// The host's world: flat, at noon. Bruno stands at the spawn facing +z
// along the rails ahead; the pool lies to his left (+x). Ada stands eight
// tiles off to his side, facing +x, him in the middle of her view. Bruno's
// hot bar: a minecart, then a boat.
void makeWorld(const std::string& storageRoot, Scene& scene) {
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
        // Far enough for the rails' far end wherever the spawn lies in its
        // chunk.
        player->viewRadius = 64;
        player->prepareRegion(level.createDimension(0)->getChunkSource());
    }
    Deadline::waitUntil(
        [&] { return bruno.region != nullptr && bruno.region->hasChunksAt(spawn.x, 4, spawn.z + 8, 16); },
        [&] { host.tickNow(1); });
    TileSource& region = *bruno.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (int32_t z = spawn.z + 2; z < spawn.z + 2 + kRails; ++z) {
        region.setTile(spawn.x, ground, z, Tile::rail->id, 3);
    }
    // The pool, one deep in the grass's layer.
    for (int32_t x = spawn.x + 2; x <= spawn.x + 5; ++x) {
        for (int32_t z = spawn.z - 1; z <= spawn.z + 3; ++z) {
            region.setTile(x, ground - 1, z, Tile::stillWater->id, 3);
        }
    }
    bruno.setPos(Vec3(spawn.x + 0.5f, ground + Player::kEyeHeight, spawn.z + 0.5f));
    bruno.yRot = 0.0f;
    ItemInstance cart(*Item::minecart, 1);
    ItemInstance boat(*Item::boat, 1);
    bruno.inventory.setItem(Inventory::kLinkCount, &cart);
    bruno.inventory.setItem(Inventory::kLinkCount + 1, &boat);
    bruno.inventory.linkSlot(0, Inventory::kLinkCount);
    bruno.inventory.linkSlot(1, Inventory::kLinkCount + 1);
    ada.setPos(Vec3(spawn.x - 7.5f, ground + Player::kEyeHeight, spawn.z + 0.5f));
    ada.yRot = -90.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    scene.spawn = spawn;
    scene.ground = ground;
    ASSERT_TRUE(host.close().isOk());
}

// What the host saved: Bruno's position, and the carts (the last one's
// position) and boats about the rails and the pool.
struct Saved {
    Vec3 bruno;
    int32_t carts = 0;
    Vec3 cart;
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
    reader.setPos(Vec3(scene.spawn.x + 0.5f, 8.0f, scene.spawn.z + 0.5f));
    reader.viewRadius = 64;
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] {
            return reader.region != nullptr &&
                   reader.region->hasChunksAt(scene.spawn.x, 4, scene.spawn.z + 8, 16);
        },
        [&] { host.tickNow(1); });
    // A loaded chunk reads its stored entities on its second tick.
    host.tickNow(3);
    const AABB around(Vec3(scene.spawn.x - 12.0f, 0.0f, scene.spawn.z - 12.0f),
                      Vec3(scene.spawn.x + 12.0f, 128.0f, scene.spawn.z + kRails + 12.0f));
    for (const Entity* entity : reader.region->getEntities(nullptr, around)) {
        const auto type = static_cast<int32_t>(entity->getEntityTypeId()) & 0xFF;
        if (type == (static_cast<int32_t>(Minecart::kType) & 0xFF)) {
            ++saved.carts;
            saved.cart = entity->getPos();
        } else if (type == (static_cast<int32_t>(Boat::kType) & 0xFF)) {
            ++saved.boats;
        }
    }
    ASSERT_TRUE(host.close().isOk());
}

// The share of pixels of a rectangle that differ between two pictures.
double changed(const Picture& a, const Picture& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}
// Below the sky and above the hot bar, where the scene is.
double changedScene(const Picture& a, const Picture& b) {
    return changed(a, b, 0, a.height / 3, a.width, a.height * 4 / 5);
}

// The cart's iron, dark grey in the noon light.
bool isCart(uint8_t r, uint8_t g, uint8_t b) {
    return r < 110 && r > 25 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
// The boat's planks, lit or in their shade.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r > 70 && r > g + 12 && g > b + 12;
}
// The middle of the view, where what Bruno places shows.
double ahead(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width * 3 / 10, p.height / 3, p.width * 7 / 10, p.height * 3 / 4);
}

// What an empty, unlit frame shows.
bool isBlack(uint8_t r, uint8_t g, uint8_t b) {
    return r < 30 && g < 30 && b < 30;
}
// The share of black in the picture's most black row from a quarter of its
// height to just below its middle, at its left and right fifths: where a
// level view's sky meets the flat world's ground far off, above the hand.
double blackestHorizonRow(const Picture& p) {
    double worst = 0.0;
    for (int32_t y = p.height / 4; y < p.height * 11 / 20; ++y) {
        const double row = (p.share(isBlack, 0, y, p.width / 5, y + 1) +
                            p.share(isBlack, p.width * 4 / 5, y, p.width, y + 1)) /
                           2.0;
        worst = std::max(worst, row);
    }
    return worst;
}

// Water, under the crosshair.
bool isWater(uint8_t r, uint8_t g, uint8_t b) {
    return b > 120 && b > r + 40 && b > g + 10;
}
double atCrosshair(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width / 2 + 4, p.height / 2 + 4, p.width / 2 + 24, p.height / 2 + 24);
}

// The world drawn around a player: sky above, the hearts of the HUD.
bool inWorld(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 6) > 0.2 &&
           p.share(isHeart, p.width / 4, p.height * 3 / 4, p.width * 3 / 4, p.height) > 0.002;
}

// The pause screen at 854 x 480: its heading, its buttons and the players'
// list.
bool paused(const Picture& p) {
    return p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5;
}

// Bright white pixels of the view's middle column, clear of the pause
// screen's heading, buttons and list: under the veil the world has none.
// (A name tag's letters above a player eight tiles ahead are the brightest
// white of the noon world there.)
int32_t brightOutsideThePauseScreen(const Picture& p) {
    int32_t bright = 0;
    for (int32_t y = p.height / 4; y < p.height * 3 / 4; ++y) {
        // Not the crosshair's rows.
        if (std::abs(y - p.height / 2) < 20) {
            continue;
        }
        for (int32_t x = 384; x < 472; ++x) {
            const uint8_t* c = p.at(x, y);
            bright += c[0] > 235 && c[1] > 235 && c[2] > 235 ? 1 : 0;
        }
    }
    return bright;
}

class RealMultiplayerVehiclesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(otherDisplay.isRunning());
        ada = std::make_unique<XScreen>(display.getName());
        bruno = std::make_unique<XScreen>(otherDisplay.getName());
        ASSERT_TRUE(ada->isOpen());
        ASSERT_TRUE(bruno->isOpen());
        pictures = fs::current_path() / "real-multiplayer-vehicles" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(pictures);
    }

    KubrinProcess::Environment environment(const TempFolder& home, const std::string& displayName) const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"DISPLAY", displayName.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                // The host logs every put-back.
                {"KUBRIN_LOG", "1"},
                {"KUBRIN_GAME_PORT", port.text.c_str()}};
    }

    // Pictures of the window on `on` until `good` accepts one (saved as
    // NAME.png); after the deadline the test fails and stops there, saving
    // the last. The other program's output is taken meanwhile.
    template <typename Good>
    Picture waitFor(XScreen& on, const std::string& name, Good good) {
        Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && host->isRunning() &&
               (player == nullptr || player->isRunning())) {
            host->pump();
            if (player != nullptr) {
                player->pump();
            }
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
                      << ")\nhost stdout:\n"
                      << host->out << "\nhost stderr:\n"
                      << host->err << "\nplayer stdout:\n"
                      << (player != nullptr ? player->out : std::string()) << "\nplayer stderr:\n"
                      << (player != nullptr ? player->err : std::string());
        throw Deadline::Passed(name + ": the expected picture never came");
    }
    // A view come to rest: the scene the same in two pictures running.
    Picture still(XScreen& on, const std::string& name) {
        Picture before;
        return waitFor(on, name, [&](const Picture& p) {
            const bool same = !before.empty() && changedScene(before, p) < 0.002;
            before = p;
            return same;
        });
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

TEST_F(RealMultiplayerVehiclesTest, AJoinedPlayersCartAndBoatShowInBothWindowsAndHeRidesTheCart) {
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(makeWorld(hostStorage.path, scene));
    writeFile(hostStorage.path + "/games/com.lumeno/kubrinmobi/options.txt", "mp_username:Ada\n");
    writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/options.txt", "mp_username:Bruno\n");
    writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/clientId.txt", std::to_string(kBrunoId));
    writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/deviceid.txt", kBrunoDevice);

    // Ada opens her world from the Play screen, which hosts it.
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
    // Looking level over the flat world: the sky meets the ground at the
    // horizon, with no black band between them.
    const Picture hosting = waitFor(*ada, "2-ada-world", inWorld);
    EXPECT_LT(blackestHorizonRow(hosting), 0.05) << "a black band at the host's horizon";
    ASSERT_FALSE(HasFailure());

    // Bruno joins it from his Play screen's Network tab.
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
        return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) > 0.002;
    });
    clickAt(*bruno, 427, 170);
    moveTo(*bruno, 427, 240);
    // Joined, looking along the rails.
    const Picture joined = waitFor(*bruno, "4-bruno-joined", inWorld);
    EXPECT_LT(blackestHorizonRow(joined), 0.05) << "a black band at the joined player's horizon";
    ASSERT_FALSE(HasFailure());
    // Down in small steps until the horizon has left the top of the view:
    // the crosshair is then on the rails' first tiles.
    waitFor(*bruno, "4-bruno-on-the-rails", [&](const Picture& p) {
        if (p.share(isSky, 0, 0, p.width, p.height / 10) > 0.0) {
            bruno->nudgeMouse(0, 3);
            return false;
        }
        return true;
    });

    // Ada's pause screen veils the world, Bruno's name tag with it: over the
    // veil only the screen's own heading, buttons and list are bright.
    waitFor(*ada, "5-ada-sees-his-tag", [](const Picture& p) { return brightOutsideThePauseScreen(p) > 20; });
    ada->tap(XK_Escape);
    const Picture veiled = waitFor(*ada, "5-ada-paused", paused);
    EXPECT_EQ(brightOutsideThePauseScreen(veiled), 0) << "something is drawn over the pause screen's veil";
    ada->tap(XK_Escape);
    waitFor(*ada, "5-ada-back", inWorld);
    ASSERT_FALSE(HasFailure());

    // The cart on the rails: drawn at once in both windows.
    const Picture adaBefore = still(*ada, "5-ada-before-the-cart");
    const Picture brunoBefore = still(*bruno, "5-bruno-before-the-cart");
    bruno->click(3);
    waitFor(*bruno, "6-bruno-cart",
            [&](const Picture& p) { return ahead(p, isCart) > ahead(brunoBefore, isCart) + 0.1; });
    waitFor(*ada, "6-ada-cart", [&](const Picture& p) { return changedScene(adaBefore, p) > 0.004; });
    ASSERT_FALSE(HasFailure());

    // To the left until the pool is under the crosshair, and the boat on it.
    bruno->tap(XK_2);
    int32_t turned = 0;
    waitFor(*bruno, "7-bruno-at-the-pool", [&](const Picture& p) {
        if (atCrosshair(p, isWater) < 0.8) {
            bruno->nudgeMouse(-6, 0);
            ++turned;
            return false;
        }
        return true;
    });
    const Picture adaBeforeBoat = still(*ada, "7-ada-before-the-boat");
    const Picture brunoBeforeBoat = still(*bruno, "7-bruno-before-the-boat");
    bruno->click(3);
    waitFor(*bruno, "8-bruno-boat",
            [&](const Picture& p) { return ahead(p, isWood) > ahead(brunoBeforeBoat, isWood) + 0.05; });
    waitFor(*ada, "8-ada-boat", [&](const Picture& p) { return changedScene(adaBeforeBoat, p) > 0.004; });
    ASSERT_FALSE(HasFailure());

    // Back to the cart, and into it.
    for (int32_t i = 0; i < turned; ++i) {
        bruno->nudgeMouse(6, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    still(*bruno, "9-bruno-at-the-cart");
    bruno->click(3);
    // Riding: the pool at the lower left of the view.
    const auto poolInView = [](const Picture& p) {
        return p.share(isWater, 0, p.height / 2, p.width / 3, p.height);
    };
    waitFor(*bruno, "10-bruno-riding", [&](const Picture& p) { return poolInView(p) > 0.1; });

    // Forward along the rails: the host moves the cart, and Bruno's view
    // goes with it, the pool left behind.
    const Picture adaRiding = still(*ada, "10-ada-sees-him-ride");
    bruno->key(XK_w, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    bruno->key(XK_w, false);
    waitFor(*bruno, "11-bruno-rode", [&](const Picture& p) { return poolInView(p) < 0.005; });
    waitFor(*ada, "11-ada-sees-him-gone",
            [&](const Picture& p) { return changedScene(adaRiding, p) > 0.01; });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(host->err.find("put Bruno"), std::string::npos) << "the ride was put back:\n" << host->err;

    // His pause screen veils his view from the cart.
    bruno->tap(XK_Escape);
    waitFor(*bruno, "12-bruno-paused", paused);

    quit(*player);
    quit(*host);
    Saved saved;
    ASSERT_NO_FATAL_FAILURE(readWorld(hostStorage.path, scene, saved));
    EXPECT_EQ(saved.carts, 1);
    EXPECT_EQ(saved.boats, 1);
    EXPECT_GT(saved.bruno.z - scene.spawn.z, 5.0f) << "Bruno rode along the rails";
    // The cart on its rails where he rode it to, or on past it: the host
    // saved him as he left, and the cart may roll on without him.
    EXPECT_NEAR(saved.cart.x, scene.spawn.x + 0.5f, 0.1f);
    EXPECT_GT(saved.cart.z, saved.bruno.z - 1.0f) << "the cart is saved behind where its rider left it";
    EXPECT_LT(saved.cart.z, scene.spawn.z + 2 + kRails + 3.0f) << "the cart is saved past the rails' end";
}
