/*
 * Checks the per-column heights a chunk keeps and the sky light that follows from them. Tiles are
 * placed in a small world, the heights are recalculated in full or moved by single tile changes,
 * and the height, rain height and light are read back. A height is the y just above the tile that
 * stops the light or rain, so stone up to y 40 gives 41. Rain heights are worked out on request
 * and forgotten when a change could move them.
 */
#include "world/level/chunk/LevelChunk.h"

#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "world/level/LightLayer.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

namespace {

const FullTile kStone(1, 0);

Brightness sky(LevelChunk& chunk, int x, int y, int z) {
    return chunk.getBrightness(LightLayer::Sky, ChunkTilePos(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                             static_cast<uint8_t>(z)));
}

int height(LevelChunk& chunk, int x, int z) {
    return chunk.heightMap[LevelChunk::columnIndex(x, z)];
}

} // namespace

TEST(ChunkHeightsTest, HeightmapAndSkyFill) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    world.fill({0, 0, 0}, {0, 40, 0}, kStone);
    world.fill({1, 127, 0}, {1, 127, 0}, kStone);
    world.fill({2, 50, 0}, {2, 50, 0}, FullTile(Tile::leaves->id)); // light block 1
    // A stale value is planted so that the check below can tell that the recalculation forgets
    // rain heights.
    chunk.rainHeights[0] = 5;
    chunk.recalcHeightmap();

    EXPECT_EQ(height(chunk, 0, 0), 41);
    EXPECT_EQ(sky(chunk, 0, 41, 0), 15);
    EXPECT_EQ(sky(chunk, 0, 40, 0), 0);
    EXPECT_EQ(chunk.rainHeights[0], LevelChunk::kRainHeightUnknown);
    EXPECT_EQ(height(chunk, 1, 0), 0) << "y 127 alone is never examined";
    EXPECT_EQ(sky(chunk, 1, 127, 0), 0) << "its own sky light is used up";
    EXPECT_EQ(height(chunk, 2, 0), 51);
    // The leaves take 1 from the full 15, and the air under them loses nothing more, so 14 reaches
    // down to y 1.
    EXPECT_EQ(sky(chunk, 2, 50, 0), 14);
    EXPECT_EQ(sky(chunk, 2, 1, 0), 14);
    EXPECT_EQ(sky(chunk, 2, 0, 0), 0) << "y 0 is never filled";

    // Placing at y 127 through recalcHeight gives 128, stored as 127.
    chunk.recalcHeight(1, 0, 128, nullptr);
    EXPECT_EQ(height(chunk, 1, 0), 127);
}

TEST(ChunkHeightsTest, TileChangesMoveTheColumnHeight) {
    RecordingListener listener;
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    region.addListener(listener);
    LevelChunk& chunk = world.chunk(0, 0);
    // The floor spans three by three chunks, so the columns around (3, 3) stay open to the sky and
    // can light it from the side.
    world.fill({-16, 0, -16}, {31, 40, 31}, kStone);
    world.fill({3, 50, 3}, {3, 50, 3}, kStone);
    world.recalcHeightmaps();
    ASSERT_EQ(height(chunk, 3, 3), 51);

    // Removing the top tile: the height drops to the next blocking tile and
    // the sky reaches the removed tile's place.
    FullTile air;
    region.setTileAndData({3, 50, 3}, air, 3);
    EXPECT_EQ(height(chunk, 3, 3), 41);
    EXPECT_EQ(sky(chunk, 3, 50, 3), 15);
    EXPECT_EQ(sky(chunk, 3, 41, 3), 15);
    EXPECT_EQ(listener.only("height"), std::vector<std::string>{"height 3,3 51->41"});

    // Placing above the height raises it and darkens the tiles below.
    FullTile stone = kStone;
    region.setTileAndData({3, 60, 3}, stone, 3);
    EXPECT_EQ(height(chunk, 3, 3), 61);
    // The new stone at 60 cuts off the sky from above; the open columns beside it hold 15, and one
    // step sideways leaves 14.
    EXPECT_EQ(sky(chunk, 3, 59, 3), 14) << "lit from the side";
    EXPECT_EQ(sky(chunk, 3, 60, 3), 0);

    // A tile that does not block light leaves the height alone.
    FullTile glass(Tile::glass->id, 0);
    region.setTileAndData({3, 70, 3}, glass, 3);
    EXPECT_EQ(height(chunk, 3, 3), 61);
}

TEST(ChunkHeightsTest, RainHeightsAreLazy) {
    ChunkNeighborhood world({.radius = 0});
    TileSource& region = *world.region;
    LevelChunk& chunk = world.chunk(0, 0);
    world.fill({0, 0, 0}, {0, 20, 0}, kStone);
    world.fill({0, 30, 0}, {0, 30, 0}, FullTile(Tile::stillWater->id)); // liquid stops rain too
    world.fill({0, 40, 0}, {0, 40, 0}, FullTile(Tile::tallGrass->id));  // a plant does not

    EXPECT_EQ(region.getTopRainTilePos({0, 0, 0}), TilePos(0, 31, 0));
    EXPECT_TRUE(region.isAtRainHeight({0, 31, 0}));
    // A column with nothing to stop the rain answers y -1.
    EXPECT_EQ(region.getTopRainTilePos({1, 0, 0}), TilePos(1, -1, 0));

    // A change below the rain height minus one keeps it; one at or above
    // forgets it.
    chunk.setTileAndData(ChunkTilePos(0, 25, 0), kStone, nullptr);
    EXPECT_EQ(chunk.rainHeights[0], 31);
    chunk.setTileAndData(ChunkTilePos(0, 30, 0), kStone, nullptr);
    EXPECT_EQ(chunk.rainHeights[0], LevelChunk::kRainHeightUnknown);
    chunk.setTileAndData(ChunkTilePos(0, 33, 0), kStone, nullptr);
    // This query works the forgotten height out again and finds the stone just placed at 33.
    EXPECT_EQ(region.getTopRainTilePos({0, 0, 0}), TilePos(0, 34, 0));
}

TEST(ChunkHeightsTest, TopSolidBlock) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    struct Case {
        std::vector<std::pair<int, FullTile>> column;
        int fromY;
        bool includeWater;
        int expected;
    };
    const FullTile water(Tile::stillWater->id);
    const FullTile leaves(Tile::leaves->id);
    const Case cases[] = {
        {{}, 127, false, 0},
        {{{1, kStone}}, 127, false, 0}, // a hit at y 1 reads as nothing
        {{{0, kStone}}, 127, false, 0}, // y 0 is never examined
        {{{2, kStone}}, 127, false, 3},
        {{{10, kStone}, {20, leaves}}, 127, false, 11},
        {{{10, kStone}, {20, water}}, 127, false, 11},
        {{{10, kStone}, {20, water}}, 127, true, 21},
        {{{10, kStone}, {20, kStone}}, 15, false, 11}, // from below the upper one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromY << " " << c.expected);
        // The cases share one column, so the chunk is emptied first; a tile left from the case
        // before would be found instead.
        chunk.tiles.fill(0);
        for (const auto& [y, tile] : c.column) {
            chunk.tiles[LevelChunk::tileIndex(5, y, 5)] = tile.id;
        }
        EXPECT_EQ(chunk.getTopSolidBlock(ChunkTilePos(5, static_cast<uint8_t>(c.fromY), 5), c.includeWater),
                  c.expected);
    }
}

TEST(ChunkHeightsTest, TheNetherHasHeightsButNoSkyLight) {
    ChunkNeighborhood world({.dimensionId = 1, .noSky = true});
    LevelChunk& chunk = world.chunk(0, 0);
    world.fill({-16, 0, -16}, {31, 30, 31}, FullTile(Tile::netherrack->id));
    world.recalcHeightmaps();
    EXPECT_EQ(height(chunk, 4, 4), 31);
    EXPECT_EQ(sky(chunk, 4, 100, 4), 0);

    FullTile air;
    // Opening the top of the column would let sky light in elsewhere. Here both this column and
    // the untouched one at (8, 8) must stay at 0 after the lighting update.
    world.region->setTileAndData({4, 30, 4}, air, 3);
    chunk.updateLighting(*world.region);
    for (int y = 0; y < 128; ++y) {
        ASSERT_EQ(sky(chunk, 4, y, 4), 0) << y;
        ASSERT_EQ(sky(chunk, 8, y, 8), 0) << y;
    }
}
