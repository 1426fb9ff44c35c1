/*
 * Checks how light boxes are computed, clamped, merged, queued and dropped, on a small block of
 * chunks built in memory. Most tests shape the terrain with fill(), refresh the height maps,
 * change a tile through a TileSource and call settleLight() before they read brightness, because a
 * change may leave boxes waiting in the level's queue. Others call LightUpdate directly, or set
 * the level's budget and nesting depth by hand to reach a limit. The depth is static, so it must
 * be back at zero when a test ends.
 */
#include "world/level/LightUpdate.h"

#include "support/ChunkNeighborhood.h"
#include "world/level/Level.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const FullTile kStone(1, 0);

// A stone world up to y 100 with an air cave of 21 x 21 x 21 tiles centred
// on (8, 50, 8).
class CaveTest : public testing::Test {
protected:
    // The cave is carved out of the finished stone, so the order of the fills matters. It spans x
    // and z from -2 to 18 and so crosses chunk borders, which makes the light travel between
    // chunks. The height maps come last because they depend on both fills.
    void SetUp() override {
        world.fill({-16, 0, -16}, {31, 100, 31}, kStone);
        world.fill({-2, 40, -2}, {18, 60, 18}, FullTile::AIR);
        world.recalcHeightmaps();
    }

    Brightness block(const TilePos& p) { return world.region->getBrightness(LightLayer::Block, p); }

    ChunkNeighborhood world;
    const TilePos centre{8, 50, 8};
};

} // namespace

TEST_F(CaveTest, ATorchLightsItsCaveAndTakesTheLightAway) {
    // A torch stands on a fence, which lets light through as air does.
    world.fill(centre.below(), centre.below(), FullTile(Tile::fence->id));
    FullTile torch(Tile::torch->id, 5);
    ASSERT_TRUE(world.region->setTileAndData(centre, torch, 3));
    world.settleLight();
    EXPECT_EQ(block(centre), 14);
    // Ten steps from the centre is the last air tile in each direction, where 14 - 10 = 4 is left.
    // One step further is rock.
    for (int d = 1; d <= 10; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(block(centre.neighbor(d, 0, 0)), 14 - d);
        EXPECT_EQ(block(centre.neighbor(-d, 0, 0)), 14 - d);
        EXPECT_EQ(block(centre.neighbor(0, d, 0)), 14 - d);
        EXPECT_EQ(block(centre.neighbor(0, -d, 0)), 14 - d);
        EXPECT_EQ(block(centre.neighbor(0, 0, d)), 14 - d);
        EXPECT_EQ(block(centre.neighbor(0, 0, -d)), 14 - d);
    }
    // Light loses one level per step along an axis, so the distance is 3 + 2 + 4 = 9 and the tile
    // holds 5.
    EXPECT_EQ(block(centre.neighbor(3, 2, -4)), 14 - 9) << "the light goes around corners by steps";
    EXPECT_EQ(block(centre.neighbor(0, 11, 0)), 0) << "the rock above stays dark";
    // Forty layers of stone, y 61 to 100, close the cave off from the sky, and torch light must
    // not leak into the sky layer.
    EXPECT_EQ(world.region->getBrightness(LightLayer::Sky, centre), 0);

    FullTile air;
    ASSERT_TRUE(world.region->setTileAndData(centre, air, 3));
    world.settleLight();
    // Taking light away is the harder direction: lit neighbours could go on feeding each other
    // after the torch is gone. The samples include a diagonal tile and the cave floor at y 40.
    for (const TilePos& p :
         {centre, centre.neighbor(5, 0, 0), centre.neighbor(3, 2, -4), centre.neighbor(0, -10, 0)}) {
        EXPECT_EQ(block(p), 0) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(CaveTest, OpaqueTilesStopLightAndClearOnesCostOneLevel) {
    world.fill(centre.neighbor(2, 0, 0), centre.neighbor(2, 0, 0), kStone);
    world.fill(centre.neighbor(-2, 0, 0), centre.neighbor(-2, 0, 0), FullTile(Tile::glass->id));
    world.fill(centre.below(), centre.below(), FullTile(Tile::fence->id));
    FullTile torch(Tile::torch->id, 5);
    world.region->setTileAndData(centre, torch, 3);
    world.settleLight();

    EXPECT_EQ(block(centre.neighbor(2, 0, 0)), 0);
    EXPECT_EQ(block(centre.neighbor(-2, 0, 0)), 12) << "glass blocks nothing and still costs a level";
    // The straight way would give 14 - 3 = 11. The detour takes one step aside, three along and
    // one back, so 14 - 5 = 9.
    EXPECT_EQ(block(centre.neighbor(3, 0, 0)), 9) << "around the stone";
}

TEST(LightUpdateTest, DiggingAShaftBringsTheSkyDown) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    world.fill({-16, 0, -16}, {31, 80, 31}, kStone);
    world.recalcHeightmaps();
    ASSERT_EQ(region.getBrightness(LightLayer::Sky, {5, 81, 5}), 15);

    FullTile air;
    // Digging goes from the top down, so each new tile is open to the sky as soon as it is
    // cleared. Skylight falls straight down without loss, which is why all 21 tiles read 15.
    for (int y = 80; y >= 60; --y) {
        region.setTileAndData({5, y, 5}, air, 3);
        world.settleLight();
        EXPECT_EQ(region.getBrightness(LightLayer::Sky, {5, y, 5}), 15) << y;
    }
    // The height map holds the lowest y open to the sky, one above the stone left at y 59.
    EXPECT_EQ(region.getHeightmap(5, 5), 60);
    EXPECT_EQ(region.getBrightness(LightLayer::Sky, {5, 59, 5}), 0);
    // A side tunnel at the bottom is lit from the shaft.
    region.setTileAndData({6, 60, 5}, air, 3);
    region.setTileAndData({7, 60, 5}, air, 3);
    world.settleLight();
    // Sideways skylight does lose a level per tile: 15 in the shaft, then 14 and 13.
    EXPECT_EQ(region.getBrightness(LightLayer::Sky, {6, 60, 5}), 14);
    EXPECT_EQ(region.getBrightness(LightLayer::Sky, {7, 60, 5}), 13);
}

TEST(LightUpdateTest, RequestsThatCannotRunAreDropped) {
    ChunkNeighborhood nether({.dimensionId = 1, .noSky = true});
    nether.level.updateLight(*nether.region, LightLayer::Sky, {0, 0, 0}, {15, 127, 15});
    EXPECT_EQ(nether.region->getBrightness(LightLayer::Sky, {4, 64, 4}), 0);
    // This call goes past the level, so the box itself has to leave a dimension without sky dark.
    LightUpdate(LightLayer::Sky, *nether.region, {0, 0, 0}, {15, 127, 15}).update();
    EXPECT_EQ(nether.region->getBrightness(LightLayer::Sky, {4, 64, 4}), 0);

    ChunkNeighborhood world({.radius = 0});
    // A box reaching into a missing chunk is dropped as a whole.
    world.level.updateLight(*world.region, LightLayer::Sky, {10, 64, 10}, {20, 64, 10});
    // x 12 lies in the one loaded chunk, x 0 to 15, and would be lit if the box were cut down to
    // the part that exists.
    EXPECT_EQ(world.region->getBrightness(LightLayer::Sky, {12, 64, 10}), 0);
}

TEST(LightUpdateTest, NestingDeeperThanFortyNineIsDropped) {
    ChunkNeighborhood world;
    const TilePos p(8, 64, 8);
    Level::lightUpdateDepth = 48;
    world.level.updateLight(*world.region, LightLayer::Sky, p, p);
    EXPECT_EQ(world.region->getBrightness(LightLayer::Sky, p), 15) << "the 49th runs";
    EXPECT_EQ(Level::lightUpdateDepth, 48);

    const TilePos q(9, 64, 8);
    Level::lightUpdateDepth = 49;
    world.level.updateLight(*world.region, LightLayer::Sky, q, q);
    // q is next to p but has its own tile, so the 0 also shows that the run for p did not light it
    // from the side.
    EXPECT_EQ(world.region->getBrightness(LightLayer::Sky, q), 0) << "the 50th does not";
    EXPECT_EQ(Level::lightUpdateDepth, 49);
    Level::lightUpdateDepth = 0;
}

TEST(LightUpdateTest, BoxesAreClampedInPlaceAndEdgesReadNoOutsideNeighbour) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    LevelChunk& chunk = world.chunk(0, 0);
    // In memory, y 0 of column (4, 4) follows y 127 of column (4, 3), and
    // y 127 of column (6, 6) precedes y 0 of column (6, 7): bright values
    // there must not be taken for the missing neighbours below y 0 and above
    // y 127.
    chunk.setBrightness(LightLayer::Block, ChunkTilePos(4, 127, 3), 15);
    chunk.setBrightness(LightLayer::Block, ChunkTilePos(6, 0, 7), 15);
    LightUpdate low(LightLayer::Block, region, {4, -3, 4}, {4, 140, 4});
    low.update();
    // The box is a named variable because update() writes the clamped range, -3 to 0 and 140 to
    // 127, back into its own fields.
    EXPECT_EQ(low.y0, 0);
    EXPECT_EQ(low.y1, 127);
    // Reading one place before this tile in memory would find the 15 at (4, 127, 3) and give 14
    // here. That tile is a true neighbour of (4, 127, 4) only.
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {4, 0, 4}), 0);
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {4, 127, 4}), 14) << "its real neighbour counts";
    LightUpdate(LightLayer::Block, region, {6, 0, 6}, {6, 127, 6}).update();
    // The same check at the upper edge: one place further in memory is the 15 at (6, 0, 7), which
    // may only light (6, 0, 6).
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {6, 127, 6}), 0);
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {6, 0, 6}), 14);

    // An opaque glowing tile has its own light, a plain opaque one none.
    world.fill({2, 10, 2}, {2, 10, 2}, FullTile(Tile::glowstone->id));
    world.fill({2, 12, 2}, {2, 12, 2}, kStone);
    // The old value of 7 makes sure that the 0 expected below is really written, even with a
    // neighbour at 14.
    chunk.setBrightness(LightLayer::Block, ChunkTilePos(2, 12, 2), 7);
    LightUpdate(LightLayer::Block, region, {2, 10, 2}, {2, 12, 2}).update();
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {2, 10, 2}), 15);
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {2, 11, 2}), 14);
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {2, 12, 2}), 0);
}

TEST(LightUpdateTest, ExpandToContain) {
    ChunkNeighborhood::registerAll();
    struct Case {
        const char* what;
        TilePos from, to;
        bool absorbed;
        TilePos low, high; // this box afterwards
    };
    const TilePos a(0, 0, 0);
    const TilePos b(1, 1, 1);
    // An edge counts as high minus low, so this box has the product 1. The face at x 2 makes it 2
    // * 1 * 1, a growth of 1, and is taken. Growing to -1 on all axes makes it 8, a growth of 7,
    // and is refused. The box at x 3 would add only 2, so it is the gap that rules it out.
    const Case cases[] = {
        {"inside", {0, 1, 0}, {1, 1, 1}, true, a, b},
        {"two tiles away", {3, 0, 0}, {3, 1, 1}, false, a, b},
        {"one face of a small box", {2, 0, 0}, {2, 1, 1}, true, a, {2, 1, 1}},
        {"a growth above 2", {-1, -1, -1}, {1, 1, 1}, false, a, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightUpdate box;
        box.x0 = a.x, box.y0 = a.y, box.z0 = a.z, box.x1 = b.x, box.y1 = b.y, box.z1 = b.z;
        // expandToContain() takes its corners by reference and may overwrite them, so it gets
        // copies and the table stays as it is.
        TilePos from = c.from;
        TilePos to = c.to;
        EXPECT_EQ(box.expandToContain(from, to), c.absorbed);
        EXPECT_EQ(TilePos(box.x0, box.y0, box.z0), c.low);
        EXPECT_EQ(TilePos(box.x1, box.y1, box.z1), c.high);
    }

    // A larger box does not take a one-tile layer on its face: the product
    // of its edges grows by far more than 2.
    LightUpdate large;
    // The product goes from 9 * 9 * 9 = 729 to 10 * 9 * 9 = 810, a growth of 81. The refused box
    // stays unchanged although the arguments now hold the union.
    large.x1 = large.y1 = large.z1 = 9;
    TilePos from(10, 0, 0);
    TilePos to(10, 9, 9);
    EXPECT_FALSE(large.expandToContain(from, to));
    EXPECT_EQ(from, TilePos(0, 0, 0)) << "the caller's copies hold the union";
    EXPECT_EQ(to, TilePos(10, 9, 9));
    EXPECT_EQ(large.x1, 9);

    // Growing by a point has no limit on size: each axis takes the smaller low and the larger
    // high, so x ends at -3 to 4, y at -1 to 5 and z at 0 to 2.
    LightUpdate grown;
    grown.expandToContainPoint({-3, 5, 2});
    grown.expandToContainPoint({4, -1, 0});
    EXPECT_EQ(TilePos(grown.x0, grown.y0, grown.z0), TilePos(-3, -1, 0));
    EXPECT_EQ(TilePos(grown.x1, grown.y1, grown.z1), TilePos(4, 5, 2));
}

TEST(LightUpdateTest, UpdateLightingLightsAFinishedChunk) {
    ChunkNeighborhood world({.state = ChunkState::Generated});
    const auto builder = world.makeSource(false, true);
    world.fill({-16, 0, -16}, {31, 60, 31}, kStone);
    world.fill({4, 30, 4}, {12, 40, 12}, FullTile::AIR);
    world.recalcHeightmaps();
    FullTile torch(Tile::torch->id, 5);
    builder->setTileAndData({8, 35, 8}, torch, 3);
    FullTile air;
    builder->setTileAndData({8, 60, 8}, air, 3); // a pit the height map does not know yet
    LevelChunk& chunk = world.chunk(0, 0);
    // In a chunk that is only generated, placing a torch does not light anything yet. The work is
    // kept in pendingLight until updateLighting() runs.
    ASSERT_EQ(chunk.pendingLight.size(), 1u);
    EXPECT_EQ(builder->getBrightness(LightLayer::Block, {8, 35, 8}), 0);

    // This one call has to work off the pending light, correct the height of the dug column from
    // 61 to 60 and let the sky into it.
    chunk.updateLighting(*builder);
    EXPECT_TRUE(chunk.pendingLight.empty());
    EXPECT_EQ(builder->getBrightness(LightLayer::Block, {8, 35, 8}), 14);
    EXPECT_EQ(builder->getBrightness(LightLayer::Block, {11, 35, 8}), 11);
    EXPECT_EQ(chunk.heightMap[LevelChunk::columnIndex(8, 8)], 60);
    EXPECT_EQ(builder->getBrightness(LightLayer::Sky, {8, 60, 8}), 15);
}

TEST(LightUpdateTest, TheLevelRunsAHundredRequestsATickAndQueuesTheRest) {
    ChunkNeighborhood world;
    Level& level = world.level;
    TileSource& region = *world.region;
    // Full daylight everywhere, so that no sky box changes anything.
    for (auto& [pos, chunk] : world.chunks.chunks) {
        chunk->skyLight.bytes.fill(0xFF);
    }
    // Boxes above the world cost a request each and change nothing.
    for (int i = 0; i < Level::kImmediateLightBudget; ++i) {
        level.updateLight(region, LightLayer::Block, {i % 16, 200, i / 16}, {i % 16, 200, i / 16});
    }
    EXPECT_EQ(level.immediateLightBudget, 0);
    EXPECT_TRUE(level.lightUpdateQueue.empty());

    // Stale light that the next box would clear.
    const TilePos p(8, 70, 8);
    world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(p), 9);
    // With only p recomputed, this tile would still hand it 9 - 1 = 8. Both go dark only if the
    // merged box covers y 70 and 71.
    world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(p.above()), 9);
    level.updateLight(region, LightLayer::Block, p, p);
    ASSERT_EQ(level.lightUpdateQueue.size(), 1u) << "the 101st waits";
    EXPECT_EQ(region.getBrightness(LightLayer::Block, p), 9);

    // Inside a queued box of its layer a request is absorbed, a box just
    // beside it grows it, and the other layer is never merged.
    level.updateLight(region, LightLayer::Block, p, p);
    // For single tiles the product of the edges stays 0 when one axis grows, so the growth limit
    // does not stand in the way.
    level.updateLight(region, LightLayer::Block, p.above(), p.above());
    ASSERT_EQ(level.lightUpdateQueue.size(), 1u);
    EXPECT_EQ(level.lightUpdateQueue[0].y1, 71);
    level.updateLight(region, LightLayer::Sky, p, p);
    EXPECT_EQ(level.lightUpdateQueue.size(), 2u);

    EXPECT_FALSE(level.processLightUpdates(1)) << "one box leaves the other waiting";
    world.settleLight();
    EXPECT_EQ(region.getBrightness(LightLayer::Block, p), 0);
    EXPECT_EQ(region.getBrightness(LightLayer::Block, p.above()), 0);
}

TEST(LightUpdateTest, QueuedBoxesDieWithTheirSourceAndAnOverfullQueueIsDropped) {
    ChunkNeighborhood world;
    Level& level = world.level;
    // With no budget left, the requests below go straight to the queue.
    level.immediateLightBudget = 0;
    auto own = world.makeSource(false, false);
    level.updateLight(*own, LightLayer::Sky, {1, 64, 1}, {1, 64, 1});
    level.updateLight(*world.region, LightLayer::Sky, {9, 64, 9}, {9, 64, 9});
    ASSERT_EQ(level.lightUpdateQueue.size(), 2u);
    // A queued box refers to its source by pointer, so the box must leave the queue when the
    // source is destroyed. The box of the other source has to stay.
    own.reset();
    ASSERT_EQ(level.lightUpdateQueue.size(), 1u);
    EXPECT_EQ(level.lightUpdateQueue[0].source, world.region.get());

    // Requests three tiles apart never merge; the one past the cap empties
    // the queue.
    level.lightUpdateQueue.clear();
    for (int i = 0; i <= Level::kMaxQueuedLightUpdates; ++i) {
        // Each i gets its own tile: 16 steps in x, then 42 in y, then z, with 16 * 42 = 672 tiles
        // per z layer. For example, i = 673 gives (-13, 0, -13). The largest values are x 29, y
        // 123 and z 26, all inside the loaded chunks.
        const TilePos apart(i % 16 * 3 - 16, i / 16 % 42 * 3, i / 672 * 3 - 16);
        level.updateLight(*world.region, LightLayer::Block, apart, apart);
        // The queue is measured at exactly 10000 boxes, since the last pass of the loop, i =
        // 10000, is the one that empties it.
        if (i == Level::kMaxQueuedLightUpdates - 1) {
            ASSERT_EQ(level.lightUpdateQueue.size(), static_cast<size_t>(Level::kMaxQueuedLightUpdates));
        }
    }
    EXPECT_TRUE(level.lightUpdateQueue.empty());
}
