// Water in the real kubrin window: a lake seen from above at noon, close by
// (the blended layer, which lets its dark floor show through in part) and
// far off (the far layer, opaque), and seen from below, where the fog is the
// biome's water colour; and a water bucket that pours in creative. The
// scenes are prepared before the window opens with the game's own host and
// storage code, high above the flat world's ground, where no void darkness
// dims the fog; pixels are held to the colours the game's rules give water.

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

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Lake";
constexpr float kEyes = 1.62f;
// The lake's floor lies this far above the flat world's ground.
constexpr int32_t kLift = 56;
// The lake: three deep over an obsidian floor, from 8 behind the spawn to
// 104 ahead of it, 24 to either side.
constexpr int32_t kDepth = 3;
constexpr int32_t kHalfWidth = 24;
constexpr int32_t kBehind = 8;
constexpr int32_t kAhead = 104;
// The plains' water colour, which tints the water's texture and colours the
// fog under water.
constexpr float kWaterRed = 152.0f / 255.0f;
constexpr float kWaterGreen = 232.0f / 255.0f;

// What a scene builds over the lake and where the feet stand; the lake's
// floor is at `floor`.
using Build = std::function<Vec3(TileSource&, const TilePos& floor)>;

void fill(TileSource& region, const TilePos& a, const TilePos& b, TileID id) {
    for (int32_t x = a.x; x <= b.x; ++x) {
        for (int32_t y = a.y; y <= b.y; ++y) {
            for (int32_t z = a.z; z <= b.z; ++z) {
                region.setTile(x, y, z, id, 3);
            }
        }
    }
}

// A flat world at noon whose local player "Ada" faces +z; with `lake` the
// lake floats high above the ground, and `build` adds the rest and places
// the feet. Hot bar: a water bucket.
void makeWorld(const std::string& storageRoot, bool lake, int32_t gameType, const Build& build) {
    HeadlessTestWorld world(storageRoot, {kWorld, gameType});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true, gameType));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.viewRadius = 128;
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    const TilePos farCorner(spawn.x, 4, spawn.z + kAhead / 2);
    Deadline::waitUntil(
        [&] {
            return player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12) &&
                   (!lake ||
                    player.region->hasChunksAt(farCorner.x, farCorner.y, farCorner.z, kAhead / 2 + 8));
        },
        [&] { host.tickNow(1); });
    TileSource& region = *player.region;
    TilePos floor(spawn.x, region.getHeightmap(spawn.x, spawn.z), spawn.z);
    if (lake) {
        floor.y += kLift;
        const TilePos from(spawn.x - kHalfWidth, floor.y, spawn.z - kBehind);
        const TilePos to(spawn.x + kHalfWidth, floor.y, spawn.z + kAhead);
        fill(region, from, to, Tile::obsidian->id);
        fill(region, TilePos(from.x, floor.y + 1, from.z), TilePos(to.x, floor.y + kDepth, to.z),
             Tile::stillWater->id);
    }
    const Vec3 feet = build(region, floor);
    player.setPos(Vec3(feet.x, feet.y + kEyes, feet.z));
    player.yRot = 0.0f;
    const int32_t first = gameType == 1 ? Inventory::kFirstReserveSlot : Inventory::kLinkCount;
    ItemInstance water(*Item::bucket, 1, Tile::flowingWater->id);
    player.inventory.setItem(first, &water);
    player.inventory.linkSlot(0, first);
    host.tickNow(2);
    // Noon, however long the building took.
    level.getLevelData().time = 6000;
    ASSERT_TRUE(host.close().isOk());
}

// The tile at `pos` of the saved world.
TileID savedTile(const std::string& storageRoot, const TilePos& pos) {
    HeadlessTestWorld world(storageRoot, {kWorld, 0});
    EXPECT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 8, false));
    reader.setPos(Vec3(pos.x + 0.5f, 8.0f, pos.z + 0.5f));
    reader.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] { return reader.region != nullptr && reader.region->hasChunksAt(pos.x, 4, pos.z, 4); },
        [&] { host.tickNow(1); });
    const TileID id = reader.region->getTile(pos);
    EXPECT_TRUE(host.close().isOk());
    return id;
}

// The mean colour of a rectangle.
struct Mean {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};
Mean meanOf(const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Mean m;
    double n = 0.0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t* c = p.at(x, y);
            m.r += c[0];
            m.g += c[1];
            m.b += c[2];
            n += 1.0;
        }
    }
    if (n > 0.0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
    }
    return m;
}

// The picture row that shows a level surface `below` tiles under the eye
// at `distance` tiles from it (70 degrees of view from top to bottom).
int32_t rowFor(const Picture& p, float below, float distance) {
    const float down = std::asin(below / distance);
    return p.height / 2 + static_cast<int32_t>(std::tan(down) / std::tan(35.0f * 3.1415927f / 180.0f) *
                                               static_cast<float>(p.height) / 2.0f);
}

// The middle third across, a few rows about `row`.
Mean band(const Picture& p, int32_t row) {
    return meanOf(p, p.width / 3, row - 2, p.width * 2 / 3, row + 3);
}

// Water in the noon light: the water texture's blue (its red 112 to 144 and
// green 130 to 194 of 255) tinted by the plains' water colour; the red and
// green of a mean against its blue.
bool looksLikeLitWater(const Mean& m) {
    const double red = m.r / m.b;
    const double green = m.g / m.b;
    return m.b > 60.0 && red > 112.0 / 255.0 * kWaterRed * 0.8 && red < 144.0 / 255.0 * kWaterRed * 1.2 &&
           green > 130.0 / 255.0 * kWaterGreen * 0.8 && green < 194.0 / 255.0 * kWaterGreen * 1.2;
}

// The fog under water: the water colour itself, dimmed alike in every
// channel by the daylight and the light at the eyes (which the view takes a
// few seconds to reach after the world opens).
bool looksLikeWaterFog(const Mean& m) {
    return m.b > 120.0 && std::abs(m.r / m.b - kWaterRed) < 0.06 && std::abs(m.g / m.b - kWaterGreen) < 0.06;
}

std::string describe(const Mean& m) {
    return std::to_string(static_cast<int>(m.r)) + ", " + std::to_string(static_cast<int>(m.g)) + ", " +
           std::to_string(static_cast<int>(m.b));
}

class RealWaterTest : public RealWindowTest {
protected:
    RealWaterTest() : RealWindowTest("real-water") {}

    // The world opened by the options' autoload, with the pointer already
    // where the window will centre it: the view starts as saved, level.
    std::unique_ptr<KubrinProcess> openScene() {
        writeFile(optionsFile(), "dev_autoloadlevel:1\ngfx_renderdistance_new:128\n");
        screen->moveMouse(640, 400);
        auto game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        EXPECT_TRUE(game->waitFor("The game window is open")) << game->err;
        return game;
    }
};

} // namespace

// On a pillar over the middle of the lake, looking level along it, with the
// view reaching 128 tiles: the band about 40 tiles off is the near, blended
// water, where the dark floor shows through, and the band about 72 tiles off
// (past the near chunks' 64, short of the fog's 96) the far water, opaque;
// both are the texture's blue tinted by the water colour, the near one
// darker.
TEST_F(RealWaterTest, ALakeFromAboveIsWaterCloseByAndFar) {
    constexpr int32_t kPillar = 10;
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, true, 0, [](TileSource& region, const TilePos& floor) {
        fill(region, TilePos(floor.x, floor.y + 1, floor.z), TilePos(floor.x, floor.y + kPillar, floor.z),
             Tile::stone->id);
        return Vec3(floor.x + 0.5f, floor.y + kPillar + 1, floor.z + 0.5f);
    }));
    // The eyes above the water's surface, which lies just under its tiles' top.
    const float above = static_cast<float>(kPillar - kDepth) + 0.11f + kEyes;
    std::unique_ptr<KubrinProcess> game = openScene();
    Mean nearWater;
    Mean farWater;
    waitForPicture(*game, "1-from-above", [&](const Picture& p) {
        nearWater = band(p, rowFor(p, above, 40.0f));
        farWater = band(p, rowFor(p, above, 72.0f));
        return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 && looksLikeLitWater(nearWater) &&
               looksLikeLitWater(farWater) && farWater.b > 150.0 && nearWater.b < farWater.b * 0.9;
    });
    EXPECT_TRUE(looksLikeLitWater(nearWater)) << describe(nearWater);
    EXPECT_TRUE(looksLikeLitWater(farWater)) << describe(farWater);
    quit(*game);
}

// Standing on the lake's floor with the eyes under its surface: beyond a few
// tiles (just below the crosshair, the floor 35 tiles off) the view is the
// fog, the water's own colour; the floor five tiles off still shows through
// it, darker.
TEST_F(RealWaterTest, UnderWaterTheFogIsTheWatersColourAndTheFloorShowsCloseBy) {
    // In creative: no drowning however long the window takes.
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, true, 1, [](TileSource&, const TilePos& floor) {
        return Vec3(floor.x + 0.5f, floor.y + 1, floor.z + 0.5f);
    }));
    std::unique_ptr<KubrinProcess> game = openScene();
    Mean fog;
    Mean floorClose;
    waitForPicture(*game, "1-under-water", [&](const Picture& p) {
        fog = band(p, rowFor(p, kEyes, 35.0f));
        floorClose = band(p, rowFor(p, kEyes, 5.2f));
        const auto brightness = [](const Mean& m) { return m.r + m.g + m.b; };
        return looksLikeWaterFog(fog) && brightness(floorClose) < brightness(fog) * 0.75;
    });
    EXPECT_TRUE(looksLikeWaterFog(fog)) << describe(fog);
    quit(*game);
}

// In creative, a water bucket used on the face of a gold wall before the
// player pours water in front of it: the water shows, runs down to the
// grass, and stays in the saved world.
TEST_F(RealWaterTest, AWaterBucketPoursInCreative) {
    TilePos poured;
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path, false, 1, [&](TileSource& region, const TilePos& ground) {
        // The wall three tiles ahead, its middle row at the eyes' height.
        fill(region, TilePos(ground.x - 3, ground.y, ground.z + 3),
             TilePos(ground.x + 3, ground.y + 2, ground.z + 3), Tile::goldBlock->id);
        poured = TilePos(ground.x, ground.y + 1, ground.z + 2);
        return Vec3(ground.x + 0.5f, ground.y, ground.z + 0.5f);
    }));
    std::unique_ptr<KubrinProcess> game = openScene();
    const auto waterAhead = [](const Picture& p) {
        return p.share([](uint8_t r, uint8_t g, uint8_t b) { return b > 120 && b > r + 60 && b > g + 20; },
                       p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 3 / 4);
    };
    waitForPicture(*game, "1-before-the-wall", [&](const Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 && waterAhead(p) < 0.01;
    });
    screen->click(3);
    waitForPicture(*game, "2-poured", [&](const Picture& p) { return waterAhead(p) > 0.2; });
    quit(*game);
    const TileID id = savedTile(storage.path, poured);
    EXPECT_TRUE(id == Tile::flowingWater->id || id == Tile::stillWater->id) << int(id);
}
