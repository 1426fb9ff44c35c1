/*
 * Checks that signs drop once their support is gone, and that they can be selected without
 * blocking movement. The first test writes a support and a sign and then pokes the sign, so each
 * case examines a single neighbour change.
 */
#include "world/level/tile/SignTile.h"

#include "support/TileBehaviourWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const TilePos kAt(0, 65, 0);

} // namespace

TEST(SignTileTest, ASignFallsWhenItsSupportHasNoSolidMaterial) {
    struct Case {
        const char* what;
        FullTile sign;
        TilePos support;
        FullTile supportTile;
        bool stays;
    };
    // A standing sign, 63, depends on the tile below. A wall sign, 68, depends on the tile behind
    // its facing: data 2 needs z + 1 and data 5 needs x - 1. Data 4 therefore finds nothing at x -
    // 1, and data 0 names no wall at all.
    const Case cases[] = {
        {"standing on stone", {63, 7}, kAt.below(), {1, 0}, true},
        {"standing on glass", {63, 0}, kAt.below(), {20, 0}, true},
        {"standing over air", {63, 0}, kAt.below(), {0, 0}, false},
        {"on a wall at +z", {68, 2}, kAt.neighbor(0, 0, 1), {5, 0}, true},
        {"on a wall at -x", {68, 5}, kAt.neighbor(-1, 0, 0), {5, 0}, true},
        {"on a wall with the wrong facing", {68, 4}, kAt.neighbor(-1, 0, 0), {5, 0}, false},
        {"on a wall with data 0", {68, 0}, kAt.below(), {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        world.put(c.support, c.supportTile);
        world.put(kAt, c.sign);
        world.poke(kAt, c.support);
        if (c.stays) {
            EXPECT_EQ(world.at(kAt), c.sign);
            EXPECT_TRUE(world.drops().empty());
        } else {
            EXPECT_EQ(world.at(kAt), FullTile::AIR);
            // Both sign tiles drop the same item, 323.
            EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{323, 1, 0}}));
        }
    }
}

TEST(SignTileTest, EntitiesPassThroughSignsThatTheCursorStillSelects) {
    TileBehaviourWorld world;
    world.put(kAt, {68, 3});
    world.put(kAt.neighbor(1, 0, 0), {63, 0});
    AABB buffer;
    EXPECT_TRUE(Tile::wallSign->getAABB(world.region(), 0, 65, 0, buffer, 0, false, 0).empty);
    // A thin plate, 2/16 deep, from 4.5/16 to 12.5/16 of the tile's height.
    EXPECT_EQ(Tile::wallSign->getAABB(world.region(), 0, 65, 0, buffer, 0, true, 0),
              AABB(0.0f, 65.28125f, 0.0f, 1.0f, 65.78125f, 0.125f));
    EXPECT_EQ(Tile::sign->getAABB(world.region(), 1, 65, 0, buffer, 0, true, 0),
              AABB(1.0f, 65.0f, 0.0f, 2.0f, 66.0f, 1.0f));
}
