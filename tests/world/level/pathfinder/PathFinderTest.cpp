/*
 * Tests the route search of walking mobs, from its open-node heap up to whole paths. A fixture
 * lays a flat stone floor, places a mob and offers helpers that build obstacles, run a search and
 * list the nodes of its path. Expected routes are written out tile by tile, so they depend on the
 * order in which neighbours are visited as well as on length. Where a target cannot be reached,
 * the tests look at the last node, because the search then returns a partial route or null.
 */
#include "world/level/pathfinder/PathFinder.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/level/pathfinder/PathNodeHeap.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using BoxKind = PathFinder::BoxKind;

constexpr int32_t kFloor = 63;
constexpr int32_t kFeet = 64;

// A stone floor at y 63 over x and z -16..31 and a mob of 0.6 x 1.8.
class PathFinderTest : public testing::Test {
protected:
    PathFinderTest() { reset(); }

    // Puts the world back to bare floor and the mob back to its start, so that several cases can
    // share one test. The floor is a single layer: the first fill leaves air from y 55 to 72, the
    // second puts stone at 63 only. target is left alone.
    void reset() {
        world.fill({-16, kFloor - 8, -16}, {31, kFeet + 8, 31}, FullTile(0));
        world.fill({-16, kFloor, -16}, {31, kFloor, 31}, FullTile(Tile::stone->id));
        mob = PlainMob::make(*world.region, Vec3(0.5f, kFeet, 0.5f));
    }

    // A null tile clears the cell, as id 0 is air.
    void set(int x, int y, int z, const Tile* tile, uint8_t data = 0) {
        world.fill({x, y, z}, {x, y, z}, FullTile(tile != nullptr ? tile->id : 0, data));
    }
    // A column of two tiles standing on the floor.
    void wall(int x, int z, const Tile* tile = Tile::stone) {
        set(x, kFeet, z, tile);
        set(x, kFeet + 1, z, tile);
    }

    // Walls from an ASCII plan at y 64: row r is z = r, column c is x = c;
    // '#' is a wall, 'S' the mob, 'T' the target, anything else open.
    void plan(const std::vector<std::string>& rows) {
        // Open characters place nothing, so walls of an earlier plan stay until reset is called.
        // The floor goes on beyond the plan, which therefore needs a closed border to hold the mob
        // in.
        for (int z = 0; z < static_cast<int>(rows.size()); ++z) {
            for (int x = 0; x < static_cast<int>(rows[z].size()); ++x) {
                const char c = rows[z][x];
                if (c == '#') {
                    wall(x, z);
                } else if (c == 'S') {
                    // Half a tile is added so that the mob stands in the middle of its cell.
                    mob->setPos(Vec3(x + 0.5f, kFeet, z + 0.5f));
                } else if (c == 'T') {
                    target = {x, kFeet, z};
                }
            }
        }
    }

    std::unique_ptr<Path> find(const TilePos& to, float maxDistance = 16.0f, bool avoidWater = false) {
        // The mob may pass doors but not open them. The finder is made anew for each search, so no
        // nodes carry over from one to the next.
        PathFinder finder(*world.region, true, false, avoidWater, false);
        return finder.findPath(*mob, to.x, to.y, to.z, maxDistance);
    }

    static std::vector<TilePos> positions(const Path& path) {
        std::vector<TilePos> out;
        for (int32_t i = 0; i < path.getSize(); ++i) {
            out.push_back(path.get(i).pos());
        }
        return out;
    }

    BoxKind classify(const TilePos& at, bool passDoors, bool openDoors, bool avoidWater) {
        PathFinder finder(*world.region, passDoors, openDoors, avoidWater, false);
        // The mob is taken to come from the cell to the west. The size 1 x 2 x 1 is that of the
        // 0.6 x 1.8 mob rounded up to whole cells.
        return finder.classifyBox(*mob, TilePos(at.x - 1, at.y, at.z), at.x, at.y, at.z, TilePos(1, 2, 1));
    }

    // Radius 1 makes three chunks a side, which is the range -16..31 that reset fills. It is
    // declared before mob, so the mob is destroyed while its region still exists.
    ChunkNeighborhood world{{.radius = 1}};
    std::unique_ptr<PlainMob> mob;
    TilePos target;
};

} // namespace

TEST(PathNodeHeapTest, EqualKeysKeepTheirOrderAndTheSlotArrayDoubles) {
    PathNodeHeap heap;
    // The vector has its full size from the start, because insert takes the nodes by reference and
    // a growing vector would move them.
    std::vector<PathNode> nodes(1500);
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].x = static_cast<int32_t>(i);
        nodes[i].f = static_cast<float>(i % 3);
        heap.insert(nodes[i]);
    }
    // 1500 nodes do not fit into 1024 slots, so doubling ends at 2048.
    EXPECT_EQ(heap.capacity(), 2048);
    nodes[1499].f = 5.0f;
    // The other keys are 0, 1 and 2, so -1 must bring this node to the top from wherever it lay in
    // the heap.
    heap.updateCost(nodes[1499], -1.0f);
    EXPECT_EQ(heap.pop().x, 1499);
    float last = -1.0f;
    while (!heap.empty()) {
        PathNode& node = heap.pop();
        EXPECT_GE(node.f, last);
        // A node that has left the heap must no longer carry a slot number.
        EXPECT_EQ(node.heapIndex, -1);
        last = node.f;
    }
}

TEST_F(PathFinderTest, StartOnTheTargetGivesOneNode) {
    // The mob already stands in the target cell. The result is a path of one node and not null,
    // unlike a search that finds nothing nearer.
    const std::unique_ptr<Path> path = find({0, kFeet, 0});
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(positions(*path), (std::vector<TilePos>{{0, kFeet, 0}}));
    EXPECT_EQ(path->getIndex(), 0);
}

// Mazes whose routes pin the neighbour order (z+1, x-1, x+1, z-1) and the
// heap's ties: equal costs keep the node found first on top.
TEST_F(PathFinderTest, GoldenRoutesThroughSmallMazes) {
    struct Case {
        std::vector<std::string> plan;
        std::vector<TilePos> route;
    };
    // The first maze is an open 3 by 3 room with six shortest routes of four steps, so the tie
    // rules alone choose among them. The second has a single corridor of ten steps. The third
    // offers two ways round a block, five steps by the west and seven by the east.
    const Case cases[] = {
        {{"#####", //
          "#S..#", "#...#", "#..T#", "#####"},
         {{1, kFeet, 1}, {1, kFeet, 2}, {2, kFeet, 2}, {3, kFeet, 2}, {3, kFeet, 3}}},
        {{"#######", //
          "#S#...#", "#.#.#.#", "#...#T#", "#######"},
         {{1, kFeet, 1},
          {1, kFeet, 2},
          {1, kFeet, 3},
          {2, kFeet, 3},
          {3, kFeet, 3},
          {3, kFeet, 2},
          {3, kFeet, 1},
          {4, kFeet, 1},
          {5, kFeet, 1},
          {5, kFeet, 2},
          {5, kFeet, 3}}},
        {{"######", //
          "#S...#", "#.##.#", "#....#", "###T##", "######"},
         {{1, kFeet, 1}, {1, kFeet, 2}, {1, kFeet, 3}, {2, kFeet, 3}, {3, kFeet, 3}, {3, kFeet, 4}}},
    };
    for (const Case& c : cases) {
        reset();
        plan(c.plan);
        const std::unique_ptr<Path> path = find(target);
        ASSERT_NE(path, nullptr) << c.plan[1];
        EXPECT_EQ(positions(*path), c.route) << c.plan[1];
    }
}

TEST_F(PathFinderTest, AnUnreachableTargetGivesTheRouteToTheNearestExploredNode) {
    // The target sits in a closed ring of walls three tiles east.
    for (int x = 2; x <= 4; ++x) {
        for (int z = -1; z <= 1; ++z) {
            // Skips the middle cell, which leaves eight walls round the target at (3, 0).
            if (x != 3 || z != 0) {
                wall(x, z);
            }
        }
    }
    const std::unique_ptr<Path> path = find({3, kFeet, 0});
    ASSERT_NE(path, nullptr);
    // (1, 0) touches the ring and is two tiles from the target, the closest a node can get from
    // the west.
    EXPECT_EQ(path->last().pos(), TilePos(1, kFeet, 0));

    // Shut in itself, the mob has nowhere nearer to go.
    wall(-1, 0);
    wall(0, 1);
    wall(0, -1);
    wall(1, 0);
    // Four walls are enough to shut the mob in, since routes have no diagonal steps. The start
    // alone does not make a path here, so the result is null.
    EXPECT_EQ(find({3, kFeet, 0}), nullptr);
}

TEST_F(PathFinderTest, TargetsBeyondTheMaximumDistanceOrBehindAWallAcrossTheWorldFallShort) {
    // Every neighbour of the start is farther than 16 from the target.
    EXPECT_EQ(find({20, kFeet, 0}), nullptr);
    // A wall across the whole floor between: the search runs out of its
    // expansions on this side and ends at the explored node nearest the
    // target.
    for (int z = -16; z <= 31; ++z) {
        wall(6, z);
    }
    // The limit is raised to 40 so that the wall stops the search and not the distance.
    const std::unique_ptr<Path> path = find({8, kFeet, 0}, 40.0f);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->last().pos(), TilePos(5, kFeet, 0));
}

TEST_F(PathFinderTest, DropsOfThreeAreTakenAndOfFourRefused) {
    for (int drop : {3, 4}) {
        SCOPED_TRACE(drop);
        reset();
        // A pit east of x 0 whose floor lies `drop` tiles lower.
        world.fill({1, kFloor - drop + 1, -16}, {31, kFloor, 31}, FullTile(0));
        // For a drop of 3 the cells 61 to 63 are cleared and the stone lies at 60, so the feet end
        // at 61. For 4 the stone lies at 59, still inside the space that reset clears.
        world.fill({1, kFloor - drop, -16}, {31, kFloor - drop, 31}, FullTile(Tile::stone->id));
        const int feet = kFeet - drop;
        const std::unique_ptr<Path> path = find({3, feet, 0});
        if (drop == 3) {
            ASSERT_NE(path, nullptr);
            // The fall takes no nodes of its own: the route goes from y 64 at x 0 straight to y 61
            // at x 1.
            EXPECT_EQ(positions(*path),
                      (std::vector<TilePos>{{0, kFeet, 0}, {1, feet, 0}, {2, feet, 0}, {3, feet, 0}}));
        } else {
            // Either outcome counts as refusal, no path at all or one that stays on the upper
            // level.
            EXPECT_TRUE(path == nullptr || path->last().y == kFeet);
        }
    }
}

TEST_F(PathFinderTest, StonesAreSteppedOverButFencesAndWallsNever) {
    for (const Tile* tile : {Tile::stone, Tile::fence, Tile::cobbleWall}) {
        SCOPED_TRACE(tile->descriptionId);
        reset();
        // A row one tile high across the whole floor, so that the mob can only go over it and not
        // round it.
        for (int z = -16; z <= 31; ++z) {
            set(2, kFeet, z, tile);
        }
        const std::unique_ptr<Path> path = find({4, kFeet, 0});
        ASSERT_NE(path, nullptr);
        if (tile == Tile::stone) {
            // The node above the stone is one higher, at y 65, and the next one is back at 64.
            EXPECT_EQ(positions(*path),
                      (std::vector<TilePos>{
                          {0, kFeet, 0}, {1, kFeet, 0}, {2, kFeet + 1, 0}, {3, kFeet, 0}, {4, kFeet, 0}}));
        } else {
            EXPECT_EQ(path->last().pos(), TilePos(1, kFeet, 0));
        }
    }
}

TEST_F(PathFinderTest, TheCellsTheMobWouldFillAreClassified) {
    struct Case {
        const char* what;
        const Tile* tile;
        uint8_t data;
        bool passDoors, openDoors, avoidWater;
        BoxKind kind;
    };
    // Water and carpet can be walked through but get a kind of their own, apart from plain air. A
    // wooden door is open only when the mob may both pass and open doors, and the iron door stays
    // blocked even then. Data 4 turns the gate from a fence into an open cell.
    const Case cases[] = {
        {"air", nullptr, 0, true, false, false, BoxKind::Open},
        {"stone", Tile::stone, 0, true, false, false, BoxKind::Blocked},
        {"water", Tile::stillWater, 0, true, false, false, BoxKind::OpenNoDrop},
        {"water avoided", Tile::stillWater, 0, true, false, true, BoxKind::Water},
        {"flowing water avoided", Tile::flowingWater, 0, true, false, true, BoxKind::Water},
        {"lava", Tile::stillLava, 0, true, false, false, BoxKind::Lava},
        {"carpet", Tile::woolCarpet, 0, true, false, false, BoxKind::OpenNoDrop},
        {"trapdoor", Tile::trapdoor, 0, true, false, false, BoxKind::Trapdoor},
        {"fence", Tile::fence, 0, true, false, false, BoxKind::Fence},
        {"wall", Tile::cobbleWall, 0, true, false, false, BoxKind::Fence},
        {"closed gate", Tile::fenceGate, 0, true, false, false, BoxKind::Fence},
        {"open gate", Tile::fenceGate, 4, true, false, false, BoxKind::Open},
        {"door, may not pass", Tile::woodDoor, 0, false, true, false, BoxKind::Blocked},
        {"door, may pass, cannot open", Tile::woodDoor, 0, true, false, false, BoxKind::Blocked},
        {"door, may pass and open", Tile::woodDoor, 0, true, true, false, BoxKind::Open},
        {"iron door opened", Tile::ironDoor, 0, true, true, false, BoxKind::Blocked},
    };
    // The tile goes into the upper of the two cells the mob fills, while the lower one stays air.
    // This shows that the whole box is examined and not just the cell at the feet.
    for (const Case& c : cases) {
        set(5, kFeet + 1, 5, c.tile, c.data);
        EXPECT_EQ(classify({5, kFeet, 5}, c.passDoors, c.openDoors, c.avoidWater), c.kind) << c.what;
    }
}

TEST_F(PathFinderTest, WaterIsAvoidedWhenAskedAndLavaBelowGivesNoNode) {
    // A strip of water (and then lava) sunk into the floor across the way.
    for (const Tile* liquid : {Tile::stillWater, Tile::stillLava}) {
        SCOPED_TRACE(liquid->descriptionId);
        reset();
        // The strip replaces the floor itself, so the cell the mob would walk through at x 2 is
        // air and the search has to look below it.
        world.fill({2, kFloor, -16}, {2, kFloor, 31}, FullTile(liquid->id));
        const std::unique_ptr<Path> avoiding = find({4, kFeet, 0}, 16.0f, true);
        ASSERT_NE(avoiding, nullptr);
        EXPECT_EQ(avoiding->last().pos(), TilePos(1, kFeet, 0));
        const std::unique_ptr<Path> wading = find({4, kFeet, 0});
        ASSERT_NE(wading, nullptr);
        // Both sides are truth values: over water the mob must arrive, over lava it must not.
        EXPECT_EQ(wading->last().pos() == TilePos(4, kFeet, 0), liquid == Tile::stillWater);
    }
}

TEST_F(PathFinderTest, ATargetInTheAirSinksToTheGround) {
    // The target lies at y 69 with nothing under it down to the floor, and the route ends at 64
    // below it.
    const std::unique_ptr<Path> path = find({3, kFeet + 5, 0});
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->last().pos(), TilePos(3, kFeet, 0));
}

TEST_F(PathFinderTest, ASnowLayerIsWalkedOverByItsHeight) {
    struct Case {
        uint8_t data; // layers - 1
        int32_t rise; // of the layer's cell over the walker's
        bool passable;
    };
    // Level with the walker one layer passes and eight do not. One cell higher two layers pass and
    // four do not, and two cells higher even a single layer is refused.
    const Case cases[] = {{7, 0, false}, {0, 0, true}, {6, -1, true},
                          {0, 2, false}, {1, 1, true}, {3, 1, false}};
    const TilePos from(0, kFeet, 0);
    for (const Case& c : cases) {
        const TilePos at(1, kFeet + c.rise, 0);
        set(at.x, at.y, at.z, Tile::topSnow, c.data);
        // Asks the tile directly, without a search, with from as the cell the walker leaves.
        EXPECT_EQ(Tile::topSnow->isPathfindable(*mob, from, at.x, at.y, at.z), c.passable)
            << int(c.data) << " " << c.rise;
        set(at.x, at.y, at.z, nullptr);
    }
}
