/*
 * Checks how positions are carried between dimensions and how portals are recorded, found, built
 * and saved. A record names the lowest row of a portal by its first tile, its span and its axis,
 * and is kept in a list per dimension. findPortal answers from those records or from a remembered
 * arrival; createPortal builds a portal and records it; moveToPortal places the entity and
 * remembers the column it came from. Tests that need tiles build them in a fresh neighbourhood, so
 * records don't carry over between them.
 */
#include "world/level/PortalForcer.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An entity of the neighbourhood's dimension at `feet`.
std::unique_ptr<TestEntity> arriving(ChunkNeighborhood& world, const Vec3& feet) {
    auto entity = TestEntity::at(*world.region, 0x10D, feet);
    // createPortal and moveToPortal are handed no dimension, so the entity has to carry the id.
    entity->dimensionId = world.dimension.id;
    return entity;
}

// Looked up at call time; a constant at namespace scope would read Tile::portal during static
// initialization.
TileID portalId() {
    return Tile::portal->id;
}

} // namespace

TEST(PortalForcerTest, TransformPosition) {
    struct Case {
        Vec3 in;
        int32_t from;
        int32_t to;
        Vec3 out;
    };
    // Going from 1 to 0 multiplies x and z by 8 (100.5 gives 804), going from 0 to 1 divides them,
    // and y is left alone. Results drop their fraction toward zero: -12.7 / 8 = -1.59 gives -1,
    // where flooring would give -2. Both are bounded at 31999872 either way: 5000000 * 8 =
    // 40000000 is cut back to it. 3.0e38 / 8 is still beyond int32_t, so the bound has to come
    // before a conversion to integer.
    const Case cases[] = {
        {{5000000.0f, 70.0f, -5000000.0f}, 1, 0, {31999872.0f, 70.0f, -31999872.0f}},
        {{-12.7f, 64.5f, 80.9f}, 0, 1, {-1.0f, 64.5f, 10.0f}},
        {{100.5f, 64.0f, -3.5f}, 1, 0, {804.0f, 64.0f, -28.0f}},
        {{100.5f, 64.0f, -3.5f}, 0, 0, {100.0f, 64.0f, -3.0f}},
        {{3.0e38f, 64.0f, -3.0e38f}, 0, 1, {31999872.0f, 64.0f, -31999872.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << " from " << c.from << " to " << c.to);
        const Vec3 out = PortalForcer::transformPosition(c.in, c.from, c.to);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.z, c.out.z);
    }
}

TEST(PortalForcerTest, FindsPortalsWithin128TilesAndRemembersArrivals) {
    ChunkNeighborhood world;
    PortalForcer& forcer = world.level.getPortalForcer();
    world.fill({0, 70, 0}, {1, 71, 0}, FullTile(portalId(), 1));
    // Recording from the upper right tile of the 2 x 2 portal must still lead to its first tile,
    // (0, 70, 0).
    const PortalRecord record = forcer.addPortalRecord(*world.region, 1, 71, 0, 1, 0);
    EXPECT_EQ(record.x, 0);
    EXPECT_EQ(record.y, 70) << "the lowest row, from its first tile";
    EXPECT_EQ(record.span, 2);
    EXPECT_TRUE(forcer.isDirty());

    TilePos found;
    // From x = 100 the row's tiles are 99 and 100 away, so x = 1 wins; from x = 200 the nearer one
    // is 199 away, past the limit of 128.
    ASSERT_TRUE(forcer.findPortal(0, Vec3(100, 70, 0), found));
    EXPECT_EQ(found, TilePos(1, 70, 0)) << "the nearer tile of the row";
    EXPECT_FALSE(forcer.findPortal(0, Vec3(200, 70, 0), found)) << "more than 128 tiles away";
    EXPECT_FALSE(forcer.findPortal(1, Vec3(1, 70, 0), found)) << "the other dimension has none";
    // A dimension id without a record list is answered with false as well.
    EXPECT_FALSE(forcer.findPortal(7, Vec3(1, 70, 0), found));

    // An arrival is remembered for its column, portal or not.
    auto entity = arriving(world, Vec3(10.2f, 70, 3.7f));
    // The arrival is filed under the column of the entity's position before the move: (10.2, 3.7)
    // is column (10, 3). The lookups at (10.9, 3.1) fall into the same column, and their y of 5
    // shows that height plays no part.
    forcer.moveToPortal(*entity, TilePos(1, 70, 0));
    // With the record gone, only the remembered arrival can answer the next lookup.
    forcer.removePortalRecord(*world.region, 0, 70, 0);
    EXPECT_TRUE(forcer.records[0].empty());
    ASSERT_TRUE(forcer.findPortal(0, Vec3(10.9f, 5, 3.1f), found));
    EXPECT_EQ(found, TilePos(1, 70, 0));
    forcer.tick(600);
    EXPECT_TRUE(forcer.findPortal(0, Vec3(10.9f, 5, 3.1f), found)) << "600 ticks old is kept";
    // tick takes the current time, not a number of ticks to add. The lookup at 600 doesn't renew
    // the arrival; if it did, the entry would be only 100 ticks old at 700 and still be found.
    forcer.tick(650);
    forcer.tick(700);
    EXPECT_FALSE(forcer.findPortal(0, Vec3(10.9f, 5, 3.1f), found));
}

TEST(PortalForcerTest, WithoutGroundThePortalStandsOnAPlatform) {
    for (const float height : {40.0f, 200.0f}) {
        SCOPED_TRACE(height);
        ChunkNeighborhood world;
        PortalForcer& forcer = world.level.getPortalForcer();
        auto entity = arriving(world, Vec3(8.5f, height, 8.5f));
        const PortalRecord record = forcer.createPortal(*entity);
        // The world is empty, so no ground is found and the height is bounded instead: 40 is
        // raised to 70, 200 lowered to 118.
        const int32_t y = height < 70 ? 70 : 118;
        EXPECT_EQ(record.x, 8);
        EXPECT_EQ(record.y, y);
        EXPECT_EQ(record.z, 8);
        EXPECT_EQ(record.span, 2);
        EXPECT_EQ(record.xa, 0);
        EXPECT_EQ(record.za, 1);
        TileSource& r = *world.region;
        // A portal along z has data 2, in an obsidian frame on an obsidian
        // floor edged with netherrack, the corners left out.
        EXPECT_EQ(r.getTileAndData({8, y, 8}), FullTile(portalId(), 2));
        EXPECT_EQ(r.getTileAndData({8, y + 1, 9}), FullTile(portalId(), 2));
        // The opening takes z 8 and 9 from y to y + 2, so the frame lies at z 7 and 10 and at y -
        // 1 and y + 3. The floor reaches one tile to the side at x = 7, with the netherrack edge
        // beyond it at x = 6 and x = 10.
        EXPECT_EQ(r.getTile({8, y - 1, 8}), Tile::obsidian->id);
        EXPECT_EQ(r.getTile({8, y, 7}), Tile::obsidian->id);
        EXPECT_EQ(r.getTile({8, y + 3, 10}), Tile::obsidian->id);
        EXPECT_EQ(r.getTile({7, y - 1, 9}), Tile::obsidian->id);
        EXPECT_EQ(r.getTile({6, y - 1, 8}), Tile::netherrack->id);
        EXPECT_EQ(r.getTile({10, y - 1, 9}), Tile::netherrack->id);
        EXPECT_EQ(r.getTile({6, y - 1, 7}), 0);
        EXPECT_EQ(r.getTile({7, y, 8}), 0) << "air in front of the portal";
        EXPECT_EQ(forcer.records[0].size(), 1u);
    }
}

TEST(PortalForcerTest, OnGroundThePortalStandsOnIt) {
    ChunkNeighborhood world;
    // The ground covers 3 x 3 chunks with its top at 63, so feet and portal both start at 64.
    world.fill({-16, 0, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
    auto entity = arriving(world, Vec3(8.5f, 64, 8.5f));
    const PortalRecord record = world.level.getPortalForcer().createPortal(*entity);
    EXPECT_EQ(record.y, 64);
    EXPECT_LE(std::abs(record.x - 8) + std::abs(record.z - 8), 3) << "next to the entity";
    TileSource& r = *world.region;
    // The bottom of the frame replaces the ground tile instead of lying on top of it.
    EXPECT_EQ(r.getTile({record.x, 63, record.z}), Tile::obsidian->id);
    const FullTile portal = r.getTileAndData({record.x, 64, record.z});
    EXPECT_EQ(portal.id, portalId());
    // The axis is left to the forcer, so the expected data follows from the record: 1 along x, 2
    // along z.
    EXPECT_EQ(portal.data, record.xa != 0 ? 1 : 2);
    for (int x = -16; x < 32; ++x) {
        for (int z = -16; z < 32; ++z) {
            ASSERT_NE(r.getTile({x, 63, z}), Tile::netherrack->id) << "no platform on ground";
        }
    }
}

TEST(PortalForcerTest, ArrivalsLeaveThePortalTurnedToItsExit) {
    ChunkNeighborhood world;
    world.fill({0, 70, 0}, {1, 71, 0}, FullTile(portalId(), 1));
    struct Case {
        int32_t entrance;
        Vec3 motion;
        float yaw;
    };
    // The exit here is +z (direction 0); the motion (0, 0, 1) turns with it.
    const Case cases[] = {
        {0, {0, 0, 1}, 10.0f},
        {2, {0, 0, -1}, 10.0f - 180.0f},
        {3, {-1, 0, 0}, 10.0f - 270.0f},
        {1, {1, 0, 0}, 10.0f - 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrance);
        auto entity = arriving(world, Vec3(30, 70, 30));
        entity->portalEntranceDir = c.entrance;
        entity->motion = Vec3(0, 0, 1);
        entity->yRot = 10.0f;
        world.level.getPortalForcer().moveToPortal(*entity, TilePos(0, 70, 0));
        // x = 1 is the middle of the two-tile row from 0 to 2, and z = 1 is the face of the portal
        // on its exit side.
        EXPECT_FLOAT_EQ(entity->getPos().x, 1.0f);
        EXPECT_FLOAT_EQ(entity->getPos().y, 70.5f);
        EXPECT_FLOAT_EQ(entity->getPos().z, 1.0f);
        EXPECT_FLOAT_EQ(entity->motion.x, c.motion.x);
        EXPECT_FLOAT_EQ(entity->motion.z, c.motion.z);
        EXPECT_FLOAT_EQ(entity->yRot, c.yaw);
    }
}

TEST(PortalForcerTest, RecordsAreSavedAsPortalsAndKeyedIn32Bits) {
    ChunkNeighborhood world;
    PortalForcer& forcer = world.level.getPortalForcer();
    forcer.addPortalRecord(*world.region, 0, 70, 0, 1, 0);
    // x * 8976890 + y * 981131 + z wraps to the same key.
    const PortalRecord kept = forcer.addPortalRecord(*world.region, 1, 70, -8976890, 1, 0);
    // Both positions give 70 * 981131 = 68679170, since 1 * 8976890 and z = -8976890 cancel out.
    // The second call returns the stored record instead of replacing it.
    EXPECT_EQ(kept.x, 0) << "the first record of a key stays";
    EXPECT_EQ(forcer.records[0].size(), 1u);

    CompoundTag saved;
    forcer.save(saved);
    const ListTag& list = saved.getList("PortalRecords");
    ASSERT_EQ(list.size(), 1);
    const auto& entry = static_cast<const CompoundTag&>(*list.get(0));
    EXPECT_EQ(entry.getInt("DimId"), 0);
    EXPECT_EQ(entry.getInt("TpY"), 70);
    // No portal tiles stand in this world, so the span is the single tile given.
    EXPECT_EQ(entry.getByte("Span"), 1);
    EXPECT_EQ(entry.getByte("Xa"), 1);

    // Other dimension ids and other tag kinds are skipped.
    auto bad = std::make_unique<CompoundTag>();
    bad->putInt("DimId", 5);
    // Only two fields are set: a record with the others absent still loads.
    auto good = std::make_unique<CompoundTag>();
    good->putInt("DimId", 1);
    good->putInt("TpX", 4);
    CompoundTag loaded;
    auto records = std::make_unique<ListTag>();
    records->add(std::move(bad));
    records->add(std::move(good));
    loaded.put("PortalRecords", std::move(records));
    forcer.load(loaded);
    // Loading replaces what was held: the record added above is gone, and the one with dimension
    // id 5 went nowhere.
    EXPECT_TRUE(forcer.records[0].empty());
    ASSERT_EQ(forcer.records[1].size(), 1u);
    EXPECT_EQ(forcer.records[1].begin()->second.x, 4);
}
