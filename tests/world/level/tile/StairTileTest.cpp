/*
 * Checks the collision boxes, ray hits, placement data and inherited properties of stair tiles.
 * The shape cases place a stair at kAt with chosen neighbours and read its boxes through boxesAt,
 * while the ray cases clip against the same kind of world. Tiles have to be registered before
 * Tile::tiles is indexed, so the tests begin with registerTiles.
 */
#include "world/level/tile/StairTile.h"

#include "support/TestEntity.h"
#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

constexpr TileID kStairs = 67; // cobblestone stairs
const TilePos kAt(0, 64, 0);

std::vector<AABB> boxesAt(TileBehaviourWorld& world, const TilePos& pos) {
    std::vector<AABB> boxes;
    Tile::tiles[kStairs]->addAABBs(world.region(), pos.x, pos.y, pos.z, nullptr, boxes);
    for (AABB& box : boxes) {
        // Shifting the boxes back by the tile position lets the table give its expectations in
        // cell coordinates from 0 to 1.
        box = box.move(-pos.toVec3());
    }
    return boxes;
}

} // namespace

TEST(StairTileTest, StepsAndCornersByTheStairsAround) {
    TileTestEnvironment::registerTiles();
    struct Case {
        const char* what;
        int data;
        std::vector<std::pair<TilePos, FullTile>> around;
        std::vector<AABB> boxes;
    };
    const AABB base(0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f);
    // With data 0 the step fills x 0.5 to 1. A stair with data 3 at x+1 has its step at z 0 to
    // 0.5, so the step here is cut to that half; the same stair at x-1 adds a quarter at x 0 to
    // 0.5 instead. Bit 4 in the data marks upside down.
    const Case cases[] = {
        {"straight", 0, {}, {base, {0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}}},
        {"straight, upside down",
         4,
         {},
         {{0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f}}},
        {"outer corner: the step runs into a stair turned across",
         0,
         {{{1, 64, 0}, {kStairs, 3}}},
         {base, {0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 0.5f}}},
        {"outer corner the other way",
         2,
         {{{0, 64, 1}, {kStairs, 0}}},
         {base, {0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f}}},
        {"no cut beside an identical stair",
         0,
         {{{1, 64, 0}, {kStairs, 3}}, {{0, 64, 1}, {kStairs, 0}}},
         {base, {0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}}},
        {"inner corner: a stair behind turned across",
         0,
         {{{-1, 64, 0}, {kStairs, 3}}},
         {base, {0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f}}},
        {"inner corner of another stair kind",
         3,
         {{{0, 64, 1}, {108, 0}}},
         {base, {0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 0.5f}, {0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f}}},
        {"the other upside-down bit changes nothing",
         0,
         {{{1, 64, 0}, {kStairs, 7}}, {{-1, 64, 0}, {kStairs, 6}}},
         {base, {0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the neighbours of one case from shaping the next.
        TileBehaviourWorld world;
        world.put(kAt, {kStairs, static_cast<uint8_t>(c.data)});
        for (const auto& [pos, tile] : c.around) {
            world.put(pos, tile);
        }
        // The vectors compare element by element, so the order (base, step, extra corner piece)
        // counts as well as the boxes.
        EXPECT_EQ(boxesAt(world, kAt), c.boxes);
    }
}

TEST(StairTileTest, TheCellIsTheBoxButRaysMissTheEmptyQuarter) {
    TileTestEnvironment::registerTiles();
    TileBehaviourWorld world;
    world.put(kAt, {kStairs, 0});
    AABB buffer;
    EXPECT_EQ(Tile::tiles[kStairs]->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0),
              AABB(0.0f, 64.0f, 0.0f, 1.0f, 65.0f, 1.0f));
    // Index 7 picks the eighth of the cell that lies in the upper half of x, y and z.
    EXPECT_EQ(Tile::tiles[kStairs]->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 7),
              AABB(0.5f, 64.5f, 0.5f, 1.0f, 65.0f, 1.0f));

    HitResult hit;
    // At x 0.25 there is only the base, whose top is at 64.5. A ray that ends at 64.75 stops short
    // of it; one that ends at 64.25 crosses it and hits face 1.
    world.region().clip(hit, Vec3(0.25f, 66.0f, 0.5f), Vec3(0.25f, 64.75f, 0.5f), false, false);
    EXPECT_FALSE(hit.isHit()) << "down into the empty quarter";
    world.region().clip(hit, Vec3(0.25f, 66.0f, 0.5f), Vec3(0.25f, 64.25f, 0.5f), false, false);
    ASSERT_TRUE(hit.isHit());
    EXPECT_EQ(hit.face, 1);
    EXPECT_FLOAT_EQ(hit.pos.y, 64.5f);
    world.region().clip(hit, Vec3(-1.0f, 64.75f, 0.25f), Vec3(2.0f, 64.75f, 0.25f), false, false);
    ASSERT_TRUE(hit.isHit());
    EXPECT_EQ(hit.face, 4) << "the side of the step";
    EXPECT_FLOAT_EQ(hit.pos.x, 0.5f);
}

TEST(StairTileTest, PlacementFacesThePlacerAndTurnsOverHighUp) {
    TileTestEnvironment::registerTiles();
    TileBehaviourWorld world;
    const Tile& stairs = *Tile::tiles[kStairs];
    struct Case {
        float yaw;
        int8_t face;
        float clickY;
        int data;
    };
    // Yaw goes to the nearest quarter turn: 44 counts as 0 and gives 2, 46 counts as 90 and gives
    // 1. Face 0, or a side face clicked above 0.5, adds 4, so 46 on face 0 gives 5. Face 1 stays
    // upright even at 0.9.
    const Case cases[] = {
        {0.0f, 1, 0.9f, 2},   {90.0f, 1, 0.0f, 1},  {180.0f, 1, 0.0f, 3},
        {270.0f, 1, 0.0f, 0}, {-90.0f, 1, 0.0f, 0}, {44.0f, 1, 0.0f, 2},
        {46.0f, 0, 0.0f, 5},  {0.0f, 2, 0.5f, 2},   {0.0f, 3, 0.51f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " face " << int(c.face));
        world.player.yRot = c.yaw;
        EXPECT_EQ(stairs.getPlacementDataValue(world.player, 0, 64, 0, c.face, 0.5f, c.clickY, 0.5f, 9),
                  c.data);
    }
}

TEST(StairTileTest, StairsTakeTheirBaseTilesLooksAndHardness) {
    TileTestEnvironment::registerTiles();
    const auto& spruce = static_cast<const StairTile&>(*Tile::spruceStairs);
    // The stair's own data 3 is its orientation and must not reach the base tile, which is asked
    // for its fixed data 1.
    EXPECT_EQ(spruce.getTexture(2, 3), Tile::planks->getTexture(2, 1));
    EXPECT_EQ(spruce.destroyTime, Tile::planks->destroyTime);
    EXPECT_EQ(spruce.soundType, Tile::planks->soundType);
    Random random(5);
    EXPECT_EQ(spruce.getResource(random, 3, 0), spruce.id) << "a stair drops itself";
    EXPECT_EQ(spruce.getResourceCount(random, 3, 0), 1);
    const auto& quartz = static_cast<const StairTile&>(*Tile::quartzStairs);
    EXPECT_EQ(quartz.getExplosionResistance(nullptr), Tile::quartzBlock->getExplosionResistance(nullptr));
}
