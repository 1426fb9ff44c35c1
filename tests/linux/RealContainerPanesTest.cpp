// The item panes of the real kubrin's container screens, clicked as a
// player clicks them: the furnace's and the brewing stand's icons keep their
// colours after each move, and the chest draws its stacks' counts at the
// cells' bottom right.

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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// Shares of a rectangle given in the units of the 854 x 480 window.
template <typename Test>
double in(const Picture& p, Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}

// The light blue face of a container's slot, chosen or not.
bool isSlotFace(uint8_t r, uint8_t g, uint8_t b) {
    return r > 110 && r < 165 && g > 125 && g < 180 && b > 165 && b > r + 30;
}

bool panelShown(const Picture& p) {
    return p.share(isPanel, 0, 0, p.width, p.height) > 0.3;
}
// The light grey of a stack's count.
bool isCount(uint8_t r, uint8_t g, uint8_t b) {
    return r > 185 && r < 225 && std::abs(r - g) < 8 && std::abs(r - b) < 8;
}
bool inWorld(const Picture& p) {
    return in(p, isPanel, 0, 0, 854, 30) < 0.3 && in(p, isHeart, 150, 360, 427, 400) > 0.002;
}

// The mean colour of a rectangle in window units, and how far two lie
// apart (the largest difference of a channel).
struct Mean {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};
Mean meanOf(const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Mean m;
    int64_t n = 0;
    for (int32_t y = y0 * p.height / 480; y < y1 * p.height / 480; ++y) {
        for (int32_t x = x0 * p.width / 854; x < x1 * p.width / 854; ++x) {
            const uint8_t* c = p.at(x, y);
            m.r += c[0];
            m.g += c[1];
            m.b += c[2];
            ++n;
        }
    }
    if (n > 0) {
        m.r /= static_cast<double>(n);
        m.g /= static_cast<double>(n);
        m.b /= static_cast<double>(n);
    }
    return m;
}
double apart(const Mean& a, const Mean& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The upper part of the icon in the pane's first row, cell 0, 1 or 2 (an
// empty one), clear of the count at the cell's bottom right: the pane's
// cells are 26 units wide from (10, 32), 3 pixels a unit at 854 x 480.
Mean icon(const Picture& p, int32_t cell) {
    const int32_t x = 3 * (10 + 26 * cell + 5);
    return meanOf(p, x, 3 * 37, x + 3 * 14, 3 * 47);
}

// The share of the icon's pixels that are all but black (brightness under
// 18 of 255): a faded icon has none, a quarter of it lying over three
// quarters of its slot; one darkened to a quarter of its colour is a black
// blot.
double blackShare(const Picture& p, int32_t cell) {
    const int32_t x = 3 * (10 + 26 * cell + 5);
    return in(
        p, [](uint8_t r, uint8_t g, uint8_t b) { return r + g + b < 54; }, x, 3 * 37, x + 3 * 14, 3 * 47);
}

enum class Scene {
    Furnace,
    BrewingStand,
    Chest
};

// A flat survival world at noon: the player looks along the ground at the
// scene's container two tiles ahead at eye level; her inventory holds what
// goes into it, from its first slot after the hot bar's links on.
void makeScene(const std::string& storageRoot, Scene scene) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Shed"});
    ASSERT_EQ(world.open(), "");
    // The tables are filled once the world is open.
    const Tile* tile = Tile::chest;
    std::vector<ItemInstance> stacks;
    switch (scene) {
    case Scene::Furnace:
        tile = Tile::furnace;
        stacks = {ItemInstance(*Tile::ironOre, 12), ItemInstance(*Item::coal, 8)};
        break;
    case Scene::BrewingStand:
        tile = Tile::brewingStand;
        stacks = {ItemInstance(*Item::netherWart, 12), ItemInstance(*Item::potion, 3, 0)};
        break;
    case Scene::Chest: stacks = {ItemInstance(*Tile::log, 12), ItemInstance(*Item::coal, 8)}; break;
    }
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
    region.setTile(spawn.x, ground + 1, spawn.z + 2, tile->id, 2);
    for (size_t i = 0; i < stacks.size(); ++i) {
        ItemInstance copy = stacks[i];
        player.inventory.setItem(Inventory::kLinkCount + static_cast<int32_t>(i), &copy);
    }
    player.setPos(Vec3(spawn.x + 0.5f, static_cast<float>(ground) + 1.62f, spawn.z + 0.5f));
    player.yRot = 0.0f;
    player.xRot = 0.0f;
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

class RealContainerPanesTest : public RealWindowTest {
protected:
    RealContainerPanesTest() : RealWindowTest("real-container-panes") {}

    // As a player clicks: the pointer there, the button held 0.1 s, presses
    // further apart than a double press.
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
        lastPress = std::chrono::steady_clock::now();
        screen->button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen->button(1, false);
    }

    // Into the world of the scene and the screen of the tile ahead, opened
    // by a click that counts as the last press.
    void openAhead(KubrinProcess& game) {
        waitForPicture(game, "1-world", inWorld);
        screen->click(3);
        lastPress = std::chrono::steady_clock::now();
        waitForPicture(game, "2-screen", panelShown);
    }

    std::chrono::steady_clock::time_point lastPress;
};

} // namespace

// The slot at (x, y) (its frame's top left, 96 pixels square at 854 x 480)
// chosen: the light frame drawn around it, from 6 pixels out.
bool chosen(const Picture& p, int32_t x, int32_t y) {
    return in(p, isWhite, x + 4, y - 6, x + 92, y - 3) > 0.9;
}
// Something in that slot: its face covered.
bool filled(const Picture& p, int32_t x, int32_t y) {
    return in(p, isSlotFace, x + 21, y + 24, x + 75, y + 72) < 0.8;
}
// Whether the count of the pane's first cell differs in the two pictures.
bool countChanged(const Picture& a, const Picture& b) {
    for (int32_t y = 138 * a.height / 480; y < 170 * a.height / 480; ++y) {
        for (int32_t x = 60 * a.width / 854; x < 106 * a.width / 854; ++x) {
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) {
                return true;
            }
        }
    }
    return false;
}

// The pane lists the ore and the coal. The fuel slot chosen, the coal goes
// in and the ore, which cannot, fades over its slot (it is not darkened to a
// black blot); the input slot chosen, the ore shows as it did, and goes in
// move by move while the furnace smelts. Each click waits for the one
// before to show.
TEST_F(RealContainerPanesTest, TheFurnacePaneKeepsItsColoursAfterMoves) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, Scene::Furnace));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    openAhead(game);
    // The slots' frames at 854 x 480: input (441, 168), fuel (441, 324).
    const Picture before = waitForPicture(game, "3-before", [&](const Picture& p) {
        return panelShown(p) && chosen(p, 441, 168) && !filled(p, 441, 168) && !filled(p, 441, 324) &&
               apart(icon(p, 0), icon(p, 2)) > 10.0;
    });
    const Mean ore = icon(before, 0);
    press(489, 372);
    waitForPicture(game, "4-fuel-chosen",
                   [&](const Picture& p) { return panelShown(p) && chosen(p, 441, 324); });
    press(147, 135);
    const Picture faded = waitForPicture(game, "5-coal-in", [&](const Picture& p) {
        return panelShown(p) && filled(p, 441, 324) && apart(icon(p, 0), ore) > 5.0;
    });
    EXPECT_EQ(blackShare(faded, 0), 0.0) << "the refused ore fades, never black";
    press(489, 216);
    const Picture inputChosen = waitForPicture(game, "6-input-chosen", [&](const Picture& p) {
        return panelShown(p) && chosen(p, 441, 168) && apart(icon(p, 0), ore) < 2.0;
    });
    EXPECT_EQ(blackShare(inputChosen, 1), 0.0) << "the coal, refused by the input, fades, never black";
    // Each move flashes the cell; then the ore shows as it was.
    Picture last = inputChosen;
    for (int32_t move = 0; move < 3; ++move) {
        press(69, 135);
        last = waitForPicture(game, "7-move-" + std::to_string(move), [&](const Picture& p) {
            return panelShown(p) && filled(p, 441, 168) && countChanged(p, last) &&
                   apart(icon(p, 0), ore) < 2.0;
        });
        EXPECT_LT(apart(icon(last, 1), icon(inputChosen, 1)), 2.0)
            << "move " << move << ": the coal as it was";
    }
    screen->tap(XK_Escape);
    waitForPicture(game, "8-closed", inWorld);
    quit(game);
}

// The nether wart goes into the ingredient slot as it is; a bottle slot
// chosen, the wart fades (it is not darkened to a black blot) while a water
// bottle goes into each of two bottle slots, and shows as it did once the
// ingredient slot is chosen again.
TEST_F(RealContainerPanesTest, TheBrewingStandPaneKeepsItsColoursAfterMoves) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, Scene::BrewingStand));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    openAhead(game);
    // The slots' frames at 854 x 480: the ingredient (549, 132), bottles
    // (405, 288) and (549, 318).
    const Picture before = waitForPicture(game, "3-before", [&](const Picture& p) {
        return panelShown(p) && chosen(p, 549, 132) && !filled(p, 549, 132) &&
               apart(icon(p, 0), icon(p, 2)) > 10.0;
    });
    const Mean wart = icon(before, 0);
    press(69, 135);
    waitForPicture(game, "4-wart-in", [&](const Picture& p) {
        return panelShown(p) && filled(p, 549, 132) && apart(icon(p, 0), wart) < 2.0;
    });
    const std::pair<int32_t, int32_t> bottles[] = {{405, 288}, {549, 318}};
    for (size_t i = 0; i < 2; ++i) {
        const auto [x, y] = bottles[i];
        const std::string n = std::to_string(5 + 2 * i);
        press(x + 48, y + 48);
        const Picture faded = waitForPicture(game, n + "-bottle-chosen", [&](const Picture& p) {
            return panelShown(p) && chosen(p, x, y) && apart(icon(p, 0), wart) > 5.0;
        });
        EXPECT_EQ(blackShare(faded, 0), 0.0) << "the refused wart fades, never black";
        press(147, 135);
        const Picture moved =
            waitForPicture(game, std::to_string(6 + 2 * i) + "-bottle-in",
                           [&](const Picture& p) { return panelShown(p) && filled(p, x, y); });
        EXPECT_LT(apart(icon(moved, 0), icon(faded, 0)), 2.0) << "the wart stays faded, not black";
    }
    press(597, 180);
    waitForPicture(game, "9-ingredient-chosen", [&](const Picture& p) {
        return panelShown(p) && chosen(p, 549, 132) && apart(icon(p, 0), wart) < 2.0;
    });
    screen->tap(XK_Escape);
    waitForPicture(game, "10-closed", inWorld);
    quit(game);
}

// The counts of the logs and the coal in the chest screen's inventory pane
// lie in their cells' bottom right quarter, none in the top left.
TEST_F(RealContainerPanesTest, TheChestDrawsCountsAtTheCellsBottomRight) {
    ASSERT_NO_FATAL_FAILURE(makeScene(storage.path, Scene::Chest));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    openAhead(game);
    // At 854 x 480 the inventory pane's cells are 26 units (78 pixels) from
    // (19, 30) in units.
    const auto quarter = [](const Picture& p, int32_t cell, bool bottomRight) {
        const int32_t x = 3 * (19 + 26 * cell) + (bottomRight ? 39 : 0);
        const int32_t y = 3 * 30 + (bottomRight ? 39 : 0);
        return in(p, isCount, x, y, x + 39, y + 39);
    };
    const Picture chest = waitForPicture(game, "3-chest", [&](const Picture& p) {
        return panelShown(p) && quarter(p, 0, true) > 0.02 && quarter(p, 1, true) > 0.01;
    });
    for (const int32_t cell : {0, 1, 2}) {
        EXPECT_EQ(quarter(chest, cell, false), 0.0) << "cell " << cell;
    }
    EXPECT_EQ(quarter(chest, 2, true), 0.0) << "an empty cell";
    screen->tap(XK_Escape);
    waitForPicture(game, "4-closed", inWorld);
    quit(game);
}
