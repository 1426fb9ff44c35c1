#include "client/renderer/tile/RegionTileCache.h"

#include "support/TileMeshWorld.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionTileCacheTest, ReadsOnceInsideTheBoxAndThroughTheSourceOutside) {
    TileMeshWorld world;
    world.put({3, 64, 3}, Tile::stone);
    world.put({-10, 64, 3}, Tile::dirt, 0);
    RegionTileCache cache;
    cache.reset(world.region(), {0, 64, 0});
    EXPECT_EQ(cache.getTile({3, 64, 3}), Tile::stone);
    // A change behind the cache's back is not seen inside the box...
    world.put({3, 64, 3}, Tile::dirt);
    EXPECT_EQ(cache.getTile({3, 64, 3}), Tile::stone);
    // ...while positions outside it (here 8 tiles past its edge, and far
    // below and above it) are read from the source every time.
    EXPECT_EQ(cache.getTile({-10, 64, 3}), Tile::dirt);
    world.put({-10, 64, 3}, Tile::stone);
    EXPECT_EQ(cache.getTile({-10, 64, 3}), Tile::stone);
    EXPECT_EQ(cache.getTile({3, 20, 3}), nullptr);
    EXPECT_EQ(cache.getTile({3, 64, 30}), nullptr);
    world.put({3, 64, 30}, Tile::stone, 0);
    EXPECT_EQ(cache.getTile({3, 64, 30}), Tile::stone);
}

TEST(RegionTileCacheTest, AboveTheWorldIsAirInSkyLight) {
    TileMeshWorld world;
    RegionTileCache cache;
    cache.reset(world.region(), {0, 112, 0});
    EXPECT_EQ(cache.getTile({1, 128, 1}), nullptr);
    EXPECT_EQ(cache.getData({1, 128, 1}), 0);
    EXPECT_EQ(cache.getLightColor({1, 128, 1}), 0xF00000u);
    EXPECT_EQ(cache.getLightColor({1, 5000, 1}), 0xF00000u);
}

TEST(RegionTileCacheTest, CornersOfTheIntRangeStayOutsideTheBox) {
    TileMeshWorld world;
    RegionTileCache cache;
    cache.reset(world.region(), {0, 0, 0});
    for (const TilePos& pos : {TilePos(INT32_MIN, 10, 0), TilePos(INT32_MAX, 10, 0), TilePos(0, INT32_MIN, 0),
                               TilePos(0, 10, INT32_MAX)}) {
        EXPECT_EQ(cache.getTile(pos), nullptr);
        EXPECT_EQ(cache.getData(pos), 0);
    }
}

TEST(RegionTileCacheTest, DarkHalfSlabTakesTheLightBelow) {
    TileMeshWorld world;
    // A lower slab in a sealed stone pocket, the cell below it lit by a
    // torch-like block light written directly.
    world.fill({0, 60, 0}, {4, 66, 4}, Tile::stone);
    world.put({2, 63, 2}, Tile::stoneSlab, 0);
    world.put({2, 62, 2}, nullptr);
    world.lit();
    world.region().setBrightness(LightLayer::Block, {2, 62, 2}, 9);
    world.region().setBrightness(LightLayer::Block, {2, 63, 2}, 0);
    RegionTileCache cache;
    cache.reset(world.region(), {0, 48, 0});
    EXPECT_EQ(cache.getLightColor({2, 63, 2}), 9u * 16u);
}

} // namespace
