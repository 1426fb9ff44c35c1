/*
 * Tests how a mob's navigation takes, follows and drops paths over a stone floor. moveTo stores a
 * path and a speed; each tick then advances the path's index and gives the move control a point to
 * head for, until the path is used up, stopped or given up. The mob itself is not ticked, so it
 * stays where setPos puts it. Tests hand in ready-made paths where the exact nodes matter.
 */
#include "world/entity/ai/navigation/PathNavigation.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int32_t kFloor = 63;
constexpr int32_t kFeet = 64;

// A stone floor at y 63 and a mob standing on it at (0.5, 64, 0.5).
class PathNavigationTest : public testing::Test {
protected:
    // The height maps are renewed after the fill because the sunlight cases depend on them.
    // onGround is set by hand, since a mob in the air that cannot float is refused a path.
    PathNavigationTest() {
        world.fill({-16, kFloor, -16}, {31, kFloor, 31}, FullTile(Tile::stone->id));
        world.recalcHeightmaps();
        mob = PlainMob::make(*world.region, Vec3(0.5f, kFeet, 0.5f));
        mob->onGround = true;
    }

    PathNavigation& navigation() { return *mob->navigation; }

    // Nodes (0, y, 0) .. (n - 1, y, 0).
    static std::unique_ptr<Path> line(int32_t n, int32_t y = kFeet) {
        std::vector<PathNode> nodes;
        for (int32_t x = 0; x < n; ++x) {
            nodes.emplace_back(x, y, 0);
        }
        return std::make_unique<Path>(std::move(nodes));
    }

    // Declared before mob, so the mob is destroyed first, while the region it was made in still
    // exists.
    ChunkNeighborhood world{{.radius = 1}};
    std::unique_ptr<PlainMob> mob;
};

} // namespace

TEST_F(PathNavigationTest, AMobInTheAirThatCannotFloatGetsNoPath) {
    mob->onGround = false;
    EXPECT_EQ(navigation().createPath(5.0f, kFeet, 0.0f), nullptr);
    EXPECT_FALSE(navigation().moveTo(5.0f, kFeet, 0.0f, 1.0f));
    EXPECT_TRUE(navigation().isDone());
    // The request and the position are the same as before: the ground flag alone decides.
    mob->onGround = true;
    EXPECT_TRUE(navigation().moveTo(5.0f, kFeet, 0.0f, 1.0f));
    EXPECT_FALSE(navigation().isDone());
}

TEST_F(PathNavigationTest, TheSamePathAgainKeepsItsProgressAndAnotherReplacesIt) {
    ASSERT_TRUE(navigation().moveTo(line(6), 1.0f));
    navigation().tick();
    const int32_t index = navigation().getPath()->getIndex();
    ASSERT_GT(index, 0);
    // Equal nodes count as the same path, so the index stays and just the speed changes. line(5)
    // has one node fewer, which makes it another path that starts at 0.
    EXPECT_TRUE(navigation().moveTo(line(6), 0.5f));
    EXPECT_EQ(navigation().getPath()->getIndex(), index);
    EXPECT_EQ(navigation().getSpeed(), 0.5f);
    EXPECT_TRUE(navigation().moveTo(line(5), 1.0f));
    EXPECT_EQ(navigation().getPath()->getIndex(), 0);
    EXPECT_FALSE(navigation().moveTo(std::unique_ptr<Path>(), 1.0f));
    EXPECT_EQ(navigation().getPath()->getSize(), 5) << "no path given: the current one stays";
}

TEST_F(PathNavigationTest, TheReachRadiusIsTheWidthButNeverBelow0_6) {
    struct Case {
        float width;
        float offset; // from the first node's centre, along x
        bool reached;
    };
    // The reach is the larger of the width and 0.6: a width of 1.4 accepts 1.3 and refuses 1.45,
    // while 0.3 is raised to 0.6 and accepts 0.55 but not 0.65.
    const Case cases[] = {
        {1.4f, 1.3f, true}, {1.4f, 1.45f, false}, {0.3f, 0.55f, true}, {0.3f, 0.65f, false}};
    for (const Case& c : cases) {
        mob->bbWidth = c.width;
        // The centre of node (0, 64, 0): 0.5 for narrow mobs, 1 for wide ones.
        const float centre = c.width > 1.0f ? 1.0f : 0.5f;
        mob->setPos(Vec3(centre + c.offset, kFeet, centre));
        // The second node lies higher: the level run is the first alone.
        std::vector<PathNode> nodes{{0, kFeet, 0}, {0, kFeet + 1, 3}};
        ASSERT_TRUE(navigation().moveTo(std::make_unique<Path>(std::move(nodes)), 1.0f));
        navigation().tick();
        EXPECT_EQ(navigation().getPath()->getIndex(), c.reached ? 1 : 0) << c.width << " " << c.offset;
        // Every case uses the same nodes, so without the stop the next moveTo would keep this
        // index.
        navigation().stop();
    }
}

TEST_F(PathNavigationTest, WalkingStraightSkipsToTheFarthestNodeOverFloorOnly) {
    struct Case {
        const char* what;
        const Tile* under; // at (3, 63, 0)
        int32_t index;
    };
    // On whole floor one tick jumps from node 0 to the last of the seven, index 6. With bad ground
    // at x 3, node 2 is the last one reachable in a straight line.
    const Case cases[] = {{"floor", Tile::stone, 6},
                          {"hole", nullptr, 2},
                          {"lava", Tile::stillLava, 2},
                          {"water", Tile::stillWater, 2}};
    for (const Case& c : cases) {
        world.fill({3, kFloor, 0}, {3, kFloor, 0}, FullTile(c.under != nullptr ? c.under->id : 0));
        ASSERT_TRUE(navigation().moveTo(line(7), 1.0f));
        navigation().tick();
        EXPECT_EQ(navigation().getPath()->getIndex(), c.index) << c.what;
        // The move control heads for that node's centre.
        EXPECT_EQ(mob->moveControl->wantedX, c.index + 0.5f) << c.what;
        EXPECT_TRUE(mob->moveControl->hasWanted());
        navigation().stop();
    }
}

TEST_F(PathNavigationTest, AStillDirectionComponentOfMinusZeroEndsTheCellWalk) {
    // -0.0 - 0.0 is -0.0: the walk must step along z only.
    EXPECT_TRUE(navigation().canWalkStraight(Vec3(0.0f, kFeet, 0.5f), Vec3(-0.0f, kFeet, 5.5f), 1, 2, 1));
    EXPECT_TRUE(navigation().canWalkStraight(Vec3(0.5f, kFeet, 0.0f), Vec3(5.5f, kFeet, -0.0f), 1, 2, 1));
    // Without any distance there is no direction to walk in, and the answer is false.
    EXPECT_FALSE(navigation().canWalkStraight(Vec3(0.5f, kFeet, 0.5f), Vec3(0.5f, kFeet, 0.5f), 1, 2, 1));
}

TEST_F(PathNavigationTest, AMobThatMovedLessThanOneAndAHalfTilesLosesItsPath) {
    for (bool moves : {false, true}) {
        mob->setPos(Vec3(0.5f, kFeet, 0.5f));
        ASSERT_TRUE(navigation().moveTo(line(12), 1.0f));
        // The check falls due after more than 100 ticks: the path must still be there before tick
        // 101 and, for the still mob, be gone after it. The move at tick 50 covers 2 tiles, above
        // the limit of 1.5.
        for (int32_t tick = 1; tick <= 101; ++tick) {
            if (moves && tick == 50) {
                mob->setPos(Vec3(2.5f, kFeet, 0.5f));
            }
            EXPECT_FALSE(navigation().isDone()) << tick;
            navigation().tick();
        }
        EXPECT_EQ(navigation().isDone(), !moves);
        navigation().stop();
    }
}

TEST_F(PathNavigationTest, AvoidingTheSunCutsThePathBeforeItsFirstSunlitNode) {
    struct Case {
        int32_t roofTo; // the roof at y 70 covers x -8 .. roofTo
        int32_t size;
        bool moving;
    };
    // With the roof up to x 1, node 2 is the first in the sun and 2 - 1 = 1 node is kept. Up to x
    // 0, node 1 is the first and none is left, so moveTo fails. Up to x -1 the mob itself stands
    // in the sun, and the path keeps all 6 nodes.
    const Case cases[] = {{1, 1, true}, {0, 0, false}, {-1, 6, true}};
    navigation().avoidSun = true;
    for (const Case& c : cases) {
        // The roof shrinks from case to case, so its full width is cleared first.
        world.fill({-8, 70, -8}, {8, 70, 8}, FullTile(0));
        world.fill({-8, 70, -8}, {c.roofTo, 70, 8}, FullTile(Tile::stone->id));
        world.recalcHeightmaps();
        EXPECT_EQ(navigation().moveTo(line(6), 1.0f), c.moving) << c.roofTo;
        EXPECT_EQ(navigation().getPath()->getSize(), c.size) << c.roofTo;
        EXPECT_EQ(navigation().isDone(), !c.moving);
        navigation().stop();
    }
}

TEST_F(PathNavigationTest, AWallClimberSteersAtItsTargetTileUntilWithinItsWidth) {
    auto climber = std::make_unique<WallClimberPathNavigation>(*mob);
    WallClimberPathNavigation& nav = *climber;
    mob->navigation = std::move(climber);
    // Its path used up at the foot of a wall, the tile on top remembered.
    nav.createPath(3.5f, kFeet + 3, 0.5f);
    nav.setSpeed(0.8f);
    ASSERT_TRUE(nav.hasTargetPos());
    ASSERT_TRUE(nav.isDone());
    nav.tick();
    EXPECT_EQ(mob->moveControl->wantedX, 3.5f);
    EXPECT_EQ(mob->moveControl->wantedY, kFeet + 3);
    EXPECT_EQ(mob->moveControl->wantedZ, 0.5f);
    EXPECT_EQ(mob->moveControl->getSpeedModifier(), 0.8f);
    // Climbed to the top: higher than the tile, it compares at its own level.
    mob->setPos(Vec3(3.1f, kFeet + 4.2f, 0.5f));
    nav.tick();
    EXPECT_FALSE(nav.hasTargetPos()) << "arrived";
}
