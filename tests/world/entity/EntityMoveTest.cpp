/*
 * Drives entities through small built worlds and checks what a move does to position, collision
 * flags, fall distance, fire and sounds. MoveWorld supplies a stone floor and a listener that
 * records effects, and the tests swap single tiles in that floor or above it. Most positions
 * follow from a box 0.6 wide centred on x and z, with its bottom at y. Tests that expect an exact
 * number of sounds or particles depend on the listener starting empty, through a new world or a
 * clear.
 */
#include "world/entity/Entity.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "world/level/Weather.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const FullTile kStone(1, 0);

// A solid tile that notes the falls onto it.
class LandingTile : public Tile {
public:
    LandingTile(int id) : Tile(id, *Material::stone) {}
    // The override is const, which is why the list it appends to is mutable.
    void fallOn(TileSource&, int, int, int, Entity&, float distance) const override {
        falls.push_back(distance);
    }
    mutable std::vector<float> falls;
};

// The bottom half of a block.
class HalfSlab : public Tile {
public:
    // Only the lower half is solid, so something standing on it has its feet at the tile's y plus
    // 0.5.
    HalfSlab(int id) : Tile(id, *Material::stone) { setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f); }
};

class Sneaker : public TestEntity {
public:
    using TestEntity::TestEntity;
    bool isSneaking() const override { return true; }
};

// Chunks -2..2 with a stone floor at y 63 under open sky; the weather reads
// the dimension's source, which is the world's region here. The listener
// keeps the sounds and particles.
class MoveWorld {
public:
    explicit MoveWorld(bool client = false) : world({.radius = 2, .clientLevel = client}) {
        // The dimension's pointer now owns the same region as the neighborhood does, so the
        // destructor has to let go of it again.
        world.dimension.tileSource.reset(world.region.get());
        world.fill({-32, 63, -32}, {47, 63, 47}, kStone);
        world.recalcHeightmaps();
        world.level.addListener(effects);
    }
    // Runs before the members are destroyed: the dimension gives up the region here, so that it is
    // not deleted twice.
    ~MoveWorld() { (void)world.dimension.tileSource.release(); }

    TileSource& region() { return *world.region; }
    // Puts the entity on the floor at (x, z), at rest.
    static void stand(Entity& entity, float x, float z) {
        // The ground flag is set by hand, as being placed somewhere is not a landing; tests of
        // stepping and sneaking start from a grounded entity.
        entity.moveTo(x, 64.0f, z, 0.0f, 0.0f);
        entity.onGround = true;
    }

    // Declared before the world, so it is destroyed after the level that reports to it.
    EffectsListener effects;
    ChunkNeighborhood world;
};

} // namespace

TEST(EntityMoveTest, AMoveTooLongOrNotANumberMovesNothingButKeepsTheBooks) {
    MoveWorld w;
    for (const Vec3& move : {Vec3(600, 0, 0), Vec3(0, -501, 0), Vec3(NAN, 0, 0), Vec3(0, 0, INFINITY)}) {
        TestEntity entity(w.region());
        MoveWorld::stand(entity, 8.5f, 8.5f);
        // The flags start out true so that the checks below see them being cleared, and not merely
        // left alone.
        entity.horizontalCollision = entity.verticalCollision = true;
        entity.move(move.x, move.y, move.z);
        EXPECT_EQ(entity.getPos(), Vec3(8.5f, 64.0f, 8.5f));
        EXPECT_FALSE(entity.horizontalCollision);
        EXPECT_FALSE(entity.verticalCollision);
        EXPECT_FALSE(entity.collision);
        EXPECT_FALSE(entity.onGround) << "no downward move, no landing";
        EXPECT_EQ(entity.walkDist, 0.0f);
    }
    EXPECT_TRUE(w.effects.sounds.empty());
}

TEST(EntityMoveTest, WalkingIntoAHalfSlabStepsUpAndIntoABlockDoesNot) {
    MoveWorld w;
    ScopedTile<HalfSlab> slab(ScopedTileSlot::spareId());
    w.world.fill({9, 64, 8}, {9, 64, 8}, FullTile(static_cast<TileID>(slab->id), 0));
    TestEntity entity(w.region());
    MoveWorld::stand(entity, 8.5f, 8.5f);
    // The step height equals the slab's 0.5, just enough to climb it; the full block further down
    // is 1 high and stays out of reach.
    entity.footSize = 0.5f;
    entity.move(1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(entity.bb.min.y, 64.5f) << "on the slab";
    // The centre goes from 8.5 to 9.5 and the box reaches 0.3 to each side, so the whole move of 1
    // was made despite the slab.
    EXPECT_FLOAT_EQ(entity.bb.min.x, 9.2f);
    // Climbing 0.5 leaves an offset of 0.5 * 0.4 = 0.2, and the next move, even one of length 0,
    // brings it to 0.08.
    EXPECT_FLOAT_EQ(entity.ySlideOffset, 0.5f * 0.4f);
    EXPECT_FALSE(entity.horizontalCollision);
    entity.move(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(entity.ySlideOffset, 0.5f * 0.4f * 0.4f) << "the slide decays by 0.4 a move";

    w.world.fill({9, 64, 12}, {9, 64, 12}, kStone);
    TestEntity blocked(w.region());
    MoveWorld::stand(blocked, 8.5f, 12.5f);
    blocked.footSize = 0.5f;
    blocked.move(1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(blocked.bb.min.y, 64.0f);
    // The box started with its front at 8.8, so only 0.2 of the asked 1.0 was possible.
    EXPECT_FLOAT_EQ(blocked.bb.max.x, 9.0f) << "stopped at the block's face";
    EXPECT_EQ(blocked.ySlideOffset, 0.0f);
    EXPECT_TRUE(blocked.horizontalCollision);
    EXPECT_EQ(blocked.motion.x, 0.0f);
}

TEST(EntityMoveTest, SneakingNeverStepsOffAnEdge) {
    MoveWorld w;
    // The floor is cleared down to a single block, so every direction has an edge.
    w.world.fill({-32, 63, -32}, {47, 63, 47}, FullTile::AIR);
    w.world.fill({8, 63, 8}, {8, 63, 8}, kStone);
    Sneaker sneaker(w.region());
    MoveWorld::stand(sneaker, 8.5f, 8.5f);
    for (int i = 0; i < 5; ++i) {
        // Set again before each pass so that every move starts as that of a grounded entity.
        sneaker.onGround = true;
        sneaker.move(0.4f, -0.08f, 0.4f);
    }
    // The block spans 8 to 9 and the box's low side starts at 8.2. Unchecked, five moves of 0.4
    // would carry it to 10.2; the guard shortens them so that some of the box stays above the
    // block, yet lets it come within 0.1 of the edge.
    EXPECT_LT(sneaker.bb.min.x, 9.0f);
    EXPECT_LT(sneaker.bb.min.z, 9.0f);
    EXPECT_GE(sneaker.bb.min.x, 8.9f);
    EXPECT_EQ(sneaker.bb.min.y, 64.0f);
    EXPECT_TRUE(w.effects.sounds.empty()) << "a guarded move makes no step sounds";

    // Right at the edge, a step of less than 0.05 that would leave is dropped.
    Sneaker edge(w.region());
    MoveWorld::stand(edge, 9.27f, 8.5f);
    // The low side stands at 9.27 - 0.3 = 8.97, and 0.04 more would put it at 9.01, past the edge
    // at 9.
    edge.move(0.04f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(edge.getPos().x, 9.27f);
    // Without sneaking it walks off.
    TestEntity walker(w.region());
    MoveWorld::stand(walker, 8.5f, 8.5f);
    walker.move(2.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(walker.getPos().x, 10.5f);
}

TEST(EntityMoveTest, ALandingMobFallsOnTheTileWithTerrainParticlesAndFallDamage) {
    struct Case {
        float fall;
        bool client;
        int32_t particles;
    };
    for (const Case& c :
         {Case{10.0f, false, 100}, Case{40.0f, false, 375}, Case{10.0f, true, 0}, Case{3.0f, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.fall << (c.client ? " client" : ""));
        // Each case gets its own world, so the particle counts do not add up across cases.
        MoveWorld w(c.client);
        ScopedTile<LandingTile> landing(ScopedTileSlot::spareId());
        w.world.fill({8, 63, 8}, {8, 63, 8}, FullTile(static_cast<TileID>(landing->id), 0));
        TestMob mob(w.region());
        // The feet are 0.25 above the floor and the move asks for 0.5, so the mob lands within
        // this one move.
        mob.setPos(Vec3(8.5f, 64.25f, 8.5f));
        mob.fallDistance = c.fall;
        mob.onGround = c.client; // a client copy lands by the host's word
        mob.move(0.0f, -0.5f, 0.0f);
        EXPECT_TRUE(mob.onGround);
        // One call with exactly the distance from before: the last 0.25 down to the floor is not
        // added to it.
        EXPECT_EQ(landing->falls, std::vector<float>{c.fall});
        // Four times the fall, 40 against 10, gives 375 particles and not 400, so the count is not
        // proportional. A fall of 3 still reaches the tile and the damage but shows none.
        EXPECT_EQ(w.effects.count(ParticleType::Terrain), c.particles);
        if (c.particles > 0) {
            EXPECT_EQ(w.effects.particles[0].data, landing->id);
            EXPECT_EQ(w.effects.particles[0].position, Vec3(8.5f, 64.0f, 8.5f));
        }
        EXPECT_EQ(mob.fallDamage, c.fall);
        // The distance is cleared only after the tile and the damage have received it; otherwise
        // both would see 0.
        EXPECT_EQ(mob.fallDistance, 0.0f);
    }

    // Falling through the air adds up.
    MoveWorld w;
    TestEntity thing(w.region());
    thing.setPos(Vec3(8.5f, 70.0f, 8.5f));
    thing.move(0.0f, -0.5f, 0.0f);
    thing.move(0.0f, -0.75f, 0.0f);
    EXPECT_FLOAT_EQ(thing.fallDistance, 1.25f);
}

TEST(EntityMoveTest, WaterAndRainPutOutFire) {
    MoveWorld w;
    w.world.fill({8, 64, 8}, {8, 65, 8}, FullTile(Tile::stillWater->id, 0));
    TestEntity swimmer(w.region());
    MoveWorld::stand(swimmer, 8.5f, 8.5f);
    // Marks the swimmer as past its first tick, so that the splash below is that of an entity
    // entering water.
    swimmer.firstTick = false;
    swimmer.fireTicks = 100;
    swimmer.fallDistance = 4.0f;
    for (int i = 0; i < 3; ++i) {
        swimmer.tick();
        EXPECT_TRUE(swimmer.isInWater());
        EXPECT_EQ(swimmer.fireTicks, 0);
        EXPECT_EQ(swimmer.fallDistance, 0.0f);
        // Gives the next tick something to reset, which shows that water clears the fall on every
        // tick and not only on entry.
        swimmer.fallDistance = 1.0f;
    }
    EXPECT_EQ(w.effects.soundNames(), std::vector<std::string>{"random.splash"}) << "on entering only";
    EXPECT_EQ(w.effects.count(ParticleType::Bubble), 13);
    EXPECT_EQ(w.effects.count(ParticleType::Splash), 13);

    // A burning entity stepping into the rain fizzes once.
    w.effects.clear();
    Weather& weather = w.world.dimension.getWeather();
    weather.rain = weather.oRain = 1.0f;
    TestEntity burning(w.region());
    MoveWorld::stand(burning, 20.5f, 20.5f);
    burning.fireTicks = 100;
    // Confirms that the rain really reaches the entity; without this, a failure below could come
    // from the weather setup.
    ASSERT_TRUE(burning.isInWaterOrRain());
    burning.move(0.1f, 0.0f, 0.0f);
    EXPECT_EQ(burning.fireTicks, -1);
    ASSERT_EQ(w.effects.soundNames(), std::vector<std::string>{"random.fizz"});
    EXPECT_EQ(w.effects.sounds[0].volume, 0.7f);
    EXPECT_GE(w.effects.sounds[0].pitch, 1.2f);
    EXPECT_LE(w.effects.sounds[0].pitch, 2.0f);
    EXPECT_EQ(w.effects.count(ParticleType::Explode), 5);
    // The fire is out, so there is nothing left to fizz. The moves are short enough, 0.06 of walk
    // distance each, that no step sound joins the count.
    burning.move(0.1f, 0.0f, 0.0f);
    EXPECT_EQ(w.effects.sounds.size(), 1u);

    // In the rain nothing catches fire; under a roof lava does set it.
    weather.rain = weather.oRain = 0.0f;
    w.world.fill({30, 64, 30}, {30, 64, 30}, FullTile(Tile::stillLava->id, 0));
    TestEntity scorched(w.region());
    MoveWorld::stand(scorched, 30.5f, 30.5f);
    // One below the value at which fire takes hold, so a single move in lava is enough; 300 ticks
    // are 15 seconds at 20 a second.
    scorched.fireTicks = -1;
    scorched.move(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(scorched.fireTicks, 300) << "at 0 the fire takes: 15 seconds";
}

TEST(EntityMoveTest, CheckInTilePushesTowardTheNearestFreeFace) {
    MoveWorld w;
    // A 3 by 3 by 3 cube leaves the tile at (8, 70, 8) with no free neighbor on any side.
    w.world.fill({7, 69, 7}, {9, 71, 9}, kStone);
    TestEntity stuck(w.region());
    stuck.checkInTile(8.5f, 70.5f, 8.5f);
    EXPECT_EQ(stuck.motion.x, 0.0f);
    EXPECT_EQ(stuck.motion.y, 0.0f);
    EXPECT_GE(stuck.motion.z, 0.1f) << "enclosed: toward +z";
    EXPECT_LE(stuck.motion.z, 0.3f);

    w.world.fill({9, 70, 8}, {9, 70, 8}, FullTile::AIR);
    TestEntity east(w.region());
    // The +x neighbor is now air and x 8.9 is only 0.1 from that face, so the push goes there
    // instead of to the +z fallback.
    east.checkInTile(8.9f, 70.5f, 8.5f);
    EXPECT_GT(east.motion.x, 0.0f);

    TestEntity free(w.region());
    // The point lies in air, so nothing is pushed.
    free.checkInTile(20.5f, 70.5f, 20.5f);
    EXPECT_EQ(free.motion, Vec3());
}

TEST(EntityMoveTest, LiquidWallAndFreeQueries) {
    MoveWorld w;
    w.world.fill({8, 70, 8}, {8, 70, 8}, FullTile(Tile::stillWater->id, 0));
    w.world.fill({9, 70, 8}, {9, 70, 8}, FullTile(Tile::stillWater->id, 4));
    TestEntity diver(w.region());
    diver.setPos(Vec3(8.5f, 70.9f, 8.5f));
    EXPECT_TRUE(diver.isUnderLiquid(nullptr)) << "a full tile's surface is its top";
    EXPECT_TRUE(diver.isUnderLiquid(Material::water));
    EXPECT_FALSE(diver.isUnderLiquid(Material::lava));
    // The height tested is the entity's own y: 70.9 is below the top of a full tile at 71 but
    // above the lowered surface, which lies 4/9 under that top.
    diver.setPos(Vec3(9.5f, 70.9f, 8.5f));
    EXPECT_FALSE(diver.isUnderLiquid(nullptr)) << "data 4 lowers the surface to 70.56";
    diver.setPos(Vec3(9.5f, 70.5f, 8.5f));
    EXPECT_TRUE(diver.isUnderLiquid(nullptr));

    TestEntity buried(w.region());

    MoveWorld::stand(buried, 4.5f, 4.5f);
    EXPECT_FALSE(buried.isInWall());
    buried.setPos(Vec3(4.5f, 63.5f, 4.5f));
    EXPECT_TRUE(buried.isInWall());
    EXPECT_FALSE(buried.isFree(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(buried.isFree(0.0f, 2.0f, 0.0f));
    // At y 65.5 the box is clear of the floor, whose top is 64; growing it by 1.6 reaches down to
    // 63.9.
    EXPECT_FALSE(buried.isFree(0.0f, 2.0f, 0.0f, 1.6f)) << "grown into the floor";
    // The offset moves the box to (8.5, 70.5, 8.3), into the water tile, where there is no solid
    // tile to hit.
    EXPECT_FALSE(buried.isFree(4.0f, 7.0f, 3.8f)) << "water counts as not free";
}

TEST(EntityMoveTest, PushingRelativeMotionAndSize) {
    MoveWorld w;
    TestEntity a(w.region());
    MoveWorld::stand(a, 8.5f, 8.5f);
    TestEntity b(w.region());
    MoveWorld::stand(b, 9.0f, 8.5f);
    a.push(b);
    // At a distance of 0.5 each gets about 0.035, in opposite directions along the line between
    // them.
    EXPECT_FLOAT_EQ(a.motion.x, -std::sqrt(0.5f) * 0.05f);
    EXPECT_FLOAT_EQ(b.motion.x, std::sqrt(0.5f) * 0.05f);
    EXPECT_EQ(a.motion.z, 0.0f);
    a.lastVehicle = &b;
    a.push(b);
    EXPECT_FLOAT_EQ(b.motion.x, std::sqrt(0.5f) * 0.05f) << "not with the vehicle left last";

    TestEntity walker(w.region());
    walker.moveRelative(0.0f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(walker.motion.z, 0.1f);
    // At speed 1 this input would have added a visible 0.005, so the unchanged value shows that it
    // was dropped.
    walker.moveRelative(0.005f, 0.005f, 1.0f);
    EXPECT_FLOAT_EQ(walker.motion.z, 0.1f) << "too little input";
    walker.motion = Vec3();
    walker.yRot = 90.0f;
    // At yaw 90 forward points to -x. An input of 0.5 is not stretched to full length: 0.5 * 0.1
    // is 0.05.
    walker.moveRelative(0.0f, 0.5f, 0.1f);
    EXPECT_NEAR(walker.motion.x, -0.05f, 1e-6f);

    TestEntity grown(w.region());

    MoveWorld::stand(grown, 8.5f, 12.5f);
    grown.setSize(0.4f, 1.0f);
    // The width shrinks from 0.6 to 0.4, so x goes from 8.5 to 8.7.
    EXPECT_FLOAT_EQ(grown.getPos().x, 8.7f) << "moved by the old width less the new";
    EXPECT_EQ(grown.bbHeight, 1.0f);
}

TEST(EntityMoveTest, StepsSoundAsTheEntityWalks) {
    MoveWorld w;
    TestEntity walker(w.region());
    MoveWorld::stand(walker, 8.5f, 8.5f);
    for (int i = 0; i < 9; ++i) {
        walker.move(0.5f, 0.0f, 0.0f);
    }
    // Walk distance is 0.6 of the way covered: 9 * 0.5 * 0.6 = 2.7. It passes 1 on the fourth
    // move, at 1.2, and 2 on the seventh, at 2.1.
    EXPECT_FLOAT_EQ(walker.walkDist, 2.7f);
    EXPECT_EQ(w.effects.sounds.size(), 2u) << "past walk distances 1 and 2";
    ASSERT_FALSE(w.effects.sounds.empty());
    EXPECT_EQ(w.effects.sounds[0].name, Tile::stone->soundType->stepSound);
    EXPECT_FLOAT_EQ(w.effects.sounds[0].volume, Tile::stone->soundType->volume * 0.25f);
    walker.makeStepSound = false;
    // This brings the walk distance to 3.9, past 3, so only the cleared flag keeps it silent.
    walker.move(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(w.effects.sounds.size(), 2u);
}
