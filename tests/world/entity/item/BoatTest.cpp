/*
 * Tests a boat on a small lake with a stone shore: drag and buoyancy, paddling, seats, sinking,
 * breaking, boarding, saving and the split between host and client. The tests place a boat, set
 * its motion, paddle strengths or riders directly and tick it by hand, so the effect of one tick
 * can be checked against exact numbers. Boats made by add belong to the level, while riders are
 * often locals of the test and have to be off the boat before they go out of scope. The last test
 * uses a client level, where the driver's copy simulates itself and an undriven one follows the
 * host.
 */
#include "world/entity/item/Boat.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Phase that one tick at full strength adds to a paddle; push and turn in the cases below are
// multiples of it.
constexpr float kStroke = 0.01375f;

// A host level whose chunks -1..1 hold a lake: water from y 56 to 63 over
// x 0..15, z 0..15 (its surface at 64), stone at y 63 elsewhere.
class BoatTest : public testing::Test {
protected:
    void SetUp() override {
        // Fixes the shared entity randomness for the test; TearDown has to end it, or later tests
        // would run seeded too.
        EntityRandom::seedForTests(5);
        world.level.getLevelData().gameType = 0;
        world.level.addListener(effects);
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        // Comes after the stone, whose layer at y 63 it replaces inside the lake; the other way
        // round the lake would have a stone lid.
        world.fill({0, 56, 0}, {15, 63, 15}, FullTile(Tile::stillWater->id, 0));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    Boat& add(const Vec3& at, int32_t wood = 0) {
        auto boat = std::make_unique<Boat>(*world.region, wood);
        boat->setPos(at);
        // Taken before the move, which leaves boat empty; the level owns the object from then on.
        Boat& raw = *boat;
        EXPECT_TRUE(world.level.addEntity(std::move(boat)));
        return raw;
    }
    std::vector<ItemEntity*> drops() {
        std::vector<ItemEntity*> found;
        for (Entity* entity : world.region->getEntities(nullptr, AABB(-16, 0, -16, 32, 128, 32))) {
            // Skipping removed items lets a test discard a drop with remove() and count afresh
            // without ticking the level.
            if (auto* item = dynamic_cast<ItemEntity*>(entity); item != nullptr && !item->removed) {
                found.push_back(item);
            }
        }
        return found;
    }

    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    ScopedItem<Item> boatItem{Boat::kItemId};
};

} // namespace

TEST_F(BoatTest, WaterAndLandSlowItAndOnlyWaterHoldsItUp) {
    struct Case {
        const char* where;
        Vec3 at;
        float drag;
        int32_t submerged;
    };
    // Half a block above the surface, at 64.5, still counts as water or land, while 70.5 is air.
    // On land a motion of 0.05 falls to 0.0175 in one tick.
    for (const Case& c : {Case{"on the surface", {8.5f, 63.5f, 8.5f}, 0.9f, 0},
                          Case{"under water", {8.5f, 60.5f, 8.5f}, 0.9f, 1},
                          Case{"just above water", {8.5f, 64.5f, 8.5f}, 0.9f, 0},
                          Case{"on land", {20.5f, 64.5f, 20.5f}, 0.35f, 0},
                          Case{"in the air", {20.5f, 70.5f, 20.5f}, 1.0f, 0}}) {
        SCOPED_TRACE(c.where);
        Boat& boat = add(c.at);
        boat.motion = Vec3(0.05f, 0.0f, 0.0f);
        boat.turnSpeed = 2.0f;
        boat.tick();
        EXPECT_FLOAT_EQ(boat.dragFactor, c.drag);
        EXPECT_FLOAT_EQ(boat.motion.x, 0.05f * c.drag);
        EXPECT_FLOAT_EQ(boat.turnSpeed, 2.0f * c.drag);
        EXPECT_EQ(boat.submergedTicks, c.submerged);
        boat.remove();
    }

    // Left alone on the lake it settles at the surface.
    Boat& floating = add(Vec3(8.5f, 65.0f, 8.5f));
    for (int tick = 0; tick < 400; ++tick) {
        floating.tick();
    }
    EXPECT_EQ(std::floor(floating.pos.y), 63.0f);
    EXPECT_GT(floating.pos.y, 63.4f);
    EXPECT_LT(std::abs(floating.motion.y), 0.02f);
}

TEST_F(BoatTest, EachPaddlePushesForwardAndTurnsItToTheOtherSide) {
    struct Case {
        const char* rowing;
        float paddle0, paddle1;
        float yaw, speed;
    };
    // From a standstill one paddle turns on the spot: torque x 1.6, force
    // x 0.35.
    for (const Case& c : {Case{"paddle 0", 1.0f, 0.0f, 3.0f * kStroke * 1.6f * 10.0f, kStroke * 0.35f},
                          Case{"paddle 1", 0.0f, 1.0f, -3.0f * kStroke * 1.6f * 10.0f, kStroke * 0.35f},
                          Case{"both", 1.0f, 1.0f, 0.0f, 2.0f * kStroke},
                          Case{"both, half strength", 0.5f, 0.5f, 0.0f, kStroke}}) {
        SCOPED_TRACE(c.rowing);
        Boat& boat = add(Vec3(8.5f, 63.5f, 8.5f));
        TestMob rower(*world.region);
        ASSERT_TRUE(rower.startRiding(boat));
        boat.paddleStrength = {c.paddle0, c.paddle1};
        // Paddle 0 alone gives 3 x 0.01375 x 1.6 x 10 = 0.66 degrees and a speed of about 0.0048.
        // With both, the turns cancel and the pushes add up to 0.0275, with no drag taken off in
        // the same tick.
        boat.tick();
        EXPECT_NEAR(boat.yRot, c.yaw, 1e-5f);
        EXPECT_NEAR(std::hypot(boat.motion.x, boat.motion.z), c.speed, 1e-6f);
        // Degrees to radians. Yaw 0 points along +x, so cosine goes with x and sine with z.
        const float heading = boat.yRot * 0.017453292f;
        EXPECT_NEAR(boat.motion.x, std::cos(heading) * c.speed, 1e-4f);
        EXPECT_NEAR(boat.motion.z, std::sin(heading) * c.speed, 1e-4f);
        EXPECT_FLOAT_EQ(boat.getPaddlePhase(0), c.paddle0 * kStroke);
        EXPECT_FLOAT_EQ(boat.getPaddlePhase(1), c.paddle1 * kStroke);
        // The rower dies at the end of this round while the level still holds the boat, so the
        // link between them is cut first.
        rower.stopRiding(false);
        boat.remove();
    }

    // Under way, a single paddle turns it less and pushes it fully.
    Boat& moving = add(Vec3(8.5f, 63.5f, 8.5f));
    TestMob rower(*world.region);
    ASSERT_TRUE(rower.startRiding(moving));
    moving.motion = Vec3(0.3f, 0.0f, 0.0f);
    moving.paddleStrength = {1.0f, 0.0f};
    moving.tick();
    // 0.4125 degrees, without the 1.6 that turned it by 0.66 from a standstill.
    EXPECT_NEAR(moving.yRot, 3.0f * kStroke * 10.0f, 1e-5f);

    // In the air the paddles turn but push nothing.
    Boat& flying = add(Vec3(20.5f, 80.5f, 20.5f));
    TestMob flier(*world.region);
    ASSERT_TRUE(flier.startRiding(flying));
    flying.paddleStrength = {1.0f, 1.0f};
    flying.tick();
    EXPECT_EQ(flying.motion.x, 0.0f);
    EXPECT_EQ(flying.yRot, 0.0f);
    EXPECT_FLOAT_EQ(flying.getPaddlePhase(0), kStroke);
    rower.stopRiding(false);
    flier.stopRiding(false);
}

TEST_F(BoatTest, AStrokeRestartsThePhaseWhichWrapsAt1000) {
    Boat& boat = add(Vec3(8.5f, 63.5f, 8.5f));
    boat.setPaddlePhase(0, 999.995f);
    boat.addPaddlePhase(0, 0.01f);
    // 999.995 + 0.01 is 1000.005, which wraps to 0.005. Floats near 1000 are coarse, hence the
    // wide tolerance.
    EXPECT_NEAR(boat.getPaddlePhase(0), 0.005f, 1e-3f);
    EXPECT_EQ(boat.entityData.getFloat(Boat::kDataPaddle0Phase), boat.getPaddlePhase(0));
    boat.setPaddlePhase(1, 3.0f);
    EXPECT_EQ(boat.entityData.getFloat(Boat::kDataPaddle1Phase), 3.0f);
    EXPECT_TRUE(boat.paddle(1, true, false));
    EXPECT_EQ(boat.getPaddlePhase(1), 0.0f);
    EXPECT_EQ(boat.paddleStrength[1], 1.0f);

    // The renderer's copies are taken at the start of a tick.
    boat.setPaddlePhase(0, 7.0f);
    boat.tick();
    EXPECT_EQ(boat.paddlePhases[0], 7.0f);
    EXPECT_EQ(boat.paddlePhases[1], 0.0f);
}

TEST_F(BoatTest, TwoRidersSitAheadAndBehindFacingTheBoatsFront) {
    struct Case {
        float yaw;
        Vec3 first, second;
    };
    // The seats lie 0.2 ahead of and 0.6 behind the middle, along the boat's heading: on x at yaw
    // 0, on z at yaw 90. The zero heights are not compared.
    for (const Case& c :
         {Case{0.0f, {8.7f, 0, 8.5f}, {7.9f, 0, 8.5f}}, Case{90.0f, {8.5f, 0, 8.7f}, {8.5f, 0, 7.9f}}}) {
        SCOPED_TRACE(c.yaw);
        Boat& boat = add(Vec3(8.5f, 63.5f, 8.5f));
        boat.setRot(c.yaw, 0.0f);
        TestMob front(*world.region);
        TestMob back(*world.region);
        TestMob third(*world.region);
        ASSERT_TRUE(front.startRiding(boat));
        EXPECT_NEAR(front.pos.x, 8.5f, 1e-5f) << "alone, in the middle";
        EXPECT_EQ(front.yRot, -90.0f);
        // Refused because it already sits here, not because the boat is full: the next mob gets
        // in.
        EXPECT_FALSE(boat.canAddRider(front));
        ASSERT_TRUE(back.startRiding(boat));
        EXPECT_FALSE(third.startRiding(boat)) << "two at most";
        // The first rider was placed in the middle while alone, so both are placed again now that
        // two are aboard.
        boat.positionRider(front);
        boat.positionRider(back);
        EXPECT_NEAR(front.pos.x, c.first.x, 1e-4f);
        EXPECT_NEAR(front.pos.z, c.first.z, 1e-4f);
        EXPECT_NEAR(back.pos.x, c.second.x, 1e-4f);
        EXPECT_NEAR(back.pos.z, c.second.z, 1e-4f);
        EXPECT_FLOAT_EQ(front.pos.y, 63.5f + front.getRidingHeight() - 0.3f);
        // The first rider's yRot was -90 at either boat yaw, but its body follows the boat: -90 at
        // yaw 0 and 0 at yaw 90.
        EXPECT_EQ(front.yBodyRot, c.yaw - 90.0f);
        EXPECT_EQ(back.yBodyRot, c.yaw) << "a mob in a later seat";
        boat.removeAllRiders();
        boat.remove();
    }
}

TEST_F(BoatTest, Under25TicksOfWaterItKeepsItsRidersThenEjectsThem) {
    Boat& boat = add(Vec3(8.5f, 59.5f, 8.5f));
    TestMob rider(*world.region);
    ASSERT_TRUE(rider.startRiding(boat));
    // Runs ticks 1 to 24; the 25th, after the loop, is the one that throws the rider out.
    for (int tick = 1; tick < 25; ++tick) {
        boat.tick();
        ASSERT_EQ(boat.riders.size(), 1u) << tick;
    }
    boat.tick();
    EXPECT_EQ(boat.submergedTicks, 25);
    EXPECT_TRUE(boat.riders.empty());
    EXPECT_EQ(rider.riding, nullptr);
}

TEST_F(BoatTest, DamageAddsUpWithoutDecayAndBreaksItPast40) {
    auto bruno = TestPlayer::make(world.level, "bruno", 1);
    const EntityDamageByEntitySource byBruno(EntityDamageSource::kCauseAttack, *bruno);
    Boat& boat = add(Vec3(8.5f, 63.5f, 8.5f), 3);
    EXPECT_TRUE(boat.hurt(byBruno, 15));
    EXPECT_EQ(boat.getHurtTime(), 10);
    EXPECT_EQ(boat.getHurtDir(), -1);
    EXPECT_TRUE(boat.hurtMarked);
    for (int tick = 0; tick < 200; ++tick) {
        boat.tick();
    }
    EXPECT_EQ(boat.getHurtTime(), 0);
    EXPECT_EQ(boat.getDamage(), 15.0f) << "no decay";
    // 15 + 25 lands exactly on the limit, and the boat holds; the single point further down makes
    // 41 and breaks it.
    EXPECT_TRUE(boat.hurt(byBruno, 25));
    EXPECT_EQ(boat.getHurtDir(), 1);
    EXPECT_FALSE(boat.removed) << "40 is not past 40";
    EXPECT_TRUE(drops().empty());

    TestMob passenger(*world.region);
    ASSERT_TRUE(passenger.startRiding(boat));
    const EntityDamageByEntitySource byPassenger(EntityDamageSource::kCauseAttack, passenger);
    // The result is true even though no damage is added, so it doesn't tell whether the boat was
    // harmed.
    EXPECT_TRUE(boat.hurt(byPassenger, 10));
    EXPECT_EQ(boat.getDamage(), 40.0f) << "a rider's hit does nothing";

    EXPECT_TRUE(boat.hurt(byBruno, 1));
    EXPECT_TRUE(boat.removed);
    EXPECT_EQ(passenger.riding, nullptr);
    EXPECT_EQ(effects.count(ParticleType::Smoke), 4);
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_EQ(drops()[0]->item.getId(), Boat::kItemId);
    EXPECT_EQ(drops()[0]->item.aux, 3) << "its wood";

    // A creative player breaks it at once, for nothing; a client copy never.
    drops()[0]->remove();
    bruno->abilities.instabuild = true;
    Boat& second = add(Vec3(10.5f, 63.5f, 8.5f));
    EXPECT_TRUE(second.hurt(byBruno, 1));
    EXPECT_TRUE(second.removed);
    EXPECT_TRUE(drops().empty());

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    Boat copy(*client.region);
    EXPECT_TRUE(copy.hurt(byBruno, 100));
    EXPECT_FALSE(copy.removed);
    EXPECT_EQ(copy.getDamage(), 0.0f);
}

TEST_F(BoatTest, AMovingBoatTakesOnMobsButNeverPlayers) {
    struct Case {
        const char* who;
        bool player;
        float speed;
        bool boards;
    };
    // The speed needed lies between 0.09 and 0.15; the player meets a boat twice as fast and is
    // still pushed away.
    for (const Case& c :
         {Case{"a pig, the boat moving", false, 0.15f, true},
          Case{"a pig, the boat slow", false, 0.09f, false}, Case{"a player", true, 0.3f, false}}) {
        SCOPED_TRACE(c.who);
        Boat& boat = add(Vec3(8.5f, 63.5f, 8.5f));
        boat.motion = Vec3(c.speed, 0.0f, 0.0f);
        std::unique_ptr<Entity> other;
        if (c.player) {
            other = TestPlayer::make(world.level, "tova", 2);
        } else {
            other = std::make_unique<TestMob>(*world.region, 0x170C);
        }
        other->setPos(Vec3(9.5f, 63.5f, 8.5f));
        boat.push(*other);
        EXPECT_EQ(other->riding == &boat, c.boards);
        if (!c.boards) {
            EXPECT_GT(other->motion.x, 0.0f) << "pushed away";
            EXPECT_LT(boat.motion.x, c.speed);
        }
        if (other->riding != nullptr) {
            other->stopRiding(false);
        }
        boat.remove();
    }
}

TEST_F(BoatTest, ItSavesItsWoodAndNothingElse) {
    Boat& boat = add(Vec3(8.5f, 63.5f, 8.5f), 4);
    // Gives the boat something that loading must not bring back.
    boat.setDamage(30.0f);
    CompoundTag tag;
    ASSERT_TRUE(boat.save(tag));
    ASSERT_TRUE(tag.contains("woodID", Tag::Byte));
    EXPECT_EQ(tag.getByte("woodID"), 4);
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
    auto* again = dynamic_cast<Boat*>(loaded.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getWoodType(), 4);
    EXPECT_EQ(again->getDamage(), 0.0f);

    tag.putInt("woodID", 4);
    // Starts as 2, so the 0 shows that the mistyped key is read as 0 and not skipped.
    Boat mistyped(*world.region, 2);
    ASSERT_TRUE(mistyped.load(tag));
    EXPECT_EQ(mistyped.getWoodType(), 0) << "not a byte";
}

TEST_F(BoatTest, TheDriversClientSimulatesItAndReportsThePaddles) {
    RecordingPacketSender sender;
    ChunkNeighborhood client({.radius = 1, .clientLevel = true});
    client.level.packetSender = &sender;
    client.fill({0, 56, 0}, {15, 63, 15}, FullTile(Tile::stillWater->id, 0));
    // A dimension the level owns, through which it finds its players.
    client.level.dimensions.emplace(5, std::make_unique<TestDimension>(client.level, 5));
    Player& driver = client.level.addPlayer(TestPlayer::make(client.level, "me", 1, true));
    Boat boat(*client.region);
    boat.setPos(Vec3(8.5f, 63.5f, 8.5f));
    ASSERT_TRUE(driver.startRiding(boat));
    EXPECT_EQ(boat.getControllingEntityId(), driver.uniqueId);
    ASSERT_TRUE(boat.shouldSendMovement());
    boat.paddleStrength = {1.0f, 0.0f};
    // The host's position lies towards -x and the stroke pushes towards +x, so the sign of the
    // move tells which one the boat followed.
    boat.lerpTo(Vec3(0.5f, 63.5f, 0.5f), Vec2(), 3);
    boat.tick();
    EXPECT_GT(boat.pos.x, 8.5f) << "moved by its own motion, not towards the host's position";
    const auto animations = sender.of<AnimatePacket>();
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[0]->as<AnimatePacket>()->action, AnimatePacket::kPaddleLeft);
    // The sides are crossed: the left action carries paddle 1, which idles here, and the right one
    // paddle 0. Both are sent although one paddle rests.
    EXPECT_EQ(animations[0]->as<AnimatePacket>()->value, boat.getPaddlePhase(1));
    EXPECT_EQ(animations[1]->as<AnimatePacket>()->action, AnimatePacket::kPaddleRight);
    EXPECT_FLOAT_EQ(animations[1]->as<AnimatePacket>()->value, kStroke);
    EXPECT_EQ(animations[1]->as<AnimatePacket>()->id, boat.uniqueId);

    // A copy nobody here drives follows the interpolator.
    driver.stopRiding(false);
    // Empties the record so that the check below sees this tick alone; the move towards -x comes
    // from the lerpTo target set earlier.
    sender.sent.clear();
    boat.tick();
    EXPECT_LT(boat.pos.x, 8.5f);
    EXPECT_TRUE(sender.of<AnimatePacket>().empty());
}
