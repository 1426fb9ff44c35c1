/*
 * Builds obsidian frames in an otherwise empty world and checks what the portal tile does with
 * them. Portals are lit by calling PortalTile::tryToLight or by placing fire, and collapse through
 * the neighbour updates that setTileAndData sends with kUpdateAll. PortalWorld is the fixture:
 * frame() draws the ring, the code under test then changes the world, and portals() and records()
 * read back the tiles and the forcer's entries. The later tests call the tile directly for its
 * shape, its random ticks and its effect on entities inside it.
 */
#include "world/level/tile/PortalTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/ScheduledTicks.h"
#include "support/TestEntity.h"
#include "world/level/PortalForcer.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/tile/PortalFrameScan.h"

#include <gtest/gtest.h>

namespace {

constexpr TileID kObsidian = 49;
constexpr TileID kPortal = 90;
const FullTile kAir = FullTile::AIR;

// Obsidian frames in an empty neighbourhood over a stone floor at y 63.
class PortalWorld {
public:
    PortalWorld() : ticks(world) {
        // The floor tops out at y 63 and the frames start at y 64, one below kCorner, so the
        // bottom row of a frame rests on stone.
        world.fill({-16, 0, -16}, {31, 63, 31}, FullTile(1, 0));
        world.recalcHeightmaps();
    }

    // A frame around an interior of width by height whose first interior
    // cell is `corner` (its lowest cell with the smallest coordinate along
    // the axis: x for axis 1, z for axis 2); the four corner tiles only when
    // asked.
    void frame(const TilePos& corner, int axis, int width, int height, bool corners = false) {
        // Maps plane coordinates to world ones, so the loop below serves both axes: (2, 1) is two
        // steps along x on axis 1 and two along z on axis 2, one tile up in either case.
        const auto cell = [&](int along, int up) {
            return axis == 1 ? corner.neighbor(along, up, 0) : corner.neighbor(0, up, along);
        };
        // Running from -1 up to and including the size takes in the ring around the interior. A 2
        // by 3 frame visits 4 by 5 cells: 6 become air, 10 become obsidian, and the 4 corners stay
        // untouched unless asked for.
        for (int along = -1; along <= width; ++along) {
            for (int up = -1; up <= height; ++up) {
                const bool side = along == -1 || along == width;
                const bool end = up == -1 || up == height;
                if (!side && !end) {
                    world.fill(cell(along, up), cell(along, up), kAir);
                } else if (!(side && end) || corners) {
                    world.fill(cell(along, up), cell(along, up), FullTile(kObsidian, 0));
                }
            }
        }
    }
    // Both ends are inclusive, and `from` must not exceed `to` on any axis, or the count is 0
    // whatever the world holds.
    int portals(const TilePos& from, const TilePos& to) {
        int n = 0;
        for (int x = from.x; x <= to.x; ++x) {
            for (int y = from.y; y <= to.y; ++y) {
                for (int z = from.z; z <= to.z; ++z) {
                    n += region().getTile({x, y, z}) == kPortal ? 1 : 0;
                }
            }
        }
        return n;
    }
    size_t records() { return world.level.getPortalForcer().records[0].size(); }
    TileSource& region() { return *world.region; }

    // Has to stay declared before `ticks`: members are constructed in declaration order, and
    // `ticks` is built from this one.
    ChunkNeighborhood world;
    ScheduledTicks ticks;
};

const TilePos kCorner(-6, 65, 4);

} // namespace

TEST(PortalTileTest, FramesFromTwoByThreeToTwentyOneSquareLight) {
    struct Case {
        int axis;
        int width;
        int height;
        bool corners;
        bool lights;
    };
    // Each refused case breaks one limit only: width 1, width 22, height 2 or height 22 beside an
    // accepted other side. A wrong result therefore points at a single bound.
    const Case cases[] = {
        {1, 2, 3, false, true},   {1, 2, 3, true, true},   {2, 2, 3, false, true},
        {1, 21, 21, false, true}, {2, 21, 3, true, true},  {1, 1, 3, false, false},
        {1, 22, 3, false, false}, {1, 2, 2, false, false}, {2, 3, 22, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " " << c.width << "x" << c.height);
        PortalWorld w;
        w.frame(kCorner, c.axis, c.width, c.height, c.corners);
        // Lit from a cell high in the first column: the scan lowers it.
        const TilePos lit = kCorner.above(c.height - 1);
        EXPECT_EQ(PortalTile::tryToLight(w.region(), lit.x, lit.y, lit.z), c.lights);
        // The interior cell diagonally opposite kCorner, so the box between them is exactly the
        // interior. For 2 by 3 on axis 1 it is one step in x and two up, which gives 6 cells.
        const TilePos far = c.axis == 1 ? kCorner.neighbor(c.width - 1, c.height - 1, 0)
                                        : kCorner.neighbor(0, c.height - 1, c.width - 1);
        // Zero for a refused frame also rules out a partial fill.
        EXPECT_EQ(w.portals(kCorner, far), c.lights ? c.width * c.height : 0);
        if (c.lights) {
            EXPECT_EQ(w.region().getData(far), c.axis);
            // The forcer keeps one record for the portal as a whole, even when it has 441 tiles.
            EXPECT_EQ(w.records(), 1u);
        }
    }
}

TEST(PortalTileTest, NoSecondPortalInAFilledFrameAndNoneInALimitedWorld) {
    PortalWorld w;
    w.frame(kCorner, 1, 3, 4);
    // This cell is in neither the column nor the row of the starting cell, so the refusal must
    // come from looking at the rest of the interior. The count of 1 afterwards shows that nothing
    // was written before giving up.
    w.world.fill(kCorner.neighbor(1, 2, 0), kCorner.neighbor(1, 2, 0), FullTile(kPortal, 1));
    EXPECT_FALSE(PortalTile::tryToLight(w.region(), kCorner.x, kCorner.y, kCorner.z));
    EXPECT_EQ(w.portals(kCorner, kCorner.neighbor(2, 3, 0)), 1);

    PortalWorld limited;
    // The same 2 by 3 frame lights in the first test, so the generator type is what makes the
    // difference here.
    limited.world.level.getLevelData().generator = GeneratorType::Limited;
    limited.frame(kCorner, 1, 2, 3);
    EXPECT_FALSE(PortalTile::tryToLight(limited.region(), kCorner.x, kCorner.y, kCorner.z));
}

TEST(PortalTileTest, FirePlacedInAFrameLightsIt) {
    PortalWorld w;
    w.frame(kCorner, 2, 2, 3);
    // No call to tryToLight here: the fire tile itself has to start the lighting when it is set,
    // and its own cell ends up as portal with the axis, 2, as data.
    w.region().setTileAndData(kCorner.x, kCorner.y, kCorner.z, FullTile(51, 0), kUpdateAll);
    EXPECT_EQ(w.portals(kCorner, kCorner.neighbor(0, 2, 1)), 6);
    EXPECT_EQ(w.region().getTileAndData(kCorner), FullTile(kPortal, 2)) << "the fire became portal";
}

TEST(PortalTileTest, APortalCollapsesWhenAFrameTileGoesButNotForACorner) {
    PortalWorld w;
    w.frame(kCorner, 1, 2, 3, true);
    ASSERT_TRUE(PortalTile::tryToLight(w.region(), kCorner.x, kCorner.y, kCorner.z));
    const TilePos far = kCorner.neighbor(1, 2, 0);
    // This tile meets the interior only diagonally, so no portal tile has it as a direct
    // neighbour.
    w.region().setTileAndData(kCorner.x - 1, kCorner.y - 1, kCorner.z, kAir, kUpdateAll); // a corner
    EXPECT_EQ(w.portals(kCorner, far), 6);
    // Two steps along x is the side column, which touches the portal tile at (1, 1) of the
    // interior. The other five have to go by passing the change on.
    w.region().setTileAndData(kCorner.x + 2, kCorner.y + 1, kCorner.z, kAir, kUpdateAll); // a side
    EXPECT_EQ(w.portals(kCorner, far), 0);
    EXPECT_EQ(w.records(), 0u) << "its record went with its bottom corner tile";

    // The largest portal goes as a whole too, each tile in its neighbour's
    // update.
    PortalWorld big;
    big.frame(kCorner, 2, 21, 21);
    ASSERT_TRUE(PortalTile::tryToLight(big.region(), kCorner.x, kCorner.y, kCorner.z));
    const TilePos bigFar = kCorner.neighbor(0, 20, 20);
    ASSERT_EQ(big.portals(kCorner, bigFar), 441);
    // The removed tile is in the middle of the top row and touches just one of the 441 portal
    // tiles, so the collapse has to spread 20 rows down and 10 columns to either side.
    big.region().setTileAndData(kCorner.x, kCorner.y + 21, kCorner.z + 10, kAir, kUpdateAll); // the lid
    EXPECT_EQ(big.portals(kCorner, bigFar), 0);

    // Portal tiles without an axis never collapse by neighbour changes.
    for (const uint8_t data : {0, 3}) {
        // Data 0 and 3 are neither axis 1 nor axis 2. Setting the stone and then removing it gives
        // the tile two neighbour changes to ignore.
        w.world.fill({4, 70, 4}, {4, 70, 4}, FullTile(kPortal, data));
        w.region().setTileAndData(5, 70, 4, FullTile(1, 0), kUpdateAll);
        w.region().setTileAndData(5, 70, 4, kAir, kUpdateAll);
        EXPECT_EQ(w.region().getTile({4, 70, 4}), kPortal);
    }
}

TEST(PortalTileTest, ThePlaneFollowsTheDataOrTheNeighbours) {
    PortalWorld w;
    const Tile& portal = *Tile::tiles[kPortal];
    AABB buffer;
    struct Case {
        uint8_t data;
        bool neighbourAlongX;
        AABB shape;
    };
    // Data 1 and 2 fix the plane, and their neighbour settings are chosen to suggest the opposite
    // one, which proves that the data wins. Data 0 falls back on the neighbours: a portal at x + 1
    // gives the plane along x, none gives the plane along z. Data 3 is thin both ways and leaves a
    // post in the middle.
    const Case cases[] = {
        {1, false, AABB(0.0f, 0.0f, 0.375f, 1.0f, 1.0f, 0.625f)},
        {2, true, AABB(0.375f, 0.0f, 0.0f, 0.625f, 1.0f, 1.0f)},
        {0, true, AABB(0.0f, 0.0f, 0.375f, 1.0f, 1.0f, 0.625f)},
        {0, false, AABB(0.375f, 0.0f, 0.0f, 0.625f, 1.0f, 1.0f)},
        {3, false, AABB(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.data));
        w.world.fill({4, 70, 4}, {4, 70, 4}, FullTile(kPortal, c.data));
        w.world.fill({5, 70, 4}, {5, 70, 4}, c.neighbourAlongX ? FullTile(kPortal, 0) : kAir);
        EXPECT_EQ(portal.getVisualShape(w.region(), 4, 70, 4, buffer), c.shape);
    }
    EXPECT_TRUE(portal.getAABB(w.region(), 4, 70, 4, buffer, 0, false, 0).empty) << "walk-through";
    EXPECT_EQ(portal.getResourceCount(w.world.level.random, 1, 0), 0);
    w.world.level.getLevelData().gameType = 0;
    EXPECT_FALSE(portal.mayPick(w.region(), 1, false));
    w.world.level.getLevelData().gameType = 1;
    EXPECT_TRUE(portal.mayPick(w.region(), 1, false));
}

TEST(PortalTileTest, PigZombiesComeOnlyOnNormalAndHardDifficulty) {
    struct Case {
        int difficulty;
        int low;
        int high;
    };
    // 20000 random ticks: 2 in 2000 on normal, 3 in 2000 on hard.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 8, 35}, {3, 15, 48}};
    // The bounds bracket the expected counts: 20000 * 2 / 2000 = 20 on normal and 30 on hard. The
    // seed depends only on the difficulty, and a new world per case keeps the zombies of one case
    // out of the next count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        PortalWorld w;
        const Tile& portal = *Tile::tiles[kPortal];
        w.world.level.difficulty = c.difficulty;
        // Set for the two peaceful outcomes as well, so that their zero counts come from the
        // difficulty.
        w.world.level.getSpawner().allowMonsters = true;
        w.frame(kCorner, 1, 2, 3);
        ASSERT_TRUE(PortalTile::tryToLight(w.region(), kCorner.x, kCorner.y, kCorner.z));
        Random random(static_cast<uint32_t>(c.difficulty + 1));
        // Ticking the top cell of the three shows that the spawn position is searched downwards:
        // the zombies must stand at y 65.1, not at 67.
        const TilePos upper = kCorner.above(2);
        for (int i = 0; i < 20000; ++i) {
            portal.tick(w.region(), upper.x, upper.y, upper.z, random);
        }
        const std::vector<Entity*> zombies = w.ticks.entitiesOfType(0x10B24);
        EXPECT_GE(static_cast<int>(zombies.size()), c.low);
        EXPECT_LE(static_cast<int>(zombies.size()), c.high);
        for (const Entity* zombie : zombies) {
            EXPECT_EQ(zombie->getPos().x, kCorner.x + 0.5f);
            EXPECT_FLOAT_EQ(zombie->getPos().y - zombie->heightOffset, kCorner.y + 0.1f)
                << "on the frame's floor";
        }
    }
}

TEST(PortalTileTest, OnlyWhatRidesNothingAndCarriesNothingStartsTheCountdown) {
    PortalWorld w;
    const Tile& portal = *Tile::tiles[kPortal];
    TestEntity walker(w.region());
    TestEntity boat(w.region());
    TestEntity passenger(w.region());
    passenger.riding = &boat;
    // Both sides of the link are set by hand, because one check needs the passenger's `riding` and
    // the other the boat's `riders`. entityInside is called directly, so no portal tile has to
    // exist at that position.
    boat.riders.push_back(&passenger);
    for (Entity* entity :
         {static_cast<Entity*>(&walker), static_cast<Entity*>(&boat), static_cast<Entity*>(&passenger)}) {
        portal.entityInside(w.region(), 4, 70, 4, *entity);
    }
    EXPECT_TRUE(walker.insidePortal);
    EXPECT_FALSE(boat.insidePortal);
    EXPECT_FALSE(passenger.insidePortal);
}
