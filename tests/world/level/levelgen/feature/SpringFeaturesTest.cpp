/*
 * Checks springs, nether springs, fire, glowstone and boulders by placing each feature in a small
 * hand-built world and reading the tiles back. Where changes() is used, a snapshot is taken once
 * the terrain is complete, so that the list holds only what the feature did. A copy of the Random
 * made before place lets drawsBetween count the draws used, since a different count would shift
 * whatever is generated next from the same Random.
 */
#include "world/level/levelgen/feature/SpringFeature.h"

#include "support/ChunkNeighborhood.h"
#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "support/ScopedTile.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/HellFireFeature.h"
#include "world/level/levelgen/feature/HellPortalFeature.h"
#include "world/level/levelgen/feature/HellSpringFeature.h"
#include "world/level/levelgen/feature/LightGemFeature.h"
#include "world/level/levelgen/feature/TileBlobFeature.h"
#include "world/level/material/Material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const FullTile kStone(1, 0);
const FullTile kAirTile(0, 0);
const FullTile kNetherrack(87, 0);

// The stand-in tiles need the materials and tiles registered first.
class SpringFeaturesTest : public testing::Test {
protected:
    void SetUp() override { ChunkNeighborhood::registerAll(); }
};

} // namespace

// The return value and the placement are separate results: with two open sides or none, place
// returns true yet leaves the hole as air. Only the case without stone above returns false.
TEST_F(SpringFeaturesTest, ASpringNeedsThreeRockSidesAndStartsToFlow) {
    ScopedTile<RecordingTile> water(8, *Material::water);
    struct Case {
        const char* name;
        std::vector<TilePos> open; // air around (0, 40, 0)
        bool placed;
    };
    const Case cases[] = {
        {"one open side", {{1, 40, 0}}, true},
        {"two open sides", {{1, 40, 0}, {0, 40, -1}}, false},
        {"no open side", {}, false},
        {"no stone above", {{1, 40, 0}, {0, 41, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recording tile outlives the world of each case, so a tick left from an earlier case
        // would show up in this one.
        water->calls.clear();
        FeatureWorld world(1);
        world.fill({-4, 30, -4}, {4, 50, 4}, kStone);
        world.fill({0, 40, 0}, {0, 40, 0}, kAirTile);
        for (const TilePos& p : c.open) {
            world.fill(p, p, kAirTile);
        }
        Random random(1);
        const bool result = SpringFeature(8).place(*world.region, 0, 40, 0, random);
        EXPECT_EQ(result, std::string(c.name) != "no stone above");
        EXPECT_EQ(world.id(0, 40, 0), c.placed ? 8 : 0);
        EXPECT_EQ(water->calls,
                  c.placed ? std::vector<std::string>{"tick 0,40,0"} : std::vector<std::string>{});
    }
}

// With insideRock set the hole must be closed, and one open side leaves it as air. Without it,
// both an open and a closed hole get lava. place returns true in all four cases, so only the tile
// read back tells them apart.
TEST_F(SpringFeaturesTest, NetherSpringsFillWallsOrOnlyEnclosedHolesWithoutTicking) {
    ScopedTile<RecordingTile> lava(10, *Material::lava);
    struct Case {
        bool insideRock;
        bool openSide;
        bool placed;
    };
    const Case cases[] = {
        {true, false, true}, {true, true, false}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "insideRock " << c.insideRock << " open side " << c.openSide);
        FeatureWorld world(1);
        world.fill({-4, 30, -4}, {4, 50, 4}, kNetherrack);
        world.fill({0, 40, 0}, {0, 40, 0}, kAirTile);
        if (c.openSide) {
            world.fill({0, 40, 1}, {0, 40, 1}, kAirTile);
        }
        Random random(1);
        EXPECT_TRUE(HellSpringFeature(10, c.insideRock).place(*world.region, 0, 40, 0, random));
        EXPECT_EQ(world.id(0, 40, 0), c.placed ? 10 : 0);
    }
    EXPECT_TRUE(lava->calls.empty());
}

TEST_F(SpringFeaturesTest, FireLandsOnNetherrackOnly) {
    FeatureWorld world;
    world.ground(40, 87);
    // This sheet has to cover the whole reach of the fire on the +x side: a flame beyond x 9 or z
    // 9 would stand on netherrack again and break the x < 0 check.
    world.fill({0, 40, -9}, {9, 40, 9}, FullTile(88, 0)); // soul sand on the +x half
    world.snapshot();
    Random random(3);
    const Random start = random;
    EXPECT_TRUE(HellFireFeature().place(*world.region, 0, 41, 0, random));
    EXPECT_EQ(drawsBetween(start, random), 64 * 6);
    // Without at least one flame the loop below would pass with nothing to check.
    EXPECT_GT(world.changed(51, 0), 0);
    for (const FeatureWorld::Change& change : world.changes()) {
        EXPECT_EQ(change.pos.y, 41);
        EXPECT_LT(change.pos.x, 0);
    }
}

TEST_F(SpringFeaturesTest, GlowstoneHangsFromItsCeilingAndTouchesOneNeighbour) {
    for (const bool portal : {false, true}) {
        FeatureWorld world;
        world.fill({-20, 100, -20}, {19, 110, 19}, kNetherrack);
        world.snapshot();
        Random random(12);
        Random start = random;
        const bool placed = portal ? HellPortalFeature().place(*world.region, 0, 99, 0, random)
                                   : LightGemFeature().place(*world.region, 0, 99, 0, random);
        EXPECT_TRUE(placed);
        EXPECT_EQ(drawsBetween(start, random), 1500 * 5);
        EXPECT_GT(world.changed(89, 0), 10);
        for (const FeatureWorld::Change& change : world.changes()) {
            // The start at y 99 is right under the ceiling, so the cluster can only grow down from
            // there, to y 88 at the lowest.
            EXPECT_LE(change.pos.y, 99);
            EXPECT_GE(change.pos.y, 99 - 11);
            EXPECT_LE(std::abs(change.pos.x), 7);
        }
        // A new start makes the next count cover just the refused call, which has to return before
        // it draws anything.
        start = random;
        EXPECT_FALSE(LightGemFeature().place(*world.region, 0, 90, 0, random)) << "no ceiling";
        EXPECT_EQ(drawsBetween(start, random), 0);
    }
}

TEST_F(SpringFeaturesTest, BouldersSinkToTheGroundAndGrowBallByBall) {
    FeatureWorld world;
    world.ground();
    // Water and leaves lie between the start at y 75 and the ground at y 63. The boulder has to
    // sink through both for its first centre to be at y 64.
    world.fill({-9, 64, -9}, {9, 66, 9}, FullTile(9, 0));
    world.fill({-9, 67, -9}, {9, 68, 9}, FullTile(18, 0));
    world.snapshot();
    Random random(5);
    // Replays the feature's draws in step, so the loop below can work out each centre: three
    // half-sizes, then the moves along z, y and x, in that order.
    Random copy = random;
    ASSERT_TRUE(TileBlobFeature(FullTile(48, 0), 0).place(*world.region, 0, 75, 0, random));
    // Radius 0: each ball of half-sizes 0 or 1 around a centre that moves by
    // -1 or 0; the first centre lies on the ground.
    int x = 0, y = 64, z = 0;
    for (int ball = 0; ball < 3; ++ball) {
        for (int halfSize = 0; halfSize < 3; ++halfSize) {
            copy.nextInt(2);
        }
        EXPECT_EQ(world.at(x, y, z), FullTile(48, 0)) << "ball " << ball;
        z += static_cast<int>(copy.nextInt(2)) - 1;
        y -= static_cast<int>(copy.nextInt(2));
        x += static_cast<int>(copy.nextInt(2)) - 1;
    }
    // Three balls with three sizes and three moves each make 18. The move after the last ball is
    // drawn too, though no ball uses it.
    EXPECT_EQ(drawsBetween(Random(5), random), 18);
    for (const FeatureWorld::Change& change : world.changes()) {
        EXPECT_EQ(change.tile, FullTile(48, 0));
        // Two moves come before the third ball, so its centre is at x -2 at the furthest, and a
        // half-size of 1 makes that -3. In the same way centres at y 64 to 62 give tiles from 61
        // to 65.
        EXPECT_LE(std::abs(change.pos.x), 3);
        EXPECT_GE(change.pos.y, 61);
        EXPECT_LE(change.pos.y, 65);
    }

    FeatureWorld low;
    Random other(5);
    EXPECT_FALSE(TileBlobFeature(FullTile(48, 0), 0).place(*low.region, 0, 75, 0, other)) << "no ground";
    EXPECT_FALSE(TileBlobFeature(FullTile(48, 0), 0).place(*low.region, 0, 3, 0, other));
    low.ground(10);
    EXPECT_TRUE(TileBlobFeature(FullTile(48, 0), -1).place(*low.region, 0, 20, 0, other));
}
