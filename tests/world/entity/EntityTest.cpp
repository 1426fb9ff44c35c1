/*
 * Pins down the base behaviour of Entity: position and box, rotation, fire, portals, type
 * matching, chunk membership, drops and sounds. Most tests put an entity into a small
 * ChunkNeighborhood, set its fields directly, call tick or a single method, and compare the fields
 * afterwards. Victim replaces the damage and dimension hooks with records, so a tick's outgoing
 * calls can be counted. Where an entity is handed to the level, the test keeps a reference to it
 * while the level takes ownership. The last test runs a hosted level with two players to follow
 * which TileSource an entity points to.
 */
#include "world/entity/Entity.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/HostLevelTest.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/Mob.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Writes down its damage and its trips to other dimensions.
class Victim : public TestEntity {
public:
    using TestEntity::TestEntity;
    // Reports success without calling the base, so the damage has no further effect and the tests
    // can go on ticking the same entity.
    bool hurt(const EntityDamageSource& source, int32_t damage) override {
        hurts.push_back({source.cause, damage});
        return true;
    }
    // The entity stays where it is, which lets a test look at its cooldown after the trip.
    void changeDimension(int32_t dimension) override { trips.push_back(dimension); }
    // Comparable by value, so that a whole history can be checked against an expected vector.
    struct Hurt {
        int32_t cause;
        int32_t damage;
        bool operator==(const Hurt&) const = default;
    };
    std::vector<Hurt> hurts;
    std::vector<int32_t> trips;
};

} // namespace

TEST(EntityTest, ANewEntityStandsAtTheOriginWithItsDefaults) {
    ChunkNeighborhood world({.radius = 0});
    TestEntity entity(*world.region);
    // The box is 0.6 wide, centred on x and z, and 1.8 high with its bottom at the position.
    EXPECT_EQ(entity.bb, AABB(-0.3f, 0.0f, -0.3f, 0.3f, 1.8f, 0.3f));
    EXPECT_EQ(entity.region, world.region.get());
    EXPECT_EQ(entity.level, &world.level);
    EXPECT_EQ(entity.airSupply, 300);
    EXPECT_EQ(entity.portalEntranceDir, 255);
    EXPECT_EQ(entity.uniqueId, -1);
    // The assertion takes both values by reference, so the counter is read after the call has
    // raised it and equals the id just given.
    EXPECT_EQ(entity.getOrCreateUniqueID(), world.level.nextUniqueId)
        << "the level's counter, pre-incremented";
    // A second call must return the stored id and not draw another one.
    EXPECT_EQ(entity.getOrCreateUniqueID(), entity.uniqueId);

    // A player's has no region and stands in no dimension yet.
    TestPlayer player(world.level, "p", 1);
    Player& base = player;
    EXPECT_EQ(base.region, nullptr);
    EXPECT_FALSE(base.entityData.items.empty());

    // The box follows the position, the height offset and the slide.
    entity.heightOffset = 1.0f;
    entity.ySlideOffset = 0.5f;
    entity.setPos(Vec3(2.0f, 10.0f, 3.0f));
    // The bottom is 10 - 1 + 0.5 = 9.5 and the top 1.8 above it, 11.3. The height offset lowers
    // the box below the position and the slide raises it.
    EXPECT_EQ(entity.bb, AABB(1.7f, 9.5f, 2.7f, 2.3f, 11.3f, 3.3f));
    entity.moveTo(1.0f, 5.0f, 1.0f, 30.0f, 10.0f);
    // The position is the given 5 plus the height offset of 1. The slide of 0.5 does not enter
    // into it.
    EXPECT_EQ(entity.getPos(), Vec3(1.0f, 6.0f, 1.0f)) << "moveTo takes the box bottom";
    EXPECT_EQ(entity.posOld, entity.pos);
    EXPECT_EQ(entity.yRotO, 30.0f);
}

TEST(EntityTest, RotationsWrapByWholeTurnsAndPitchStopsAtTheVertical) {
    ChunkNeighborhood world({.radius = 0});
    TestEntity entity(*world.region);
    // previousMoved is the expected yRotO after a start at 0. The previous yaw is shifted by the
    // same whole turns as the current one, so their difference survives: 5 - (-720) is still the
    // 725 that was asked for. Exactly 360 is left alone.
    struct Case {
        float yaw;
        float expected;
        float previousMoved;
    };
    for (const Case& c :
         {Case{725.0f, 5.0f, -720.0f}, Case{-361.0f, -1.0f, 360.0f}, Case{360.0f, 360.0f, 0.0f}}) {
        SCOPED_TRACE(c.yaw);
        entity.yRotO = 0.0f;
        entity.setRot(c.yaw, 0.0f);
        EXPECT_EQ(entity.yRot, c.expected);
        EXPECT_EQ(entity.yRotO, c.previousMoved);
    }
    // Angles from packets may be anything; a turn of the angle always ends.
    entity.setRot(1e30f, INFINITY);
    EXPECT_LE(std::abs(entity.yRot), 360.0f);
    EXPECT_EQ(entity.yRotO, entity.yRot);
    EXPECT_EQ(entity.xRot, 0.0f);

    entity.setRot(0.0f, 0.0f);
    entity.xRotO = entity.yRotO = 0.0f;
    // Input is scaled by 0.15, and a positive second argument turns the view up: 1000 would give
    // -150, which stops at -90. The previous pitch moves by those same -90 and not by -150.
    entity.turn(0.0f, 1000.0f);
    EXPECT_EQ(entity.xRot, -90.0f);
    EXPECT_EQ(entity.xRotO, -90.0f) << "moved by the clamped change only";
    entity.turn(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(entity.yRot, 15.0f);
    // turn moves the previous angle along with the current one, and interpolateTurn moves the
    // current one alone. After 15 degrees from each, yaw is 30 and its previous value 15.
    entity.interpolateTurn(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(entity.yRot, 30.0f);
    EXPECT_FLOAT_EQ(entity.yRotO, 15.0f);

    // Looking along +z, then straight up.
    entity.setRot(0.0f, 0.0f);
    // Previous and current angles are kept equal here, so blending between them cannot affect the
    // direction.
    entity.yRotO = entity.xRotO = 0.0f;
    const Vec3 ahead = entity.getViewVector(1.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.z, 1.0f, 1e-4f);
    entity.xRot = entity.xRotO = -90.0f;
    EXPECT_NEAR(entity.getViewVector(1.0f).y, 1.0f, 1e-4f);
    entity.xRot = entity.xRotO = 0.0f;
    entity.yRot = entity.yRotO = 90.0f;
    // The second component of the Vec2 is the world's z. A yaw of 90 looks toward -x.
    const Vec2 side = entity.getHorizontalDirection();
    EXPECT_NEAR(side.x, -1.0f, 1e-4f);
    EXPECT_NEAR(side.y, 0.0f, 1e-4f);
}

TEST(EntityTest, FireBurnsEveryTwentyTicksAndFireImmunityBurnsOutFast) {
    ChunkNeighborhood world({.radius = 0});
    Victim entity(*world.region);
    entity.setPos(Vec3(8.0f, 64.0f, 8.0f));
    // Starting at 41 makes the countdown pass both 40 and 20. It also reaches 0 in the loop, where
    // a further hit would show as a third entry.
    entity.fireTicks = 41;
    for (int i = 0; i < 41; ++i) {
        entity.tick();
        // The flag reflects the count before this tick's decrement, hence the + 1. On the tick
        // from 1 to 0 it is still set, and the following tick clears it.
        EXPECT_EQ(entity.getStatusFlag(Entity::kFlagOnFire), entity.fireTicks + 1 > 0) << i;
    }
    EXPECT_EQ(entity.fireTicks, 0);
    EXPECT_EQ(entity.hurts, (std::vector<Victim::Hurt>{{7, 1}, {7, 1}})) << "at 40 and at 20";
    entity.tick();
    EXPECT_FALSE(entity.getStatusFlag(Entity::kFlagOnFire));

    Victim immune(*world.region);
    immune.setPos(Vec3(8.0f, 64.0f, 8.0f));
    immune.fireImmune = true;
    immune.fireTicks = 10;
    std::vector<int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        immune.tick();
        seen.push_back(immune.fireTicks);
    }
    // Four ticks of fire go per tick, and the last step from 2 stops at 0 and not at -2.
    EXPECT_EQ(seen, (std::vector<int32_t>{6, 2, 0}));
    EXPECT_TRUE(immune.hurts.empty());

    // Lightning: burn damage, and fire only for one just out of a fire.
    entity.fireTicks = -1;
    LightningBolt bolt(*world.region);
    entity.thunderHit(bolt);
    EXPECT_EQ(entity.hurts.back(), (Victim::Hurt{6, 5}));
    EXPECT_EQ(entity.fireTicks, 160);
    entity.fireTicks = 5;
    entity.thunderHit(bolt);
    EXPECT_EQ(entity.fireTicks, 6);
}

TEST(EntityTest, APortalSendsOnlyOnceTheCooldownIsOver) {
    ChunkNeighborhood world({.radius = 0});
    Victim entity(*world.region);
    entity.setPos(Vec3(8.0f, 64.0f, 8.0f));
    entity.portalCooldown = 5;
    for (int i = 0; i < 50; ++i) {
        // Set again before each tick, so that the entity counts as inside for the whole loop.
        entity.insidePortal = true;
        entity.tick();
    }
    EXPECT_TRUE(entity.trips.empty()) << "staying inside keeps the cooldown full";
    // The cooldown is put back to 300 and lowered by one within the same tick. Without that refill
    // the starting 5 would have run out early in the 50 ticks and caused a trip.
    EXPECT_EQ(entity.portalCooldown, 299);

    entity.portalCooldown = 0;
    entity.insidePortal = true;
    entity.tick();
    EXPECT_EQ(entity.trips, std::vector<int32_t>{1});
    // The trip starts a new cooldown, which keeps the entity from being sent again at once.
    EXPECT_EQ(entity.portalCooldown, 299);

    // Outside a portal the time spent drops by 4 a tick.
    entity.insidePortal = false;
    // 6 is no multiple of 4, so the second tick shows that the time stops at 0: 6, 2, 0.
    entity.portalTime = 6;
    entity.tick();
    EXPECT_EQ(entity.portalTime, 2);
    entity.tick();
    EXPECT_EQ(entity.portalTime, 0);

    // The entrance side comes from the last tick's movement, on the host.
    entity.posOld = Vec3(9.0f, 64.0f, 8.0f);
    entity.handleInsidePortal();
    EXPECT_EQ(entity.portalEntranceDir, 1);
    EXPECT_FALSE(entity.portalOverlayPending) << "still cooling down";
}

TEST(EntityTest, FallingBelowTheWorldRemovesOnTheHostOnly) {
    for (const bool client : {false, true}) {
        SCOPED_TRACE(client);
        ChunkNeighborhood world({.radius = 0, .clientLevel = client});
        TestEntity entity(*world.region);
        entity.setPos(Vec3(8.0f, -0.5f, 8.0f));
        entity.tick();
        // The same single tick is run on both kinds of level, and the client's entity must stay.
        EXPECT_EQ(entity.removed, !client);
    }
}

// A position holds the eyes. Rebuilt from it (a load, a teleport), the box
// of feet standing on a floor stands on that floor again: at heights where
// taking the eye height off rounds below it the feet would otherwise reach
// a hair into the floor, which then no longer holds them.
TEST(EntityTest, ABoxRebuiltFromItsPositionStandsOnTheFloorItStoodOn) {
    ChunkNeighborhood world({.radius = 0});
    TestEntity entity(*world.region);
    entity.heightOffset = 1.62f;
    int32_t x = 0;
    // Each height gets its own one-tile floor, two tiles further along x. The box is 0.6 wide and
    // centred on its tile, so it never rests on a floor of an earlier pass, and the eight columns
    // stay within x 0 to 14, inside the one loaded chunk.
    for (const int32_t feet : {1, 2, 4, 31, 32, 64, 100, 127}) {
        SCOPED_TRACE(feet);
        world.fill({x, feet - 1, 0}, {x, feet - 1, 0}, FullTile(1, 0));
        // The sum is rounded to a float here, so subtracting the offset again need not give back
        // the whole number of the feet.
        const float eyes = static_cast<float>(feet) + entity.heightOffset;
        entity.setPos(Vec3(static_cast<float>(x) + 0.5f, eyes, 0.5f));
        EXPECT_EQ(entity.bb.min.y, static_cast<float>(feet));
        // A small fall must be stopped completely: the entity is on the ground and its position is
        // bit for bit the one it had.
        entity.move(0.0f, -0.08f, 0.0f);
        EXPECT_TRUE(entity.onGround);
        EXPECT_EQ(entity.getPos().y, eyes);
        x += 2;
    }
    entity.heightOffset = 0.0f;
    // The value lies just under 1. It must not be lifted to 1, since nothing was subtracted that
    // could have caused a rounding error.
    entity.setPos(Vec3(0.5f, 0.99999988f, 0.5f));
    EXPECT_EQ(entity.bb.min.y, 0.99999988f) << "without an eye height the box stands at the position";
}

TEST(EntityTest, TypesMatchBySaveIdOrByEveryBitOfACategory) {
    ChunkNeighborhood world({.radius = 0});
    TileSource& region = *world.region;
    const auto make = [&](EntityType type) {
        return EntityFactory::createEntity(type, region, Vec3(), Vec2());
    };
    const std::unique_ptr<Mob> chicken = make(0x170A);
    const std::unique_ptr<Mob> cow = make(0x170B);
    const std::unique_ptr<Mob> zombie = make(0x30B20);
    TestPlayer player(world.level, "p", 1);
    EXPECT_TRUE(chicken->isType(0x170A));
    // The cow's 0x170B contains every bit of 0x170A, so comparing bits alone would take it for a
    // chicken. A type with a save id in its low byte has to match as a whole. By the same rule the
    // chicken is not type 10, though it holds the bits of 10.
    EXPECT_FALSE(cow->isType(0x170A));
    EXPECT_FALSE(chicken->isType(10)) << "a save id alone is not the type";
    // The casts give the list a single element type; the pointers are to Mob and TestPlayer
    // otherwise.
    for (const Entity* mob :
         {static_cast<const Entity*>(chicken.get()), static_cast<const Entity*>(cow.get()),
          static_cast<const Entity*>(zombie.get()), static_cast<const Entity*>(&player)}) {
        EXPECT_TRUE(mob->isType(0x100));
    }
    EXPECT_TRUE(chicken->isType(0x1700));
    EXPECT_TRUE(cow->isType(0x1700));
    // The zombie shares the bits 0x300 with 0x1700 but lacks 0x1000 and 0x400. A partial overlap
    // is not a match.
    EXPECT_FALSE(zombie->isType(0x1700));
    EXPECT_TRUE(zombie->isType(0xB00));
    EXPECT_TRUE(zombie->isType(0x20000));
}

TEST(EntityTest, ChunkMembershipFollowsTheEntityAndHoldsWhileAChunkIsMissing) {
    ChunkNeighborhood world({.radius = 1}); // chunks -1..1
    auto owned = TestEntity::at(*world.region, 0x10D, Vec3(8.5f, 64.0f, 8.5f));
    // Taken before the pointer is moved into the level. The object itself stays in place while its
    // ownership passes from chunk to chunk.
    TestEntity& entity = *owned;
    ASSERT_TRUE(world.level.addEntity(std::move(owned)));
    ASSERT_EQ(entity.chunkPos, ChunkPos(0, 0));

    entity.setPos(Vec3(20.5f, 64.0f, -3.5f));
    // Chunks are 16 wide and negative coordinates round down: 20.5 lies in chunk 1 and -3.5 in
    // chunk -1.
    EXPECT_EQ(entity.chunkPos, ChunkPos(1, -1));
    EXPECT_TRUE(world.chunk(0, 0).entities.empty());
    ASSERT_EQ(world.chunk(1, -1).entities.size(), 1u);
    EXPECT_EQ(world.chunk(1, -1).entities[0].get(), &entity);

    // Into a chunk that is not there: it stays where it is listed.
    entity.setPos(Vec3(40.5f, 64.0f, -3.5f));
    EXPECT_EQ(entity.chunkPos, ChunkPos(1, -1));
    EXPECT_EQ(world.chunk(1, -1).entities.size(), 1u);

    // Without its chunks the entity is not ticked at all.
    const int32_t ticks = entity.tickCount;
    entity.tickInRegion(*world.region);
    EXPECT_EQ(entity.tickCount, ticks);
    // Back over loaded chunks, the move lists the entity again and the next tick counts.
    entity.setPos(Vec3(-8.5f, 64.0f, 8.5f));
    entity.tickInRegion(*world.region);
    EXPECT_EQ(entity.tickCount, ticks + 1);
    EXPECT_EQ(entity.chunkPos, ChunkPos(-1, 0));
    EXPECT_EQ(entity.posPrev, Vec3(-8.5f, 64.0f, 8.5f));
}

TEST(EntityTest, DroppedItemsWaitTenTicksAndSoundsStayQuietWhenSilent) {
    EffectsListener effects; // outlives the level
    ChunkNeighborhood world({.radius = 0});
    world.level.addListener(effects);
    TestEntity entity(*world.region);
    entity.setPos(Vec3(8.0f, 64.0f, 8.0f));
    // Tile id 1, two of them, 0.5 above the entity's position. The returned pointer does not own
    // the item; the chunk's list does.
    ItemEntity* drop = entity.spawnAtLocation(1, 2, 0.5f);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->pickupDelay, 10);
    EXPECT_EQ(drop->throwDelay, 10);
    EXPECT_EQ(drop->item.count, 2);
    EXPECT_EQ(drop->getPos(), Vec3(8.0f, 64.5f, 8.0f));
    // The item is the only entry, because the entity that dropped it was never added to the level.
    EXPECT_EQ(world.chunk(0, 0).entities.size(), 1u);

    entity.playSound("mob.test", 1.0f, 1.0f);
    entity.entityData.set<int8_t>(Entity::kDataSilent, 1);
    entity.playSound("mob.test", 1.0f, 1.0f);
    // One name for two calls: the sound played after the silent flag was set did not reach the
    // listener.
    EXPECT_EQ(effects.soundNames(), std::vector<std::string>{"mob.test"});
}

using EntityInLevelTest = HostLevelTest;

TEST_F(EntityInLevelTest, EntitiesTickedThroughAPlayersSourceKeepARegionWhenThePlayerGoes) {
    Level& host = open();
    // Two views hold the chunk: it stays when one goes.
    Player& a = join("a", 1, Vec3(8, 64, 8));
    Player& b = join("b", 2, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(a) && readyAround(b); });
    TileSource& own = host.getDimension(0)->getTileSource();
    auto owned = TestEntity::at(own, 0x10D, Vec3(6.5f, 70.0f, 6.5f));
    TestEntity& entity = *owned;
    ASSERT_TRUE(host.addEntity(std::move(owned)));
    for (int i = 0; i < 3; ++i) {
        host.tick(); // the chunk's first ticks populate it and read its stored entities
    }
    // Either player's source may have done the ticking, so the test accepts both and then removes
    // the one that was used.
    ASSERT_TRUE(entity.region == a.region || entity.region == b.region) << "ticked through a player's source";
    Player& ticker = entity.region == a.region ? a : b;
    ticker.destroyRegion();
    // The entity must fall back to the dimension's own source, because a pointer left on the
    // player's region would refer to one that has been destroyed.
    EXPECT_EQ(entity.region, &own);
}
