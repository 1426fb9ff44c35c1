/*
 * Tests where a trapdoor may hang, how it opens and closes, and when it falls. The low two bits of
 * its data name the side of its support (0 for +z, 1 for -z, 2 for +x, 3 for -x), and bit 2, worth
 * 4, means open. A change made with set reaches the trapdoor, which may close or drop; use and
 * attack switch the open bit directly.
 */
#include "world/level/tile/TrapDoorTile.h"

#include "support/TileBehaviourWorld.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

const TilePos kAt(0, 65, 0);
// Where a trapdoor with hinge bits 0 hangs.
const TilePos kHinge(0, 65, 1);

} // namespace

TEST(TrapDoorTileTest, ItHangsOnSolidTilesStairsSingleSlabsAndGlowstoneOnly) {
    const struct {
        FullTile support;
        bool hangs;
    } cases[] = {{{1, 0}, true},  {{53, 0}, true},  {{44, 0}, true},  {{158, 8}, true},
                 {{89, 0}, true}, {{20, 0}, false}, {{85, 0}, false}, {{0, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.support.id));
        TileBehaviourWorld world;
        world.put(kHinge, c.support);
        EXPECT_EQ(Tile::trapdoor->mayPlace(world.region(), kAt.x, kAt.y, kAt.z, 2), c.hangs);
        EXPECT_EQ(TrapDoorTile::canHangOn(c.support.id), c.hangs);
    }
    TileBehaviourWorld world;
    world.put(kAt.neighbor(-1, 0, 0), {1, 0});
    // Face 5 looks for support at -x, where the stone is; face 4 looks at +x, where there is none.
    EXPECT_TRUE(Tile::trapdoor->mayPlace(world.region(), kAt.x, kAt.y, kAt.z, 5));
    EXPECT_FALSE(Tile::trapdoor->mayPlace(world.region(), kAt.x, kAt.y, kAt.z, 4));
    EXPECT_FALSE(Tile::trapdoor->mayPlace(world.region(), kAt.x, kAt.y, kAt.z, 1)) << "never on a top face";
    // The support isn't checked here: side faces give face - 2 even with no tile there. Face 1
    // gives 0, and the last argument, 7, is not used as a fallback.
    for (const auto& [face, data] : {std::pair<int8_t, int>{2, 0}, {3, 1}, {4, 2}, {5, 3}, {1, 0}}) {
        EXPECT_EQ(Tile::trapdoor->getPlacementDataValue(world.player, 0, 65, 0, face, 0.5f, 0.5f, 0.5f, 7),
                  data);
    }
}

TEST(TrapDoorTileTest, UsingItTogglesOnlyTheOpenBitWithTheDoorSound) {
    TileBehaviourWorld world;
    world.put(kAt.neighbor(1, 0, 0), {1, 0});
    world.put(kAt, {96, 2});
    EXPECT_TRUE(Tile::trapdoor->use(world.player, kAt.x, kAt.y, kAt.z));
    // Hinge 2 plus the open bit 4 makes 6. Hitting it takes the 4 off again, so the hinge side
    // survives both.
    EXPECT_EQ(world.at(kAt), FullTile(96, 6));
    AABB buffer;
    // An open panel is 3/16 thick and stands at the +x side, so it starts at 1 - 0.1875. Closed,
    // the same thickness is its height.
    EXPECT_EQ(Tile::trapdoor->getVisualShape(6, buffer, false).min.x, 0.8125f)
        << "stands against its support";
    Tile::trapdoor->attack(world.player, kAt.x, kAt.y, kAt.z);
    EXPECT_EQ(world.at(kAt), FullTile(96, 2));
    EXPECT_EQ(Tile::trapdoor->getVisualShape(2, buffer, false).max.y, 0.1875f) << "lies flat";
    // One event per toggle; the size must be asserted before the second is read.
    ASSERT_EQ(world.levelEvents(1003).size(), 2u);
    EXPECT_EQ(world.levelEvents(1003)[1]->pos, kAt.center());
}

TEST(TrapDoorTileTest, ANeighbourGoingClosesItAndItsSupportGoingDropsIt) {
    TileBehaviourWorld world;
    world.put(kHinge, {1, 0});
    world.put(kAt.neighbor(1, 0, 0), {1, 0});
    world.put(kAt, {96, 4});
    // The +x tile isn't the support, yet its removal clears the open bit, 4 to 0, with the door
    // event. Only losing kHinge breaks the trapdoor.
    world.set(kAt.neighbor(1, 0, 0), FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile(96, 0)) << "closed";
    EXPECT_EQ(world.levelEvents(1003).size(), 1u);
    world.set(kAt.neighbor(-1, 0, 0), {1, 0});
    EXPECT_EQ(world.at(kAt), FullTile(96, 0)) << "a tile put beside it changes nothing";

    world.set(kHinge, FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile::AIR);
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{96, 1, 0}}));
}
