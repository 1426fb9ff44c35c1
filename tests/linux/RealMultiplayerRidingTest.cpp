// Two real kubrin windows: Ada hosts a creative world from her Play screen
// and Bruno joins it from his. Bruno flies, gets into a minecart and gets
// out again with Shift; he gets in again and leaves the game sitting in
// it. Ada no longer sees him; when he joins again he sits in the cart with
// his hot bar as he left it, Ada sees him there, his view turns, and he
// rides the cart along its rails.

#include "support/HeadlessTestWorld.h"
#include "support/TestPlayer.h"
#include "world/entity/item/Minecart.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/HostedWindowsTest.h"

namespace {

using Picture = XScreen::Picture;

// Pointer steps of 0.151 degrees (the default sensitivity): half a turn.
constexpr int32_t kHalfTurn = 1192;

// The host's world: flat, creative, at noon. Rails run along z through the
// spawn, a minecart on them two tiles ahead of Bruno, who faces it (+z)
// looking down at it with rails and gold in his hot bar. Ada stands eight
// tiles off to his side, facing +x, the cart in the middle of her view.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.gameType = 1});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& ada = level.addPlayer(TestPlayer::make(level, "Ada", 7, true, 1));
    Player& bruno = level.addPlayer(TestPlayer::make(level, "Bruno", HostedWindowsTest::kBrunoId, false, 1));
    HostedWindowsTest::bindToBruno(bruno);
    for (Player* player : {&ada, &bruno}) {
        player->setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
        player->viewRadius = 64;
        player->prepareRegion(level.createDimension(0)->getChunkSource());
    }
    Deadline::waitUntil(
        [&] { return bruno.region != nullptr && bruno.region->hasChunksAt(spawn.x, 4, spawn.z, 20); },
        [&] { host.tickNow(1); });
    TileSource& region = *bruno.region;
    const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
    for (int32_t z = spawn.z - 12; z <= spawn.z + 12; ++z) {
        region.setTile(spawn.x, ground, z, Tile::rail->id, 3);
    }
    ASSERT_TRUE(level.addEntity(
        Minecart::createMinecart(region, spawn.x + 0.5f, static_cast<float>(ground) + 0.5f, spawn.z + 2.5f)));
    ItemInstance rails(*Tile::rail, 16);
    ItemInstance gold(*Tile::goldBlock, 16);
    bruno.inventory.setItem(Inventory::kLinkCount, &rails);
    bruno.inventory.setItem(Inventory::kLinkCount + 1, &gold);
    bruno.inventory.linkSlot(0, Inventory::kLinkCount);
    bruno.inventory.linkSlot(1, Inventory::kLinkCount + 1);
    bruno.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + Player::kEyeHeight, spawn.z + 0.5f));
    bruno.setRot(0.0f, 40.0f);
    ada.setPos(Vec3(spawn.x - 7.5f, static_cast<float>(ground) + Player::kEyeHeight, spawn.z + 2.5f));
    ada.setRot(-90.0f, 10.0f);
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The cart's iron, its rim dark grey, its floor light grey in the noon
// light.
bool isCart(uint8_t r, uint8_t g, uint8_t b) {
    return r < 190 && r > 25 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
// The gold icon of the hot bar.
bool isGold(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && b * 100 < r * 30 && g * 100 > r * 50 && g <= r;
}
// A rider sees the cart's rim and floor all about the bottom of its view,
// above the hot bar.
bool sitsInTheCart(const Picture& p) {
    return p.share(isCart, p.width * 35 / 100, p.height * 62 / 100, p.width * 65 / 100, p.height * 84 / 100) >
           0.5;
}
// The cart under the crosshair.
bool cartAhead(const Picture& p) {
    return p.share(isCart, p.width * 46 / 100, p.height * 44 / 100, p.width * 54 / 100, p.height * 56 / 100) >
           0.5;
}
// The hot bar's first two cells hold the rails (their grey iron) and the
// gold.
bool hotBarAsLeft(const Picture& p) {
    return p.share(isCart, 170, 420, 210, 460) > 0.05 && p.share(isGold, 230, 420, 270, 460) > 0.2;
}
// The share of the view between its middle and the hot bar that differs
// between two pictures.
double changed(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = a.height / 2; y < a.height * 85 / 100; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}

// Bruno on the cart in the middle of Ada's view: his body and name tag
// change the picture above the cart from the one without him.
bool riderOnTheCart(const Picture& empty, const Picture& p) {
    if (empty.width != p.width || empty.height != p.height) {
        return false;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = p.height * 38 / 100; y < p.height * 56 / 100; ++y) {
        for (int32_t x = p.width * 45 / 100; x < p.width * 55 / 100; ++x) {
            const uint8_t* a = empty.at(x, y);
            const uint8_t* b = p.at(x, y);
            moved += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all) > 0.1;
}

class RealMultiplayerRidingTest : public HostedWindowsTest {
protected:
    RealMultiplayerRidingTest() : HostedWindowsTest("real-multiplayer-riding") {}

    // A view at rest: the same in two pictures running.
    Picture still(XScreen& on, const std::string& name) {
        Picture before;
        return waitFor(on, name, [&](const Picture& p) {
            const bool same = !before.empty() && changed(before, p) < 0.002;
            before = p;
            return same;
        });
    }
    // Bruno's view goes down a step at a time until the cart is under the
    // crosshair.
    void downToTheCart(const std::string& name) {
        waitFor(*bruno, name, [&](const Picture& p) {
            if (cartAhead(p)) {
                return true;
            }
            bruno->nudgeMouse(0, 12);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return false;
        });
    }
    void turn(XScreen& on, int32_t steps) {
        for (int32_t turned = 0; turned < steps; turned += 4) {
            on.nudgeMouse(4, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

} // namespace

TEST_F(RealMultiplayerRidingTest, AJoinedFlyerLeavesACartWithShiftAndComesBackIntoItAsHeLeft) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(hostStorage.path));
    ASSERT_NO_FATAL_FAILURE(startBothAndJoin());
    ASSERT_FALSE(HasFailure());
    const Picture empty = still(*ada, "5-ada-sees-the-cart");
    ASSERT_FALSE(HasFailure());

    // Two presses of the jump key: he flies, where the first press took
    // him (the cart stays within his reach).
    bruno->tap(XK_space);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    bruno->tap(XK_space);
    still(*bruno, "6-flying");
    // Into the cart from the air.
    downToTheCart("6-the-cart-below");
    bruno->click(3);
    waitFor(*bruno, "7-in-the-cart", sitsInTheCart);
    ASSERT_FALSE(HasFailure());

    // Shift takes him out: he stands beside the cart.
    bruno->key(XK_Shift_L, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    bruno->key(XK_Shift_L, false);
    waitFor(*bruno, "8-out", [](const Picture& p) { return !sitsInTheCart(p); });
    still(*bruno, "8-out-at-rest");
    EXPECT_FALSE(sitsInTheCart(still(*bruno, "8-still-out"))) << "still in the cart";
    ASSERT_FALSE(HasFailure());

    // Back into it: it lies behind him now.
    turn(*bruno, kHalfTurn);
    still(*bruno, "9-turned");
    downToTheCart("9-the-cart-again");
    bruno->click(3);
    waitFor(*bruno, "10-in-again", sitsInTheCart);
    waitFor(*ada, "10-ada-sees-him-in-it", [&](const Picture& p) { return riderOnTheCart(empty, p); });
    ASSERT_FALSE(HasFailure());

    // He leaves the game sitting in it: Ada sees nobody there.
    saveAndQuit(*bruno, "11-bruno");
    waitFor(*ada, "11-ada-sees-him-gone", [&](const Picture& p) { return !riderOnTheCart(empty, p); });
    ASSERT_FALSE(HasFailure());

    // In again: in the cart, his hot bar as he left it; his view turns, and
    // the forward key rides the cart along its rails.
    joinFromStartScreen("12-bruno");
    const Picture back = waitFor(*bruno, "13-back-in-the-cart", [](const Picture& p) {
        return inWorld(p) && sitsInTheCart(p) && hotBarAsLeft(p);
    });
    waitFor(*ada, "13-ada-sees-him-back", [&](const Picture& p) { return riderOnTheCart(empty, p); });
    ASSERT_FALSE(HasFailure());
    const Picture rest = still(*bruno, "13-at-rest");
    bruno->nudgeMouse(-80, 0);
    waitFor(*bruno, "14-turned", [&](const Picture& p) { return changed(rest, p) > 0.05; });
    const Picture turned = still(*bruno, "14-turned-at-rest");
    EXPECT_TRUE(sitsInTheCart(turned));
    bruno->key(XK_w, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    bruno->key(XK_w, false);
    const Picture rode = still(*bruno, "15-rode");
    EXPECT_TRUE(sitsInTheCart(rode));
    EXPECT_GT(changed(turned, rode), 0.05) << "the cart went nowhere";

    quit(*player);
    quit(*host);
}
