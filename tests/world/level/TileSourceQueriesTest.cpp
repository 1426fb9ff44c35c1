/*
 * Checks the searches of TileSource: ray walks, collision boxes, entity lookups, material scans
 * and line of sight. Each test builds a ChunkNeighborhood, puts tiles or entities into its chunks,
 * then asks world.region and compares the answer. Chunks outside the radius do not exist, and some
 * tests use that to see how a missing column behaves. List results come back as references, and
 * the entity queries refill one shared vector, so a test takes what it needs before the next call.
 */
#include "world/level/TileSource.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/player/Player.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

namespace {

const FullTile kStone(1, 0);

// The chunk that holds the entity's position.
void addAt(ChunkNeighborhood& world, std::unique_ptr<Entity> entity) {
    // The chunk follows from the position the entity already has, so the position must be set
    // before this call: x = 17.5 is tile 17 and so chunk 1. It is read before the move because the
    // pointer is empty afterwards.
    const ChunkPos pos(TilePos(entity->getPos()));
    world.chunk(pos.x, pos.z).addEntity(std::move(entity));
}

} // namespace

TEST(TileSourceQueriesTest, ClipWalksTileByTile) {
    ChunkNeighborhood world({.radius = 2});
    TileSource& region = *world.region;
    world.fill({10, 64, 3}, {10, 64, 3}, kStone);
    HitResult hit;

    // The ray runs along x at y 64.5 and z 3.5, so it enters the stone through its x = 10 side.
    // That gives face 4 and a hit position of exactly 10.
    region.clip(hit, Vec3(0.5f, 64.5f, 3.5f), Vec3(20.5f, 64.5f, 3.5f), false, false);
    ASSERT_TRUE(hit.isTile());
    EXPECT_EQ(hit.tile, TilePos(10, 64, 3));
    EXPECT_EQ(hit.face, 4);
    EXPECT_FLOAT_EQ(hit.pos.x, 10.0f);

    // Diagonal rays find it from every side.
    region.clip(hit, Vec3(14.2f, 68.7f, -1.3f), Vec3(10.5f, 64.5f, 3.5f), false, false);
    ASSERT_TRUE(hit.isTile());
    EXPECT_EQ(hit.tile, TilePos(10, 64, 3));

    // A ray that starts inside the stone reports it first.
    region.clip(hit, Vec3(10.5f, 64.5f, 3.5f), Vec3(10.5f, 64.5f, 30.5f), false, false);
    ASSERT_TRUE(hit.isTile());
    EXPECT_EQ(hit.tile, TilePos(10, 64, 3));

    // At z = 4.5 the ray passes through tiles with z = 4, right beside the stone at z = 3. hit
    // still holds the previous result, so a miss has to reset it.
    region.clip(hit, Vec3(0.5f, 64.5f, 4.5f), Vec3(20.5f, 64.5f, 4.5f), false, false);
    EXPECT_FALSE(hit.isHit());
}

TEST(TileSourceQueriesTest, ClipEndsAfterTwoHundredSteps) {
    // Radius 8 gives chunks -8 to 8, which is x from -128 to 143. Both ends of the ray lie inside,
    // so a miss cannot be blamed on a missing chunk.
    ChunkNeighborhood world({.radius = 8});
    TileSource& region = *world.region;
    world.fill({-100, 64, 0}, {-100, 64, 0}, kStone); // 200 tiles from the start
    world.fill({-101, 64, 0}, {-101, 64, 0}, kStone); // 201
    HitResult hit;
    region.clip(hit, Vec3(100.5f, 64.5f, 0.5f), Vec3(-120.5f, 64.5f, 0.5f), false, false);
    ASSERT_TRUE(hit.isTile());
    EXPECT_EQ(hit.tile.x, -100);
    // With the nearer stone gone, the one at -101 is still well before the ray's end at -120.5.
    // The step limit alone makes this a miss.
    world.fill({-100, 64, 0}, {-100, 64, 0}, FullTile::AIR);
    region.clip(hit, Vec3(100.5f, 64.5f, 0.5f), Vec3(-120.5f, 64.5f, 0.5f), false, false);
    EXPECT_FALSE(hit.isHit()) << "the 201st tile is beyond the walk";
}

TEST(TileSourceQueriesTest, ClipFollowsRaysAlongTileEdges) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    world.fill({7, 60, 0}, {7, 70, 10}, kStone);
    HitResult hit;
    // From a tile corner, leaving it downwards, sideways and forwards at once.
    region.clip(hit, Vec3(5, 65, 5), Vec3(10.5f, 64.5f, 4.5f), false, false);
    // The ray reaches x = 7 after 2 of its 5.5 tiles in x, about 0.36 of the way. By then y is
    // about 64.82 and z about 4.82, hence tile (7, 64, 4).
    ASSERT_TRUE(hit.isTile());
    EXPECT_EQ(hit.tile, TilePos(7, 64, 4));
    // Along an edge all the way.
    region.clip(hit, Vec3(4, 65, 5), Vec3(10, 65, 5), false, false);
    ASSERT_TRUE(hit.isTile());
    // y and z are left open because the ray lies on the borders y = 65 and z = 5. The wall fills
    // the tiles on both sides of each border.
    EXPECT_EQ(hit.tile.x, 7);
}

TEST(TileSourceQueriesTest, AnUnloadedColumnBlocksOnlyItsOwnSpace) {
    ChunkNeighborhood world({.radius = 0});
    TileSource& region = *world.region;
    world.fill({4, 63, 4}, {4, 63, 4}, kStone);
    const AABB box(3.5f, 63.5f, 3.5f, 5.5f, 65.0f, 5.5f);

    const std::vector<AABB>& loaded = region.fetchAABBs(box, false);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], AABB(4, 63, 4, 5, 64, 5));
    EXPECT_EQ(region.fetchAABBs(box, true).size(), 1u) << "every neighbour is missing, none reaches in";

    struct Case {
        const char* name;
        AABB box;
        std::vector<AABB> walls;
    };
    // A missing column stands as one box of 16 by 128 by 16: crossing x = 16 meets chunk 1, which
    // is 16 to 32 in x and 0 to 16 in z. Boxes that only touch a wall, at x = 16 or at y = 128,
    // get none. The vectors are compared whole, so the order matters too: x first, then z.
    const Case cases[] = {
        {"up to the edge", AABB(14.5f, 64, 7.5f, 16.0f, 66, 8.5f), {}},
        {"across the +x edge", AABB(15.5f, 64, 7.5f, 16.5f, 66, 8.5f), {AABB(16, 0, 0, 32, 128, 16)}},
        {"across the -z edge", AABB(7.5f, 64, -0.5f, 8.5f, 66, 0.5f), {AABB(0, 0, -16, 16, 128, 0)}},
        {"over a corner",
         AABB(-0.5f, 64, -0.5f, 0.5f, 66, 0.5f),
         {AABB(-16, 0, -16, 0, 128, 0), AABB(-16, 0, 0, 0, 128, 16), AABB(0, 0, -16, 16, 128, 0)}},
        {"above the walls", AABB(15.5f, 128.0f, 7.5f, 16.5f, 130, 8.5f), {}},
    };
    TestEntity entity(region);
    for (const Case& c : cases) {
        // The flag decides whether fetchAABBs adds the walls, while fetchCollisionShapes adds them
        // without being asked. The null pointer shows that a caller may leave out the thickness.
        EXPECT_EQ(region.fetchAABBs(c.box, true), c.walls) << c.name;
        EXPECT_EQ(region.fetchCollisionShapes(entity, c.box, nullptr), c.walls) << c.name;
        EXPECT_TRUE(region.fetchAABBs(c.box, false).empty()) << c.name;
    }

    const std::vector<AABB>& below = region.fetchAABBs(AABB(1, -5, 1, 2, -4, 2), true);
    // The floor takes its x and z range, 1 to 2, from the query box and reaches down to the lowest
    // float. It comes last in the list.
    EXPECT_EQ(below.back(), AABB(1, -3.4028235e38f, 1, 2, -256, 2)) << "a floor under a box below the world";
}

TEST(TileSourceQueriesTest, CollisionShapesReportTheLowestThinTile) {
    ChunkNeighborhood world({.radius = 2}); // no unloaded walls nearby
    TileSource& region = *world.region;
    // The snow's column is walked first; the carpet lies lower.
    world.fill({2, 60, 2}, {2, 60, 2}, FullTile(Tile::topSnow->id));
    world.fill({3, 59, 2}, {3, 59, 2}, FullTile(Tile::woolCarpet->id));
    world.fill({2, 61, 2}, {2, 61, 2}, kStone);
    TestEntity entity(region);
    // The start value of -1 is neither expected result, so an output that was not written would
    // show.
    float thickness = -1.0f;
    const std::vector<AABB>& shapes =
        region.fetchCollisionShapes(entity, AABB(1.5f, 58.9f, 1.5f, 3.5f, 61.5f, 2.5f), &thickness);
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_FLOAT_EQ(thickness, Tile::woolCarpet->getThickness());

    // This box starts at 61.2, above the snow, and meets only the stone. thickness still holds the
    // carpet's value, so the call must write 0 even when it finds no thin tile.
    region.fetchCollisionShapes(entity, AABB(1.5f, 61.2f, 1.5f, 2.5f, 61.5f, 2.5f), &thickness);
    EXPECT_EQ(thickness, 0.0f);
}

TEST(TileSourceQueriesTest, EntitiesOverlapStrictlyAndResultsAreReused) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    addAt(world, TestEntity::at(region, 0x170B, Vec3(1.5f, 64, 1.5f)));  // box 1..2
    addAt(world, TestEntity::at(region, 0x170B, Vec3(17.5f, 64, 1.5f))); // the next chunk
    addAt(world, TestEntity::at(region, 0x30B20, Vec3(3.5f, 64, 1.5f))); // box 3..4

    // The query spans x from 2 to 3, exactly between the boxes 1..2 and 3..4, and shares a side
    // with each.
    EXPECT_EQ(region.getEntities(nullptr, AABB(2, 64, 1, 3, 65, 2)).size(), 0u)
        << "touching boxes do not count";
    const std::vector<Entity*>& wide = region.getEntities(nullptr, AABB(0, 60, 0, 20, 70, 4));
    EXPECT_EQ(wide.size(), 3u);
    const std::vector<Entity*>& cows = region.getEntitiesOfType(0x170B, AABB(0, 60, 0, 20, 70, 4));
    EXPECT_EQ(&cows, &wide) << "one buffer per kind of query";
    // wide is not queried again, yet it drops from 3 to 2 because the second query refilled the
    // same vector. A caller that needs both results has to copy the first.
    EXPECT_EQ(wide.size(), 2u);
    // No entity here has the type 0xB00 itself, but 0x30B20 contains all of its bits. 0x170B does
    // not: 0x170B & 0xB00 is 0x300.
    EXPECT_EQ(region.getEntitiesOfType(0xB00, AABB(0, 60, 0, 20, 70, 4)).size(), 1u);

    // The level's players are found too, in this dimension only.
    world.level.players.push_back(TestPlayer::make(world.level, "p", 1));
    world.level.players.back()->dimensionId = 0;
    world.level.players.back()->setPos(Vec3(5.5f, 64, 1.5f));
    world.level.players.push_back(TestPlayer::make(world.level, "p", 1));
    world.level.players.back()->setPos(Vec3(5.5f, 64, 1.5f));
    world.level.players.back()->dimensionId = 1;
    // Neither player was added to a chunk, so the one found comes from level.players. Both stand
    // at the same place, and only the dimension id tells them apart.
    EXPECT_EQ(region.getEntities(nullptr, AABB(5, 64, 1, 6, 65, 2)).size(), 1u);
}

TEST(TileSourceQueriesTest, NearestEntities) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    auto from = TestEntity::at(region, 0x170B, Vec3(0.5f, 64, 0.5f));
    // addAt hands ownership to the chunk, so the raw pointer is taken first to name this entity in
    // the searches.
    Entity* self = from.get();
    addAt(world, std::move(from));
    addAt(world, TestEntity::at(region, kEntityTypeVillager, Vec3(3.5f, 64, 0.5f)));
    addAt(world, TestEntity::at(region, kEntityTypeVillager, Vec3(-2.5f, 64, 0.5f)));
    addAt(world, TestEntity::at(region, 0x170B, Vec3(0.5f, 64, 4.5f)));
    addAt(world, TestEntity::at(region, 0x170B, Vec3(0.5f, 64, -3.5f)));
    const AABB around(-10, 60, -10, 10, 70, 10);

    // Equally near: the villager search keeps the later one, the type search
    // the first one.
    const std::vector<Entity*>& villagers = region.getEntitiesOfType(kEntityTypeVillager, around);
    ASSERT_EQ(villagers.size(), 2u);
    // The pointer is copied out now because the next query refills the vector behind villagers.
    // Both villagers are 3 away from self, at x = 3.5 and -2.5, so only search order can decide.
    Entity* later = villagers[1];
    // self has type 0x170B as well and must be left out here, or it could be taken for the first
    // cow.
    Entity* firstCow = region.getEntitiesOfType(0x170B, around, self)[0];
    EXPECT_EQ(region.getNearestVillager(*self, around), later);
    EXPECT_EQ(region.getNearestEntityOfType(self, Vec3(0.5f, 64, 0.5f), 5.0f, 0x170B), firstCow);
    // The other cows are 4 away, inside a radius of 5 but outside 1. self is at distance 0 and is
    // skipped, so nothing remains.
    EXPECT_EQ(region.getNearestEntityOfType(self, Vec3(0.5f, 64, 0.5f), 1.0f, 0x170B), nullptr);
}

TEST(TileSourceQueriesTest, ContainsTests) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    world.fill({2, 64, 2}, {2, 64, 2}, FullTile(Tile::stillWater->id));
    world.fill({5, 64, 2}, {5, 64, 2}, FullTile(Tile::fire->id));
    world.fill({8, 64, 2}, {8, 64, 2}, kStone);

    EXPECT_TRUE(region.containsAnyLiquid(AABB(1.5f, 64.1f, 1.5f, 2.1f, 64.9f, 2.9f)));
    EXPECT_FALSE(region.containsAnyLiquid(AABB(1.5f, 64.1f, 1.5f, 2.0f, 64.9f, 2.9f)))
        << "ends at the tile's side";
    // The same box that ends at x = 2.0 misses the water above but finds it here: this scan counts
    // the tile that begins at the upper bound, the liquid scan does not.
    EXPECT_TRUE(region.containsMaterial(AABB(1.5f, 64.1f, 1.5f, 2.0f, 64.9f, 2.9f), *Material::water))
        << "this one reaches the next tile";
    EXPECT_TRUE(region.containsFireTile(AABB(4.5f, 64, 2, 5.5f, 65, 3)));
    EXPECT_FALSE(region.containsFireTile(AABB(4.5f, 64, 2, 5.0f, 65, 3)));
    // The fire at x = 5 is inside this box too, but x = 60 lies in chunk 3, which is missing. One
    // missing chunk turns the whole answer to false.
    EXPECT_FALSE(region.containsFireTile(AABB(4.5f, 64, 2, 60.0f, 65, 3))) << "not every chunk is there";
    // The lower corner is included and the upper one is not: 8 to 9 looks at tile 8, 9 to 12
    // starts past the stone, and 8 to 8 is an empty range.
    EXPECT_TRUE(region.containsAnyTile({8, 64, 2}, {9, 65, 3}));
    EXPECT_FALSE(region.containsAnyTile({9, 64, 2}, {12, 65, 3}));
    EXPECT_FALSE(region.containsAnyTile({8, 64, 2}, {8, 65, 3}));
}

TEST(TileSourceQueriesTest, SeenPercent) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    const AABB box(4, 64, 4, 5, 65, 5);
    EXPECT_FLOAT_EQ(region.getSeenPercent(Vec3(10.5f, 64.5f, 4.5f), box), 1.0f);
    // The wall at x = 7 stands between the eye at x = 10.5 and the box at 4 to 5, and is wide and
    // high enough to cut every line between them.
    world.fill({7, 60, 0}, {7, 70, 10}, kStone);
    EXPECT_FLOAT_EQ(region.getSeenPercent(Vec3(10.5f, 64.5f, 4.5f), box), 0.0f);
    EXPECT_EQ(region.getSeenPercent(Vec3(10.5f, 64.5f, 4.5f), AABB(5, 65, 5, 4, 64, 4)), 0.0f)
        << "an inverted box has no samples";
}
