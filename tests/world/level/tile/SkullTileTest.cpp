/*
 * Checks a skull's drop, placement, shape and names. The drop depends on two steps in order:
 * playerWillDestroy may mark the data, and removing the tile then reads that mark.
 */
#include "world/level/tile/SkullTile.h"

#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const TilePos kAt(0, 64, 0);

} // namespace

TEST(SkullTileTest, ASkullDropsItselfUnlessACreativePlayerBrokeIt) {
    TileBehaviourWorld world;
    world.put(kAt, {144, 1});
    Tile::skull->playerWillDestroy(world.player, kAt.x, kAt.y, kAt.z, 1);
    EXPECT_EQ(world.at(kAt), FullTile(144, 1)) << "survival leaves the data alone";
    world.set(kAt, FullTile::AIR);
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{397, 1, 0}}));
    Tile::skull->spawnResources(world.region(), kAt.x, kAt.y, kAt.z, 1, 1.0f, 0);
    EXPECT_EQ(world.drops().size(), 1u) << "the drop is the removal's alone";

    TileBehaviourWorld creative;
    creative.player.abilities.instabuild = true;
    creative.put(kAt, {144, 3});
    Tile::skull->playerWillDestroy(creative.player, kAt.x, kAt.y, kAt.z, 3);
    // 3 | 8 = 11: bit 3 suppresses the drop while the facing stays in the low bits. It must be set
    // before the tile is removed, since the removal makes the drop.
    EXPECT_EQ(creative.at(kAt), FullTile(144, 11));
    creative.set(kAt, FullTile::AIR);
    EXPECT_TRUE(creative.drops().empty());
}

TEST(SkullTileTest, PlacementNeedsATopSolidTileAndFacesThePlacer) {
    TileBehaviourWorld world;
    EXPECT_TRUE(Tile::skull->mayPlace(world.region(), 0, 64, 0));
    EXPECT_FALSE(Tile::skull->mayPlace(world.region(), 0, 70, 0)) << "over air";
    // The stone is a valid support, so the refusal at y 128 is due to the height.
    world.put({0, 127, 0}, {1, 0});
    EXPECT_FALSE(Tile::skull->mayPlace(world.region(), 0, 128, 0));
    world.put({0, 65, 0}, {44, 0});
    EXPECT_FALSE(Tile::skull->mayPlace(world.region(), 0, 66, 0)) << "on a lower half slab";

    // The face passed is 3 each time, so the yaw alone selects the data.
    for (const auto& [yaw, data] : {std::pair<float, int>{0.0f, 3}, {90.0f, 4}, {180.0f, 2}, {270.0f, 5}}) {
        world.player.yRot = yaw;
        EXPECT_EQ(Tile::skull->getPlacementDataValue(world.player, 0, 64, 0, 3, 0.5f, 0.5f, 0.5f, 0), data)
            << "yaw " << yaw;
    }
}

TEST(SkullTileTest, ShapesAndNames) {
    TileTestEnvironment::registerTiles();
    AABB buffer;
    // 10 is 8 | 2, which must give the wall shape of facing 2: raised by a quarter and set against
    // the high z side. Data 1 below is the skull on the floor, centred and starting at 0.
    EXPECT_EQ(Tile::skull->getVisualShape(10, buffer, false), AABB(0.25f, 0.25f, 0.5f, 0.75f, 0.75f, 1.0f))
        << "the no-drop bit does not change the shape";
    EXPECT_EQ(Tile::skull->getVisualShape(1, buffer, false), AABB(0.25f, 0.0f, 0.25f, 0.75f, 0.5f, 0.75f));
    EXPECT_EQ(SkullTile::getTypeName(4), "creeper");
    // Types outside the known range, on either side, fall back to the skeleton.
    EXPECT_EQ(SkullTile::getTypeName(7), "skeleton");
    EXPECT_EQ(SkullTile::getTypeName(-1), "skeleton");
    EXPECT_EQ(Tile::skull->getName(nullptr), "skull");
}
