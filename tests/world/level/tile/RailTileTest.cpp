/*
 * Checks how plain and golden rails choose their shape, keep it, drop and present themselves. A
 * rail's shape is held in its tile data, so most tests set tiles in a TileBehaviourWorld and
 * compare the data that results. Placing a rail may also reshape the rails it joins, which makes
 * the order of placement part of each setup. The last two tests ask the registered tiles for boxes
 * and textures, so registerTiles() has to run first.
 */
#include "world/level/tile/BaseRailTile.h"

#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "world/level/tile/PoweredRailTile.h"
#include "world/level/tile/RailTile.h"

#include <gtest/gtest.h>

namespace {

constexpr TileID kRail = 66;
constexpr TileID kGolden = 27;

// Rails placed one after another (each settling as it comes), then the one
// under test at the origin.
struct ShapeCase {
    const char* what;
    TileID id;
    std::vector<TilePos> before;
    // Expected data: 0 runs north-south and 1 east-west; 2 to 5 rise to the east, west, north and
    // south; 6 to 9 curve south-east, south-west, north-west and north-east.
    int shape;
};

} // namespace

TEST(RailTileTest, APlacedRailTakesItsShapeFromTheRailsAround) {
    TileTestEnvironment::registerTiles();
    // Golden rails have no curves, so north and east gives them 1 where a plain rail gets 9. With
    // three neighbours a plain rail takes the south-east curve, 6, and a curve wins over a slope
    // in the last case.
    const ShapeCase cases[] = {
        {"alone", kRail, {}, 0},
        {"alone, golden", kGolden, {}, 0},
        {"east and west", kRail, {{-1, 64, 0}, {1, 64, 0}}, 1},
        {"north and east", kRail, {{0, 64, -1}, {1, 64, 0}}, 9},
        {"north and east, golden", kGolden, {{0, 64, -1}, {1, 64, 0}}, 1},
        {"south and east", kRail, {{0, 64, 1}, {1, 64, 0}}, 6},
        {"south and west", kRail, {{0, 64, 1}, {-1, 64, 0}}, 7},
        {"north and west", kRail, {{0, 64, -1}, {-1, 64, 0}}, 8},
        {"north, south and east", kRail, {{0, 64, -1}, {0, 64, 1}, {1, 64, 0}}, 6},
        {"one higher to the east", kRail, {{1, 65, 0}}, 2},
        {"one higher to the west", kRail, {{-1, 65, 0}}, 3},
        {"one higher to the north", kRail, {{0, 65, -1}}, 4},
        {"one higher to the south", kGolden, {{0, 65, 1}}, 5},
        {"a curve never rises", kRail, {{1, 65, 0}, {0, 64, 1}}, 6},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        for (const TilePos& pos : c.before) {
            // The stone goes in first, so that a rail one level up has a support by the time it
            // settles. For (1, 65, 0) it is the step at (1, 64, 0) that the slope climbs.
            world.put(pos.below(), {1, 0});
            world.set(pos, {c.id, 0});
        }
        world.set({0, 64, 0}, {c.id, 0});
        EXPECT_EQ(world.at({0, 64, 0}), FullTile(c.id, static_cast<uint8_t>(c.shape)));
    }
}

TEST(RailTileTest, TheRailsJoinedTurnToJoinTheNewOne) {
    TileTestEnvironment::registerTiles();
    TileBehaviourWorld world;
    // The first two rails meet only diagonally, so both stay at 0. The third joins them as curve
    // 9, and the eastern one must then turn from 0 to 1 to point at it.
    world.set({0, 64, -1}, {kRail, 0});
    world.set({1, 64, 0}, {kRail, 0});
    world.set({0, 64, 0}, {kRail, 0});
    EXPECT_EQ(world.at({0, 64, 0}).data, 9);
    EXPECT_EQ(world.at({1, 64, 0}).data, 1) << "turned east-west towards the curve";
    EXPECT_EQ(world.at({0, 64, -1}).data, 0);

    // A rail with both its links taken does not turn to a newcomer.
    TileBehaviourWorld busy;
    // The middle rail of this row gets 1 with a link on either side. The newcomer to its south
    // finds no free link and settles as if alone, with shape 0.
    for (int x = -1; x <= 1; ++x) {
        busy.set({x, 64, -1}, {kRail, 0});
    }
    ASSERT_EQ(busy.at({0, 64, -1}).data, 1);
    busy.set({0, 64, 0}, {kRail, 0});
    EXPECT_EQ(busy.at({0, 64, -1}).data, 1);
    EXPECT_EQ(busy.at({0, 64, 0}).data, 0);
}

TEST(RailTileTest, ARailWithoutSupportDrops) {
    TileTestEnvironment::registerTiles();
    struct Case {
        const char* what;
        FullTile rail;
        TilePos removed;
        bool drops;
    };
    // A slope needs the tile it climbs onto as well as its floor: shape 2 rises to the east and
    // depends on x + 1, shape 4 rises to the north and depends on z - 1.
    const Case cases[] = {
        {"the high side of a slope", {kRail, 2}, {1, 64, 0}, true},
        {"the low side of a slope", {kRail, 2}, {-1, 64, 0}, false},
        {"the floor", {kRail, 0}, {0, 63, 0}, true},
        {"beside a flat rail", {kRail, 1}, {1, 64, 0}, false},
        {"the high side of a golden slope", {kGolden, 4}, {0, 64, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        // The same three stones stand in every case, so the removed tile is the only thing that
        // differs around the rail.
        world.put({1, 64, 0}, {1, 0});
        world.put({-1, 64, 0}, {1, 0});
        world.put({0, 64, -1}, {1, 0});
        world.put({0, 64, 0}, c.rail);
        world.set(c.removed, FullTile::AIR);
        if (c.drops) {
            EXPECT_EQ(world.at({0, 64, 0}), FullTile::AIR);
            // The drop carries aux 0 although the slopes had data 2 and 4: the shape is not passed
            // on to the item.
            EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{c.rail.id, 1, 0}}));
        } else {
            EXPECT_EQ(world.at({0, 64, 0}), c.rail) << "a changed neighbour reshapes no rail";
            EXPECT_TRUE(world.drops().empty());
        }
    }
    TileBehaviourWorld world;
    EXPECT_FALSE(Tile::rail->mayPlace(world.region(), 0, 65, 0)) << "nothing top-solid below";
    // Data 8 sets bit 3, which puts the slab in the upper half of its cell, flush with the rail's.
    world.put({0, 64, 0}, {44, 8});
    EXPECT_TRUE(Tile::rail->mayPlace(world.region(), 0, 65, 0)) << "an upper slab is top-solid";
}

TEST(RailTileTest, SlopesDrawAndPickHigherThanFlatRails) {
    TileTestEnvironment::registerTiles();
    TileBehaviourWorld world;
    struct Case {
        int shape;
        float drawn;
        float picked;
    };
    // Only 2 to 5 are tall. Shape 9 is included because a plain "2 or more" test would wrongly
    // raise the curves.
    const Case cases[] = {{0, 0.125f, 0.0625f}, {2, 0.625f, 0.5f}, {5, 0.625f, 0.5f}, {9, 0.125f, 0.0625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        world.put({0, 64, 0}, {kRail, static_cast<uint8_t>(c.shape)});
        AABB buffer;
        EXPECT_EQ(Tile::rail->getVisualShape(static_cast<uint8_t>(c.shape), buffer, false).max.y, c.drawn);
        // This box is in world coordinates, hence the 64, while getVisualShape works within the
        // tile. The flag passed as true asks for the box to pick; with false the result is empty.
        EXPECT_EQ(Tile::rail->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0),
                  AABB(0.0f, 64.0f, 0.0f, 1.0f, 64.0f + c.picked, 1.0f));
        EXPECT_TRUE(Tile::rail->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0).empty)
            << "no collision";
    }
    EXPECT_EQ(Tile::rail->getThickness(), 0.07f);
}

TEST(RailTileTest, TexturesOfCurvesAndGoldenRails) {
    TileTestEnvironment::registerTiles();
    const auto& rail = static_cast<const RailTile&>(*Tile::rail);
    const auto& golden = static_cast<const PoweredRailTile&>(*Tile::goldenRail);
    // Without this difference the loop below could pass for a rail that ignores its data.
    ASSERT_NE(rail.turnedTexture, rail.texture);
    for (int data = 0; data < 10; ++data) {
        SCOPED_TRACE(data);
        EXPECT_EQ(rail.getTexture(1, data), data >= 6 ? rail.turnedTexture : rail.texture);
        EXPECT_EQ(golden.getTexture(1, data), golden.poweredTexture);
    }
    EXPECT_EQ(golden.getTexture(2), golden.poweredTexture) << "as an item";
}
