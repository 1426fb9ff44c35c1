#include "support/ChunkNeighborhood.h"
#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "support/ScopedTile.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/CactusFeature.h"
#include "world/level/levelgen/feature/DeadBushFeature.h"
#include "world/level/levelgen/feature/DoublePlantFeature.h"
#include "world/level/levelgen/feature/FlowerFeature.h"
#include "world/level/levelgen/feature/MelonFeature.h"
#include "world/level/levelgen/feature/PumpkinFeature.h"
#include "world/level/levelgen/feature/ReedsFeature.h"
#include "world/level/levelgen/feature/TallGrassFeature.h"
#include "world/level/levelgen/feature/VinesFeature.h"
#include "world/level/levelgen/feature/WaterlilyFeature.h"
#include "world/level/material/Material.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace {

// A plant that survives only on the ground tiles given; it stands in for the
// plant's own rule.
class GroundPlant : public Tile {
public:
    // The parameter hides the member of the same name, so the move takes the set from the
    // parameter into the member.
    GroundPlant(int id, std::set<TileID> ground) : Tile(id, *Material::plant), ground(std::move(ground)) {}
    bool canSurvive(TileSource& region, int x, int y, int z) const override {
        const TileID below = region.getTile(x, y - 1, z);
        return ground.count(below) > 0;
    }
    std::set<TileID> ground;
};

// A vine that may cling where the tile behind the face is stone.
class ClingingVine : public Tile {
public:
    explicit ClingingVine(int id) : Tile(id, *Material::plant) {}
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override {
        // Faces come in pairs that differ in the lowest bit, so face ^ 1 is the opposite one. For
        // face 5 it is 4, the -x side, and the stone must be there. The vine's own tile has to be
        // empty.
        return region.getTile(x, y, z) == 0 && region.getTile(TilePos(x, y, z).relative(face ^ 1)) == 1;
    }
};

// The stand-in tiles need the materials and tiles registered first.
class PlantFeaturesTest : public testing::Test {
protected:
    void SetUp() override { ChunkNeighborhood::registerAll(); }
};

} // namespace

TEST_F(PlantFeaturesTest, FlowersGrowOnlyWhereThePlantSurvives) {
    ScopedTile<GroundPlant> flower(37, std::set<TileID>{2});
    FeatureWorld world;
    world.ground();
    world.snapshot();
    Random random(9);
    const Random start = random;
    EXPECT_TRUE(FlowerFeature(FullTile(37, 0)).place(*world.region, 0, 64, 0, random));
    // Each of the 64 attempts takes six draws, whether or not the flower can stand at the spot it
    // hits.
    EXPECT_EQ(drawsBetween(start, random), 64 * 6);
    const std::vector<FeatureWorld::Change> placed = world.changes();
    EXPECT_GT(placed.size(), 5u);
    for (const FeatureWorld::Change& change : placed) {
        EXPECT_EQ(change.tile, FullTile(37, 0));
        EXPECT_EQ(change.pos.y, 64);
        // Two draws per axis are subtracted from each other, which keeps the offset within 7
        // either way.
        EXPECT_LE(std::abs(change.pos.x), 7);
    }

    // Deep underground: a cave without grass.
    world.fill({-6, 20, -6}, {6, 24, 6}, FullTile(0, 0));
    // The new snapshot takes in the cave and the flowers already placed, so that only new ones
    // would show up.
    world.snapshot();
    FlowerFeature(FullTile(37, 0)).scatter(*world.region, 0, 22, 0, FullTile(37, 0), random);
    EXPECT_TRUE(world.changes().empty());
}

TEST_F(PlantFeaturesTest, TallGrassDescendsThroughLeavesBeforeScattering) {
    ScopedTile<GroundPlant> grass(31, std::set<TileID>{2});
    FeatureWorld world;
    world.ground();
    // Two leaf ids in separate layers: the descent from 75 has to pass both to reach the grass at
    // 63.
    world.fill({-9, 66, -9}, {9, 69, 9}, FullTile(18, 0));
    world.fill({-9, 70, -9}, {9, 71, 9}, FullTile(161, 0));
    world.snapshot();
    Random random(4);
    EXPECT_TRUE(TallGrassFeature(31, 1).place(*world.region, 0, 75, 0, random));
    EXPECT_GT(world.changed(31, 1), 5);
    for (const FeatureWorld::Change& change : world.changes()) {
        EXPECT_EQ(change.pos.y, 64);
    }

    // Spread 0: no x or z draws, one column; no attempts: nothing at all.
    FeatureWorld one;
    one.ground();
    one.snapshot();
    Random other(4);
    Random start = other;
    TallGrassFeature(31, 2).scatter(*one.region, 3, 80, 3, other, 23, 0);
    // Only y is drawn, twice per attempt, which makes 46 draws for 23 attempts.
    EXPECT_EQ(drawsBetween(start, other), 23 * 2);
    // All attempts share one column with a single fitting spot, so repeated hits add nothing.
    EXPECT_EQ(one.changes().size(), 1u);
    EXPECT_EQ(one.at(3, 64, 3), FullTile(31, 2));
    start = other;
    TallGrassFeature(31, 2).scatter(*one.region, 3, 80, 3, other, 0, 3);
    EXPECT_EQ(drawsBetween(start, other), 0);
}

TEST_F(PlantFeaturesTest, APumpkinDrawsItsFacingOnlyWhenItIsPlaced) {
    FeatureWorld stony;
    // Bare stone lets no pumpkin stand, which shows the cost of the attempts alone: 384 draws.
    stony.ground(63, 1);
    Random random(21);
    Random start = random;
    PumpkinFeature().place(*stony.region, 0, 64, 0, random);
    EXPECT_EQ(drawsBetween(start, random), 64 * 6) << "no spot over grass";

    FeatureWorld grassy;
    grassy.ground();
    grassy.snapshot();
    start = random;
    PumpkinFeature().place(*grassy.region, 0, 64, 0, random);
    const int pumpkins = grassy.changed(86);
    EXPECT_GT(pumpkins, 0);
    // One draw more for each pumpkin placed: five of them would make 389.
    EXPECT_EQ(drawsBetween(start, random), 64 * 6 + pumpkins);
    for (const FeatureWorld::Change& change : grassy.changes()) {
        EXPECT_EQ(change.pos.y, 64);
        EXPECT_LT(change.tile.data, 4);
    }

    FeatureWorld melons;
    melons.ground();
    melons.snapshot();
    MelonFeature().place(*melons.region, 0, 64, 0, random);
    // Every changed tile is a melon with data 0, so no facing is stored.
    EXPECT_EQ(melons.changed(103, 0), static_cast<int>(melons.changes().size()));
    EXPECT_GT(melons.changed(103, 0), 0);
}

TEST_F(PlantFeaturesTest, DoublePlantsStartBelowY126) {
    FeatureWorld world;
    world.ground();
    world.snapshot();
    Random random(8);
    EXPECT_TRUE(DoublePlantFeature().place(*world.region, 0, 64, 0, random, 4));
    // The type passed in, 4, is the data of the lower half. The upper half carries 8 whatever the
    // type.
    const int lower = world.changed(175, 4);
    EXPECT_GT(lower, 0);
    // A later pair may stand on an earlier one's lower half.
    EXPECT_GE(world.changed(175, 8), lower);
    for (const FeatureWorld::Change& change : world.changes()) {
        // No half may stand alone: an upper one needs its partner below it, any other one above
        // it.
        EXPECT_EQ(
            world.at(change.pos.x, change.tile.data == 8 ? change.pos.y - 1 : change.pos.y + 1, change.pos.z)
                .id,
            175);
    }

    FeatureWorld high;
    // With the ground at 125 the first free level is 126, just past the last height at which a
    // plant may start.
    high.ground(125);
    high.snapshot();
    EXPECT_FALSE(DoublePlantFeature().place(*high.region, 0, 126, 0, random, 0));
    EXPECT_TRUE(high.changes().empty());
}

TEST_F(PlantFeaturesTest, DeadBushesLandOnTheGroundOnlyWithAPlusTwoOffset) {
    ScopedTile<GroundPlant> bush(32, std::set<TileID>{12});
    // Summed over all seeds, because a single world need not hold a bush.
    int placed = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        FeatureWorld world(1);
        world.ground(63, 12);
        world.snapshot();
        Random random(seed);
        EXPECT_TRUE(DeadBushFeature().place(*world.region, 0, 90, 0, random));
        for (const FeatureWorld::Change& change : world.changes()) {
            EXPECT_EQ(change.pos.y, 64);
            ++placed;
        }
    }
    EXPECT_GT(placed, 0);
    // At most four bushes for each of the 40 runs, 160 in all.
    EXPECT_LE(placed, 40 * 4);
}

TEST_F(PlantFeaturesTest, CactusAndReedColumnsFollowTheirSurvivalRule) {
    // The set holds 81 itself, as the upper levels of a column stand on cactus and not on sand.
    ScopedTile<GroundPlant> cactus(81, std::set<TileID>{12, 81});
    FeatureWorld desert;
    desert.ground(63, 12);
    desert.snapshot();
    Random random(17);
    CactusFeature().place(*desert.region, 0, 64, 0, random);
    EXPECT_GT(desert.changed(81, 0), 0);
    for (const FeatureWorld::Change& change : desert.changes()) {
        const TileID below = desert.id(change.pos.x, change.pos.y - 1, change.pos.z);
        EXPECT_TRUE(below == 12 || below == 81) << "every level asks the cactus";
    }

    ScopedTile<GroundPlant> reeds(83, std::set<TileID>{2, 83});
    FeatureWorld shore;
    shore.ground();
    // One tile wide, so the banks are the rows z = -1 and 1, and the ends are at x = -6 and 6.
    shore.fill({-5, 63, 0}, {5, 63, 0}, FullTile(9, 0)); // a channel along x
    shore.snapshot();
    for (uint32_t seed = 0; seed < 10; ++seed) {
        Random r(seed);
        ReedsFeature().place(*shore.region, 0, 64, 0, r);
    }
    EXPECT_GT(shore.changed(83, 0), 0);
    for (const FeatureWorld::Change& change : shore.changes()) {
        EXPECT_TRUE(change.pos.z == 1 || change.pos.z == -1 || std::abs(change.pos.x) == 6)
            << "beside the channel " << change.pos.x << "," << change.pos.z;
        EXPECT_GE(change.pos.y, 64);
        // The lowest reed stands at 64, so a column of four ends at 67.
        EXPECT_LE(change.pos.y, 67) << "columns of 2 to 4";
    }
}

TEST_F(PlantFeaturesTest, VinesClimbAWallAndMoveOnWhenBlocked) {
    ScopedTile<ClingingVine> vine(106);
    FeatureWorld world;
    world.ground();
    world.fill({-1, 64, -4}, {-1, 127, 4}, FullTile(1, 0)); // a wall on the -x side
    world.snapshot();
    Random random(6);
    Random start = random;
    EXPECT_TRUE(VinesFeature().place(*world.region, 0, 64, 0, random));
    EXPECT_EQ(drawsBetween(start, random), 0) << "no height was blocked";
    // Heights 64 to 127 make 64 vines.
    EXPECT_EQ(world.changed(106, 2), 64) << "one vine per height to 127, on facing 5";

    FeatureWorld blocked;
    blocked.ground();
    blocked.fill({-1, 64, -4}, {-1, 127, 4}, FullTile(1, 0));
    // Fills the starting tile itself, so the first height is blocked and the column has to move.
    blocked.fill({0, 64, 0}, {0, 64, 0}, FullTile(1, 0));
    blocked.snapshot();
    start = random;
    VinesFeature().place(*blocked.region, 0, 64, 0, random);
    const int draws = drawsBetween(start, random);
    // Each move takes two draws for x and two for z.
    EXPECT_GE(draws, 4);
    EXPECT_EQ(draws % 4, 0) << "each blocked height moves the column, x then z";
    for (const FeatureWorld::Change& change : blocked.changes()) {
        EXPECT_GT(change.pos.y, 64);
        // The wall stands at x = -1, and a vine can hold on to either side of it. It runs from z
        // -4 to 4, so a column within 3 of the start never passes its ends.
        EXPECT_TRUE(change.pos.x == 0 || change.pos.x == -2) << "beside the wall";
        EXPECT_LE(std::abs(change.pos.z), 3) << "within 3 of the start";
        // The data names the side the vine clings to: 2 with the wall towards -x, 8 with the wall
        // towards +x.
        EXPECT_EQ(change.tile, FullTile(106, change.pos.x == 0 ? 2 : 8));
    }
}

TEST_F(PlantFeaturesTest, WaterLiliesScatterTenTimes) {
    FeatureWorld world;
    world.ground();
    world.snapshot();
    Random random(2);
    const Random start = random;
    WaterlilyFeature().place(*world.region, 0, 64, 0, random);
    // Sixty draws: six for each attempt, with no extra one for a lily that is placed.
    EXPECT_EQ(drawsBetween(start, random), 10 * 6);
    EXPECT_LE(world.changed(111, 0), 10);
}
