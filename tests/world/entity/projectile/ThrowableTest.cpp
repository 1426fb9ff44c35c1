/*
 * Tests the flight shared by thrown projectiles and what each kind does on impact: snowball
 * damage, hatching eggs, splashed effects and released experience. Some tests fly a projectile
 * with tick, so that movement, drag, gravity and hit detection run together, while others build a
 * hit result and call onHit directly. Outcomes are read from the struck mobs, from the entities in
 * the level, and from the particles and packets the fixture records. The host decides hits and
 * removal; client levels check which parts a client shows or does by itself. State left from one
 * case, such as mobs or packets, is cleared or measured as a difference.
 */
#include "world/entity/projectile/Throwable.h"

#include "Core/Math/HitResult.h"
#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/projectile/ExperiencePotion.h"
#include "world/entity/projectile/Snowball.h"
#include "world/entity/projectile/ThrownEgg.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/Spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr FullTile kStone{1, 0};
constexpr FullTile kWater{9, 0};
constexpr int16_t kSplashEvent = 2002;

// A host level whose packets are kept, with a stone floor at y 63 under
// chunks -1..1 and a player of the level standing on it at (8.5, 64, 8.5).
class ThrowableTest : public testing::Test {
protected:
    void SetUp() override {
        EntityRandom::seedForTests(51);
        ItemTestEnvironment::registerItems();
        world.level.packetSender = &sender;
        world.level.addListener(effects);
        world.level.getSpawner().allowMonsters = true;
        world.fill({-16, 63, -16}, {31, 63, 31}, kStone);
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->region = world.region.get();
        made->setPos(Vec3(8.5f, 64.0f, 8.5f));
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // A factory-made projectile at `at` moving by exactly `motion`.
    template <class T>
    std::unique_ptr<T> flying(const Vec3& at, const Vec3& motion) {
        // Built without a thrower and given its motion directly, so no launch noise disturbs the
        // exact values. The projectile is not added to the level and belongs to the caller.
        auto thrown = std::make_unique<T>(*world.region);
        thrown->moveTo(at.x, at.y, at.z, 0.0f, 0.0f);
        thrown->motion = motion;
        return thrown;
    }
    template <class T = TestMob>
    T& mobAt(const Vec3& feet, EntityType type = 0x1710) {
        auto mob = std::make_unique<T>(*world.region, type);
        mob->setPos(feet);
        // The reference is taken before the move, after which the level owns the mob.
        T& added = *mob;
        EXPECT_TRUE(world.level.addEntity(std::move(mob)));
        return added;
    }
    // The entities of a class in chunks -1..1.
    template <class T>
    std::vector<T*> found() {
        std::vector<T*> out;
        for (Entity* entity :
             world.region->getEntities(nullptr, AABB(-16.0f, 0.0f, -16.0f, 32.0f, 128.0f, 32.0f))) {
            // Entities marked removed are skipped, so calling remove on leftovers is enough for a
            // fresh count.
            if (auto* kind = dynamic_cast<T*>(entity); kind != nullptr && !kind->removed) {
                out.push_back(kind);
            }
        }
        return out;
    }
    std::vector<const LevelEventPacket*> splashes() const {
        std::vector<const LevelEventPacket*> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            // Other level events may be recorded too, so only those with the splash id are kept.
            // The pointers lead into the sender's record and must not be used after it is cleared.
            if (sent->as<LevelEventPacket>()->eventId == kSplashEvent) {
                out.push_back(sent->as<LevelEventPacket>());
            }
        }
        return out;
    }
    HitResult tileHit(const Vec3& at) const { return HitResult(TilePos(at), 1, at); }

    EffectsListener effects;
    ChunkNeighborhood world{{.radius = 1}};
    RecordingPacketSender sender;
    TestPlayer* player = nullptr;
};

} // namespace

TEST_F(ThrowableTest, EachKindFallsByItsGravityAndWaterSlowsItMore) {
    struct Case {
        const char* name;
        std::unique_ptr<Throwable> thrown;
        bool water;
        float drag;
        float gravity;
    };
    // Filled with push_back because a Case owns its projectile and cannot be copied out of an
    // initializer list.
    std::vector<Case> cases;
    const Vec3 at(2.5f, 70.5f, 8.5f);
    const Vec3 motion(0.5f, 0.0f, 0.0f);
    cases.push_back({"snowball", flying<Snowball>(at, motion), false, 0.99f, 0.03f});
    cases.push_back({"egg", flying<ThrownEgg>(at, motion), false, 0.99f, 0.03f});
    cases.push_back({"potion", flying<ThrownPotion>(at, motion), false, 0.99f, 0.05f});
    cases.push_back({"bottle", flying<ExperiencePotion>(at, motion), false, 0.99f, 0.05f});
    cases.push_back({"potion in water", flying<ThrownPotion>(at, motion), true, 0.8f, 0.05f});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled anew for each case, since all of them fly through the same blocks.
        world.fill({0, 70, 0}, {15, 72, 15}, c.water ? kWater : FullTile::AIR);
        effects.clear();
        c.thrown->tick();
        EXPECT_FLOAT_EQ(c.thrown->pos.x, 3.0f);
        EXPECT_FLOAT_EQ(c.thrown->motion.x, 0.5f * c.drag);
        // The order within a tick shows here. The projectile first moves by its old motion, 2.5 +
        // 0.5 = 3.0, then drag scales the motion, and gravity comes off last. In water y is
        // therefore -0.05 and not -0.05 * 0.8 = -0.04.
        EXPECT_FLOAT_EQ(c.thrown->motion.y, -c.gravity);
        EXPECT_EQ(effects.count(ParticleType::Bubble), c.water ? 4 : 0);
        EXPECT_EQ(c.thrown->flightTime, 1);
    }
}

TEST_F(ThrowableTest, ThrownFromTheEyesAlongTheRotationAndAPotionArcsUp) {
    player->yRot = 0.0f;
    player->xRot = 0.0f;
    ThrownPotion potion(*player, 5);
    EXPECT_EQ(potion.owner, player->uniqueId);
    EXPECT_EQ(potion.getPotionId(), 5);
    EXPECT_EQ(potion.rendererId, 31);
    EXPECT_NEAR(potion.pos.y, player->pos.y + player->getHeadHeight() - 0.1f, 1e-4f);
    EXPECT_NEAR(potion.pos.x, 8.5f - 0.16f, 1e-4f);
    EXPECT_EQ(potion.motion, Vec3()) << "no motion until launched";
    potion.shootFromRotation();
    EXPECT_NEAR(potion.motion.x, 0.0f, 0.02f);
    // The expected motion is (0, 0.342, 1) scaled to a length of 0.5: 0.5 / 1.057 = 0.473 for z
    // and 0.342 * 0.473 = 0.162 for y. A potion thrown level therefore still climbs, while the
    // snowball below stays flat.
    EXPECT_NEAR(potion.motion.y, 0.162f, 0.02f);
    EXPECT_NEAR(potion.motion.z, 0.473f, 0.02f);

    Snowball snowball(*player);
    snowball.shootFromRotation();
    EXPECT_NEAR(snowball.motion.z, 1.5f, 0.05f);
    EXPECT_NEAR(snowball.motion.y, 0.0f, 0.05f);

    // No direction: only the noise.
    snowball.shoot(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // A zero direction has no length to divide by. Had the motion become NaN, both comparisons
    // would be false and the test would fail.
    EXPECT_GT(snowball.motion.length(), 0.0f);
    EXPECT_LT(snowball.motion.length(), 0.05f);
}

TEST_F(ThrowableTest, ASnowballHurtsBlazesByThreeAndAnythingElseByNothing) {
    for (const auto& [type, damage] : std::vector<std::pair<EntityType, int32_t>>{{0xB2B, 3}, {0x1710, 0}}) {
        SCOPED_TRACE(type);
        effects.clear();
        TestMob& target = mobAt({8.5f, 64.0f, 12.0f}, type);
        // One tick carries the ball from z 10.5 to 12.0 at y 65, into the mob standing at z 12.
        std::unique_ptr<Snowball> ball = flying<Snowball>({8.5f, 65.0f, 10.5f}, {0.0f, 0.0f, 1.5f});
        ball->tick();
        EXPECT_EQ(target.hurtCause, EntityDamageSource::kCauseProjectile);
        // A hit of 0 still reaches the mob, as the cause checked above shows; the type of the
        // target changes just the amount.
        EXPECT_EQ(target.hurtDamage, damage);
        EXPECT_TRUE(ball->removed);
        EXPECT_EQ(effects.count(static_cast<ParticleType>(10)), 6);
        // The effects were cleared at the start of the case, so the first particle belongs to this
        // throw. It carries the item id as its data.
        EXPECT_EQ(effects.particles.front().data, Snowball::kSnowballItem);
        // The next target stands on the same spot, and this one would be in the way.
        target.remove();
    }
}

TEST_F(ThrowableTest, TheThrowerIsSafeForFourTicksAndOnlyTheHostRemovesOnATileHit) {
    for (const auto& [flown, hit] :
         std::vector<std::pair<int32_t, bool>>{{0, false}, {3, false}, {4, true}}) {
        SCOPED_TRACE(flown);
        TestMob& thrower = mobAt({8.5f, 64.0f, 12.0f});
        std::unique_ptr<Snowball> ball = flying<Snowball>({8.5f, 65.0f, 10.5f}, {0.0f, 0.0f, 1.5f});
        ball->owner = thrower.getOrCreateUniqueID();
        // The count as it stands before the tick: at 3 the ball still passes through its thrower,
        // and at 4 it hits. A new thrower in each case starts with a cause of -1, which means it
        // was never hurt.
        ball->flightTime = flown;
        ball->tick();
        EXPECT_EQ(ball->removed, hit);
        EXPECT_EQ(thrower.hurtCause, hit ? EntityDamageSource::kCauseProjectile : -1);
        thrower.remove();
    }

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    EffectsListener seen;
    client.level.addListener(seen);
    client.fill({0, 63, 0}, {15, 63, 15}, kStone);
    Snowball ball(*client.region);
    ball.moveTo(8.5f, 64.2f, 8.5f, 0.0f, 0.0f);
    // Falls from y 64.2 to 63.2 and so crosses the floor's top at 64 within one tick.
    ball.motion = Vec3(0.0f, -1.0f, 0.0f);
    ball.tick();
    EXPECT_EQ(seen.count(static_cast<ParticleType>(10)), 6) << "a client shows the puff";
    EXPECT_FALSE(ball.removed) << "but leaves the removal to the host";
}

TEST_F(ThrowableTest, AnEggHatchesOneChickInEightAndFourInThoseOnceIn32) {
    // Indexed by the number of chicks from an egg. Just 0, 1 and 4 can occur, so the loop stops
    // once those three have been seen.
    int32_t seen[5] = {};
    // Four chicks need both chances, 1 / 8 * 1 / 32 = 1 / 256, so up to 3999 seeds should give
    // about 15 such eggs.
    for (uint32_t seed = 1; seed < 4000 && (seen[0] == 0 || seen[1] == 0 || seen[4] == 0); ++seed) {
        EntityRandom::seedForTests(seed);
        ThrownEgg egg(*world.region);
        egg.moveTo(4.5f + static_cast<float>(seed % 8), 64.5f, 4.5f, 33.0f, 0.0f);
        // A copy, so looking ahead does not advance the shared generator. It is taken after the
        // egg is built and placed, so that its next draw is the one onHit will make.
        Random next = EntityRandom::shared();
        int32_t expected = 0;
        if ((next._genRandInt32() & 7) == 0) {
            // The second draw is made only when the first has its low three bits at 0. An extra or
            // missing draw in onHit would break the forecast.
            expected = (next._genRandInt32() & 31) == 0 ? 4 : 1;
        }
        // Chicks of earlier eggs stay in the level, so each egg is judged by the growth in their
        // number.
        const size_t before = found<Chicken>().size();
        egg.onHit(tileHit(egg.pos));
        const std::vector<Chicken*> chicks = found<Chicken>();
        ASSERT_EQ(chicks.size() - before, static_cast<size_t>(expected)) << seed;
        for (size_t i = before; i < chicks.size(); ++i) {
            EXPECT_TRUE(chicks[i]->isBaby());
        }
        EXPECT_TRUE(egg.removed);
        ++seen[expected];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[4], 0);
}

TEST_F(ThrowableTest, ASplashGivesThreeQuartersToTheMobStruckAndLessWithDistance) {
    const Potion& poison = *Potion::poison;
    // Holds three quarters of the potion's duration, in spite of its name: the full share of a
    // splash, which distance then cuts down.
    const int32_t quarter = static_cast<int32_t>(static_cast<float>(poison.getDuration()) * 0.75f);
    TestMob& struck = mobAt({8.5f, 64.0f, 8.5f});
    TestMob& near = mobAt({10.5f, 64.0f, 8.5f});
    TestMob& edge = mobAt({8.5f, 64.0f, 12.4f});
    TestMob& far = mobAt({8.5f, 64.0f, 4.5f});
    ThrownPotion potion(*player, static_cast<int16_t>(poison.id));
    potion.setPos(8.5f, 64.0f, 8.5f);
    // The hit names the struck mob, which gets the full share. The others are scaled by 1 -
    // distance / 4: half at 2 blocks, 0.025 at 3.9 and nothing at 4. The thrower stands at the
    // centre and is not spared.
    potion.onHit(HitResult(struck, struck.pos));
    ASSERT_NE(struck.getEffect(MobEffect::kPoison), nullptr);
    EXPECT_EQ(struck.getEffect(MobEffect::kPoison)->duration, quarter);
    ASSERT_NE(near.getEffect(MobEffect::kPoison), nullptr);
    EXPECT_EQ(near.getEffect(MobEffect::kPoison)->duration, static_cast<int32_t>(quarter * 0.5f + 0.5f));
    EXPECT_EQ(edge.getEffect(MobEffect::kPoison), nullptr) << "a share of 20 ticks or less is dropped";
    EXPECT_EQ(far.getEffect(MobEffect::kPoison), nullptr) << "4 blocks away";
    EXPECT_NE(player->getEffect(MobEffect::kPoison), nullptr) << "players are splashed too";
    EXPECT_TRUE(potion.removed);
    const std::vector<const LevelEventPacket*> sent = splashes();
    // One packet for the whole splash, however many mobs it touched.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->data, MobEffect::getById(MobEffect::kPoison)->getColor());
}

TEST_F(ThrowableTest, AnInstantSplashScalesByDistanceAndSaysSo) {
    PlainMob& struck = mobAt<PlainMob>({8.5f, 64.0f, 8.5f}, 0x110C);
    PlainMob& near = mobAt<PlainMob>({10.5f, 64.0f, 8.5f}, 0x110C);
    PlainMob& far = mobAt<PlainMob>({13.5f, 64.0f, 8.5f}, 0x110C);
    const float full = struck.getHealth();
    ThrownPotion potion(*player, static_cast<int16_t>(Potion::harm->id));
    potion.setPos(8.5f, 64.0f, 8.5f);
    potion.onHit(HitResult(struck, struck.pos));
    // Health changes when a mob ticks, not in onHit. The far mob is ticked as well, so its full
    // health shows that it was given nothing, not that an effect was still waiting.
    for (PlainMob* mob : {&struck, &near, &far}) {
        mob->tick(); // the queued buffs act
    }
    EXPECT_LT(struck.getHealth(), full);
    EXPECT_LT(near.getHealth(), full);
    EXPECT_GT(near.getHealth(), struck.getHealth()) << "half as hard two blocks away";
    EXPECT_EQ(far.getHealth(), full);
    const std::vector<const LevelEventPacket*> sent = splashes();
    ASSERT_EQ(sent.size(), 1u);
    // The added bit lies just above the 24 bits of an RGB colour, so one number carries both the
    // colour and the mark of an instant effect. The poison splash above is sent without it.
    EXPECT_EQ(sent[0]->data, MobEffect::getById(MobEffect::kInstantDamage)->getColor() | 0x1000000);
}

// Water and any id outside the potion table (from a save or a peer) break
// plainly and affect nobody.
TEST_F(ThrowableTest, APotionWithoutAnEffectSplashesPlainly) {
    for (const int16_t id : {int16_t{0}, int16_t{999}, int16_t{-7}}) {
        SCOPED_TRACE(id);
        sender.sent.clear();
        TestMob& struck = mobAt({8.5f, 64.0f, 8.5f});
        ThrownPotion potion(*world.region);
        // Written straight into the entity data, the way a received or loaded value would arrive,
        // so that nothing but onHit has to cope with an id that names no potion.
        potion.entityData.set<int16_t>(ThrownPotion::kDataPotion, id);
        potion.setPos(8.5f, 64.0f, 8.5f);
        potion.onHit(HitResult(struck, struck.pos));
        EXPECT_FALSE(struck.hasEffect(MobEffect::kPoison));
        EXPECT_TRUE(potion.removed);
        const std::vector<const LevelEventPacket*> sent = splashes();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->data, ThrownPotion::kPlainColor);
        struck.remove();
    }
}

TEST_F(ThrowableTest, ABottleOfEnchantingReleasesThreeToTenPoints) {
    for (uint32_t seed : {3u, 8u, 13u, 21u, 34u}) {
        SCOPED_TRACE(seed);
        for (ExperienceOrb* orb : found<ExperienceOrb>()) {
            // Orbs of the seed before are marked removed, which hides them from the sum below.
            orb->remove();
        }
        EntityRandom::seedForTests(seed);
        ExperiencePotion bottle(*world.region);
        bottle.setPos(4.5f, 64.5f, 4.5f);
        bottle.onHit(tileHit(bottle.pos));
        int32_t total = 0;
        for (ExperienceOrb* orb : found<ExperienceOrb>()) {
            // The points may be spread over several orbs, so it is their sum that must lie between
            // 3 and 10.
            total += orb->getValue();
        }
        EXPECT_GE(total, 3);
        EXPECT_LE(total, 10);
        EXPECT_TRUE(bottle.removed);
    }
    EXPECT_EQ(splashes().back()->data, ThrownPotion::kPlainColor);

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    ExperiencePotion copy(*client.region);
    copy.setPos(4.5f, 64.5f, 4.5f);
    copy.onHit(tileHit(copy.pos));
    // Unlike the snowball on a client, which stays until the host removes it.
    EXPECT_TRUE(copy.removed) << "a client removes its copy at once";
}

TEST_F(ThrowableTest, SavedInGroundItLiesStillUntilItsTileChanges) {
    // This block is what the snowball further down rests on; the potion is used just for saving
    // and loading.
    world.fill({3, 64, 3}, {3, 64, 3}, kStone);
    ThrownPotion potion(*world.region);
    potion.stuckTile = TilePos(3, 64, -300);
    // Above 127, so reading the saved byte as signed would give 200 - 256 = -56. The shake value
    // tests the same.
    potion.stuckTileId = 200;
    potion.shake = 200;
    potion.inGround = true;
    potion.owner = 123;
    potion.entityData.set<int16_t>(ThrownPotion::kDataPotion, 12);
    CompoundTag tag;
    potion.addAdditionalSaveData(tag);

    ThrownPotion loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.stuckTile, TilePos(3, 64, -300));
    EXPECT_EQ(loaded.stuckTileId, 200) << "read unsigned";
    EXPECT_EQ(loaded.shake, 200);
    EXPECT_TRUE(loaded.inGround);
    EXPECT_EQ(loaded.owner, 123);
    EXPECT_EQ(loaded.getPotionId(), 12);

    ThrownPotion empty(*world.region);
    empty.readAdditionalSaveData(CompoundTag());
    // Differs from the -1 that a hook without an angler reports, so the two must not be checked
    // alike.
    EXPECT_EQ(empty.owner, 0) << "a missing owner reads as 0";
    EXPECT_FALSE(empty.inGround);

    Snowball lying(*world.region);
    lying.moveTo(3.5f, 65.0f, 3.5f, 0.0f, 0.0f);
    lying.inGround = true;
    lying.stuckTile = TilePos(3, 64, 3);
    lying.stuckTileId = kStone.id;
    // Motion is set although the ball is stuck, so an unchanged x shows that a stuck projectile
    // does not move. It stays put while the tile at `stuckTile` still has the id in `stuckTileId`.
    lying.motion = Vec3(0.2f, 0.0f, 0.0f);
    lying.tick();
    EXPECT_EQ(lying.life, 1);
    EXPECT_FLOAT_EQ(lying.pos.x, 3.5f);
    // With the block gone the ids differ, so the next tick frees the ball, resets `life` and lets
    // it fly and fall at once.
    world.fill({3, 64, 3}, {3, 64, 3}, FullTile::AIR);
    lying.tick();
    EXPECT_FALSE(lying.inGround);
    EXPECT_EQ(lying.life, 0);
    // The slowing factor is random up to 0.2, so this is an upper limit: 0.2 * 0.2 * 0.99 =
    // 0.0396, with the drag of that same tick included.
    EXPECT_LE(lying.motion.x, 0.2f * 0.2f * 0.99f) << "slowed to at most a fifth";
    EXPECT_LT(lying.motion.y, 0.0f);
}
