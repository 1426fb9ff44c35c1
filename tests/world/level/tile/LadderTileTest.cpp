/*
 * Checks how a ladder picks its facing, when it falls off its wall and how thick its boxes are,
 * and also what glowstone drops. The ladder tests build a small TileBehaviourWorld around kAt and
 * compare tile data, drops and boxes. The glowstone test needs no world, just registered tiles and
 * a seeded Random.
 */
#include "world/level/tile/LadderTile.h"

#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/level/tile/LightGemTile.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

const TilePos kAt(0, 64, 0);

} // namespace

TEST(LadderTileTest, TheFacingCascadesThroughTheSolidSides) {
    struct Case {
        const char* what;
        std::vector<TilePos> solid;
        int8_t face;
        int itemData;
        int data;
    };
    // Data 2, 3, 4 and 5 stand for a wall at +z, -z, +x and -x. With walls at +z and -x, face 1
    // names no side, so the cascade stops at +z and gives 2; face 5 asks for the -x wall, finds it
    // and gives 5.
    const Case cases[] = {
        {"against a wall on its -z side", {{0, 64, -1}}, 3, 0, 3},
        {"the top of a tile with stone at +z", {{0, 64, 1}, {-1, 64, 0}}, 1, 0, 2},
        {"the clicked face wins over the first solid side", {{0, 64, 1}, {-1, 64, 0}}, 5, 0, 5},
        {"a clicked face without a wall keeps the cascade", {{1, 64, 0}}, 2, 0, 4},
        {"an item value with nothing solid", {}, 1, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        for (const TilePos& pos : c.solid) {
            world.put(pos, {1, 0});
        }
        EXPECT_EQ(
            Tile::ladder->getPlacementDataValue(world.player, 0, 64, 0, c.face, 0.5f, 0.5f, 0.5f, c.itemData),
            c.data);
        EXPECT_EQ(Tile::ladder->mayPlace(world.region(), 0, 64, 0, c.face), !c.solid.empty());
    }
}

TEST(LadderTileTest, ALadderDropsOnlyWhenTheTileBehindItGoes) {
    TileBehaviourWorld world;
    world.put({0, 64, 1}, {1, 0});
    world.put({1, 64, 0}, {1, 0});
    world.put(kAt, {65, 2});
    // Data 2 hangs on the stone at +z, so losing the one at +x must change nothing.
    world.set({1, 64, 0}, FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile(65, 2));
    world.set({0, 64, 1}, FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile::AIR);
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{65, 1, 0}}));

    TileBehaviourWorld bad;
    bad.put({0, 64, 1}, {1, 0});
    bad.put(kAt, {65, 0});
    // The stone at +z would hold a ladder with data 2, but with data 0 a neighbour update removes
    // it.
    bad.poke(kAt, {0, 64, 1});
    EXPECT_EQ(bad.at(kAt), FullTile::AIR) << "a facing outside 2-5 never holds";
}

TEST(LadderTileTest, CollisionIsTwiceAsThickAsSelection) {
    TileBehaviourWorld world;
    world.put(kAt, {65, 5});
    AABB buffer;
    EXPECT_EQ(Tile::ladder->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0),
              AABB(0.0f, 64.0f, 0.0f, 0.125f, 65.0f, 1.0f));
    EXPECT_EQ(Tile::ladder->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0),
              AABB(0.0f, 64.0f, 0.0f, 0.0625f, 65.0f, 1.0f));
    // The world still holds data 5, yet the argument 2 moves the box to the +z side: 1 - 0.0625 =
    // 0.9375.
    EXPECT_EQ(Tile::ladder->getAABB(world.region(), 0, 64, 0, buffer, 2, true, 0),
              AABB(0.0f, 64.0f, 0.9375f, 1.0f, 65.0f, 1.0f))
        << "a data argument overrides the tile's";
}

TEST(LightGemTileTest, GlowstoneDropsTwoToFourDustWhateverTheBonus) {
    TileTestEnvironment::registerTiles();
    Random random(7);
    EXPECT_EQ(Tile::glowstone->getResource(random, 0, 0), 348);
    for (int bonus : {0, 2}) {
        std::set<int> counts;
        for (int i = 0; i < 200; ++i) {
            // The set keeps distinct counts, so the comparison fails both when 2, 3 or 4 never
            // comes up and when another count does.
            counts.insert(Tile::glowstone->getResourceCount(random, 0, bonus));
        }
        EXPECT_EQ(counts, (std::set<int>{2, 3, 4})) << "bonus " << bonus;
    }
    EXPECT_EQ(Tile::glowstone->getResourceCount(random, 0, -3), 2) << "no division by zero";
}
