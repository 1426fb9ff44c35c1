/*
 * Tests the bat in its two states, hanging and flying: what wakes it, how each state moves it, and
 * how hits, light, sounds and saving treat it. The fixture's bat is owned by the test and not
 * added to the level, so it acts when a test calls it: newServerAiStep() for one decision, tick()
 * for a whole step with movement. Take-offs are read from the packets the level sends and sounds
 * from a recording listener. Both records grow during a test.
 */
#include "world/entity/animal/Bat.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/level/LightLayer.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A host level over chunks -2..2 with a stone ceiling whose underside is at
// y 40 over x, z 0..15, a bat hanging under it at (8.5, 39.1, 8.5) and a
// player 10 tiles away.
class BatTest : public testing::Test {
protected:
    void SetUp() override {
        EntityRandom::seedForTests(5);
        world.level.packetSender = &sender;
        world.level.addListener(listener);
        world.fill({0, 40, 0}, {15, 40, 15}, FullTile(Tile::stone->id, 0));
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->setPos(Vec3(8.5f, 39.0f, 18.5f));
        player = &world.level.addPlayer(std::move(made));
        bat = std::make_unique<Bat>(*world.region);
        // The bat is 0.9 tall, so at y 39.1 its top is at 39.1 + 0.9 = 40, exactly the underside
        // of the ceiling.
        bat->setPos(Vec3(8.5f, 39.1f, 8.5f));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // Counts every take-off sent since SetUp, whichever bat caused it, so the expected number
    // grows through a test. Other level events are ignored.
    size_t takeOffs() const {
        size_t count = 0;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            count += sent->as<LevelEventPacket>()->eventId == Bat::kEventTakeOff ? 1 : 0;
        }
        return count;
    }

    ChunkNeighborhood world{{.radius = 2}};
    RecordingPacketSender sender;
    RecordingListener listener;
    Player* player = nullptr;
    std::unique_ptr<Bat> bat;
};

} // namespace

TEST_F(BatTest, ANewBatHangsAndWakesWithoutACeilingOrWithAPlayerWithinFour) {
    EXPECT_TRUE(bat->isHanging());
    EXPECT_EQ(bat->getMaxHealth(), 6.0f);
    for (int i = 0; i < 20; ++i) {
        bat->newServerAiStep();
    }
    EXPECT_TRUE(bat->isHanging()) << "under stone, nobody near";
    EXPECT_EQ(takeOffs(), 0u);

    // Now 12.4 - 8.5 = 3.9 away along z, just inside the distance of four at which a player wakes
    // it.
    player->setPos(Vec3(8.5f, 39.0f, 12.4f));
    bat->newServerAiStep();
    EXPECT_FALSE(bat->isHanging());
    EXPECT_EQ(takeOffs(), 1u);

    // The ceiling ends at x 15, and the player is more than 12 away, so the missing ceiling is the
    // one reason for this bat to wake.
    Bat open(*world.region);
    open.setPos(Vec3(20.5f, 39.1f, 8.5f)); // no ceiling there
    open.newServerAiStep();
    EXPECT_FALSE(open.isHanging());
    EXPECT_EQ(takeOffs(), 2u);
    EXPECT_EQ(open.motion, Vec3()) << "the waking step does not steer";
}

TEST_F(BatTest, AHangingBatIsHeldStillWithItsTopAtTheCeiling) {
    bat->setPos(Vec3(8.5f, 39.05f, 8.5f));
    // The motion is applied before the bat is held: 39.05 - 0.03 = 39.02, which is then snapped up
    // to 39.1 with the motion cleared.
    bat->motion = Vec3(0.02f, -0.03f, 0.01f);
    bat->tick();
    EXPECT_TRUE(bat->isHanging());
    EXPECT_EQ(bat->motion, Vec3());
    EXPECT_FLOAT_EQ(bat->pos.y, 39.1f) << "floor(39.02) + 1 - 0.9";
    const Vec3 held = bat->pos;
    for (int i = 0; i < 5; ++i) {
        bat->tick();
    }
    EXPECT_EQ(bat->pos, held);

    bat->setHanging(false);
    bat->setPos(Vec3(8.5f, 30.0f, 8.5f));
    bat->motion = Vec3(0.0f, 0.5f, 0.0f);
    bat->tick();
    // Damping alone gives 0.5 * 0.6 = 0.3; the bound leaves 0.01 for rounding.
    EXPECT_LT(bat->motion.y, 0.5f * 0.6f + 0.01f) << "damped in flight";
}

TEST_F(BatTest, AFlyingBatSteersTowardARandomNearbyPointAndHangsUpAgain) {
    bat->setHanging(false);
    bat->setPos(Vec3(8.5f, 30.0f, 8.5f));
    const Vec3 start = bat->pos;
    bat->newServerAiStep();
    ASSERT_TRUE(bat->hasFlightTarget);
    const Vec3 target = bat->flightTarget;
    EXPECT_LE(std::abs(target.x - start.x), 6.0f);
    EXPECT_LE(std::abs(target.z - start.z), 6.0f);
    EXPECT_GE(target.y - start.y, -2.0f);
    EXPECT_LE(target.y - start.y, 3.0f);
    // The bat aims at the middle of the target tile, hence the half. A target x of 8 gives 8 + 0.5
    // - 8.5 = 0, so there is no push along x.
    const float dx = target.x + 0.5f - start.x;
    EXPECT_FLOAT_EQ(bat->motion.x, dx > 0 ? 0.05f : (dx < 0 ? -0.05f : 0.0f)) << "a tenth of the way to 0.5";
    EXPECT_FLOAT_EQ(bat->forwardInput, 0.5f);
    EXPECT_FALSE(bat->isHanging()) << "no ceiling over y 31";

    // A target that became solid is dropped for a new one.
    world.fill(TilePos(target), TilePos(target), FullTile(Tile::stone->id, 0));
    bat->newServerAiStep();
    EXPECT_EQ(world.region->getTile(TilePos(bat->flightTarget)), 0);

    // Under the ceiling it hangs up about once in a hundred steps.
    bool hung = false;
    // The bat is put back under the ceiling before each step. At one chance in a hundred, 2000
    // steps without hanging up have odds of about two in a billion.
    for (int i = 0; i < 2000 && !hung; ++i) {
        bat->setPos(Vec3(8.5f, 39.1f, 8.5f));
        bat->newServerAiStep();
        hung = bat->isHanging();
    }
    EXPECT_TRUE(hung);
}

TEST_F(BatTest, AHitWakesAHostsBatButNotAClientCopy) {
    EXPECT_TRUE(bat->hurt(EntityDamageSource(EntityDamageSource::kCauseMagic), 1));
    EXPECT_FALSE(bat->isHanging());

    // The same hit on a client level must leave the hanging state alone; the result of hurt() is
    // not checked here.
    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    Bat copy(*client.region);
    copy.hurt(EntityDamageSource(EntityDamageSource::kCauseMagic), 1);
    EXPECT_TRUE(copy.isHanging());
}

TEST_F(BatTest, BatsNeitherPushNorArePushedAndTakeNoFallDamage) {
    bat->setHanging(false);
    EXPECT_FALSE(bat->isPushable());
    // The other mob stands exactly where the bat is, the closest overlap there can be.
    auto other = PlainMob::make(*world.region, bat->pos);
    bat->push(*other);
    EXPECT_EQ(bat->motion, Vec3());
    bat->causeFallDamage(30.0f);
    bat->checkFallDamage(-1.0f, true);
    EXPECT_EQ(bat->getHealth(), 6.0f);
}

TEST_F(BatTest, BatsSpawnOnlyBelowY63AndInTheDark) {
    // Used by the last case below: a bat placed at y 30 is inside this stone.
    world.fill({8, 30, 8}, {8, 30, 8}, FullTile(Tile::stone->id, 0));
    // Counts how many of 64 bats accept the spot. The bats differ in their seed alone, and the
    // same seeds are used for each call, so two results differ because of height or light and not
    // luck. Sky light is set to 0, which leaves block light to decide.
    const auto passes = [&](float y, Brightness light) {
        const TilePos at(8, static_cast<int>(std::floor(y)), 8);
        world.chunk(0, 0).setBrightness(LightLayer::Sky, ChunkTilePos(at), 0);
        world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(at), light);
        int passed = 0;
        for (uint32_t seed = 1; seed <= 64; ++seed) {
            Bat candidate(*world.region);
            candidate.random = Random(seed);
            candidate.setPos(Vec3(8.5f, y, 8.5f));
            passed += candidate.checkSpawnRules() ? 1 : 0;
        }
        return passed;
    };
    // A bat is refused when the light is greater than a random draw. Light 0 is greater than no
    // draw, light 4 is greater than all of them, and light 2 falls between, so some of the 64
    // pass.
    EXPECT_EQ(passes(20.0f, 0), 64) << "darkness: always";
    EXPECT_EQ(passes(20.0f, 4), 0) << "light 4: never";
    EXPECT_EQ(passes(20.0f, 15), 0);
    const int dim = passes(20.0f, 2);
    EXPECT_GT(dim, 0) << "light 2 beats draws 0 and 1";
    EXPECT_LT(dim, 64);
    EXPECT_EQ(passes(62.9f, 0), 64);
    EXPECT_EQ(passes(63.0f, 0), 0) << "y 63 is too high";
    EXPECT_EQ(passes(30.0f, 0), 0) << "the mob rule: not inside stone";
}

TEST_F(BatTest, HangingBatsAreSilentThreeTimesInFour) {
    const auto sounds = [&] {
        // Emptied first, so the flying count does not include the sounds of the hanging run.
        listener.events.clear();
        for (int i = 0; i < 400; ++i) {
            bat->playAmbientSound();
        }
        return listener.only("sound mob.bat.idle").size();
    };
    const size_t hanging = sounds();
    // One call in four should sound, about 100 of 400. The standard deviation is about 8.7, so
    // limits 50 away on both sides leave ample room for chance.
    EXPECT_GT(hanging, 50u);
    EXPECT_LT(hanging, 150u);
    bat->setHanging(false);
    EXPECT_EQ(sounds(), 400u);
}

TEST_F(BatTest, TheHangingBitIsSavedAsBatFlags) {
    CompoundTag tag;
    ASSERT_TRUE(bat->save(tag));
    EXPECT_EQ(tag.getByte("BatFlags"), 1);
    // The saved bat is changed after saving, so the loaded one can get the hanging state from the
    // tag alone.
    bat->setHanging(false);
    Bat back(*world.region);
    ASSERT_TRUE(back.load(tag));
    EXPECT_TRUE(back.isHanging());

    tag.remove("BatFlags");
    tag.putInt("BatFlags", 1);
    // `back` is hanging at this point, so the load has to clear the state actively rather than
    // skip a tag it cannot use.
    ASSERT_TRUE(back.load(tag));
    EXPECT_FALSE(back.isHanging()) << "a wrong type reads as 0: flying";
}
