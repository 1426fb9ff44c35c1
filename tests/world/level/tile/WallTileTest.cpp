/*
 * Checks which shapes panes, iron bars and cobblestone walls take from their four horizontal
 * neighbours, and what they drop or look like for a given data value. The shape tests put the tile
 * at kAt, set neighbours around it and ask the tile itself, so no ticks or neighbour updates are
 * involved. Drawn shapes come back in tile-local coordinates from 0 to 1, while collision boxes
 * are in world coordinates, which is why their y starts at 64. The pane test keeps changing one
 * world step by step, but the wall test builds a new one for each case.
 */
#include "world/level/tile/WallTile.h"

#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/level/tile/ThinFenceTile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

const TilePos kAt(0, 64, 0);
const TilePos kWest(-1, 64, 0);
const TilePos kEast(1, 64, 0);
const TilePos kNorth(0, 64, -1);
const TilePos kSouth(0, 64, 1);

} // namespace

TEST(ThinFenceTileTest, ALonePaneIsAFullCrossAndJoinsPanesBarsGlassAndSolidTiles) {
    TileBehaviourWorld world;
    world.put(kAt, {102, 0});
    AABB buffer;
    EXPECT_EQ(Tile::thinGlass->getVisualShape(world.region(), 0, 64, 0, buffer),
              AABB(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    std::vector<AABB> boxes;
    Tile::thinGlass->addAABBs(world.region(), 0, 64, 0, nullptr, boxes);
    // A bar is 2/16 thick and centred: 0.5 - 1/16 = 0.4375 to 0.5 + 1/16 = 0.5625.
    EXPECT_EQ(boxes, (std::vector<AABB>{AABB(0.0f, 64.0f, 0.4375f, 1.0f, 65.0f, 0.5625f),
                                        AABB(0.4375f, 64.0f, 0.0f, 0.5625f, 65.0f, 1.0f)}))
        << "two crossing bars";

    world.put(kWest, {101, 0});
    world.put(kEast, {101, 0});
    EXPECT_EQ(Tile::thinGlass->getVisualShape(world.region(), 0, 64, 0, buffer),
              AABB(0.0f, 0.0f, 0.4375f, 1.0f, 1.0f, 0.5625f))
        << "a pane between two iron bars";
    // The vector is emptied before it is used again, so the comparison sees the boxes of one call.
    boxes.clear();
    Tile::thinGlass->addAABBs(world.region(), 0, 64, 0, nullptr, boxes);
    EXPECT_EQ(boxes, std::vector<AABB>{AABB(0.0f, 64.0f, 0.4375f, 1.0f, 65.0f, 0.5625f)});

    // The bars to the west stay from the step before. With east cleared, the x arm ends at the
    // centre bar, so the bounds reach 0.5625 in x but the full 0 to 1 in z.
    world.put(kEast, {0, 0});
    world.put(kNorth, {20, 0});
    world.put(kSouth, {86, 0});
    EXPECT_EQ(Tile::thinGlass->getVisualShape(world.region(), 0, 64, 0, buffer),
              AABB(0.0f, 0.0f, 0.0f, 0.5625f, 1.0f, 1.0f))
        << "bars west, glass north, a solid pumpkin south";
    // The half x bar lies at z 0.4375 to 0.5625 and ends before this area begins at z 0.7. The z
    // bar covers x 0.4375 to 0.5625 and runs through it.
    const AABB area(0.4f, 64.0f, 0.7f, 0.6f, 65.0f, 0.9f);
    boxes.clear();
    Tile::thinGlass->addAABBs(world.region(), 0, 64, 0, &area, boxes);
    EXPECT_EQ(boxes, std::vector<AABB>{AABB(0.4375f, 64.0f, 0.0f, 0.5625f, 65.0f, 1.0f)})
        << "only the boxes that meet the area: the z bar, not the half x bar";
}

TEST(ThinFenceTileTest, BarsDropThemselvesAndPanesNothing) {
    TileTestEnvironment::registerTiles();
    Random random(1);
    EXPECT_EQ(Tile::ironFence->getResource(random, 0, 0), 101);
    EXPECT_EQ(Tile::thinGlass->getResource(random, 0, 0), 0);
}

TEST(WallTileTest, WallsLinkToWallsGatesAndSolidTilesButNotToPlants) {
    struct Case {
        const char* what;
        std::vector<std::pair<TilePos, FullTile>> around;
        AABB shape;
    };
    // A post is 8/16 wide and full height. A straight run through two opposite links narrows to
    // 6/16 and drops to 13/16, or 0.8125. A corner keeps the post, so its bounds run from the
    // linked edges at 0 to the post's far side at 0.75. In the last case none of the four
    // neighbours links, which leaves the lone post.
    const Case cases[] = {
        {"a lone post", {}, AABB(0.25f, 0.0f, 0.25f, 0.75f, 1.0f, 0.75f)},
        {"walls north and south: thin and low",
         {{kNorth, {139, 0}}, {kSouth, {139, 1}}},
         AABB(0.3125f, 0.0f, 0.0f, 0.6875f, 0.8125f, 1.0f)},
        {"stone west and a gate east: thin and low",
         {{kWest, {1, 0}}, {kEast, {107, 1}}},
         AABB(0.0f, 0.0f, 0.3125f, 1.0f, 0.8125f, 0.6875f)},
        {"a corner", {{kWest, {139, 0}}, {kNorth, {139, 0}}}, AABB(0.0f, 0.0f, 0.0f, 0.75f, 1.0f, 0.75f)},
        {"pumpkin, melon, glass and a fence",
         {{kWest, {86, 0}}, {kEast, {103, 0}}, {kNorth, {20, 0}}, {kSouth, {85, 0}}},
         AABB(0.25f, 0.0f, 0.25f, 0.75f, 1.0f, 0.75f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        world.put(kAt, {139, 0});
        for (const auto& [pos, tile] : c.around) {
            world.put(pos, tile);
        }
        AABB buffer;
        EXPECT_EQ(Tile::cobbleWall->getVisualShape(world.region(), 0, 64, 0, buffer), c.shape);
        AABB collision = c.shape;
        // The wall stands at x 0 and z 0, so local and world coordinates agree there and y alone
        // has to be replaced.
        collision.set(c.shape.min.x, 64.0f, c.shape.min.z, c.shape.max.x, 65.5f, c.shape.max.z);
        EXPECT_EQ(Tile::cobbleWall->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0), collision)
            << "collision is 1.5 high whatever the drawn height";
        // With the flag set to true the top falls back from 65.5 to one full tile.
        EXPECT_EQ(Tile::cobbleWall->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0).max.y, 65.0f);
    }
}

TEST(WallTileTest, MossyWallsLookAndDropMossy) {
    TileTestEnvironment::registerTiles();
    EXPECT_EQ(Tile::cobbleWall->getTexture(2, 1), Tile::mossyCobblestone->getTexture(2));
    EXPECT_EQ(Tile::cobbleWall->getTexture(2, 0), Tile::cobblestone->getTexture(2));
    // Data 1 alone of the values tried gives the mossy look; 5 falls back to plain cobblestone.
    EXPECT_EQ(Tile::cobbleWall->getTexture(2, 5), Tile::cobblestone->getTexture(2));
    EXPECT_EQ(Tile::cobbleWall->getSpawnResourcesAuxValue(1), 1);
}
