/*
 * Checks the shared fireball flight and the impacts of its large and small forms, in a host level
 * with a stone floor. Flight is tested with a subclass that only records its hits, so it survives
 * an impact and can be ticked on. Impacts are tested on the real classes, often by calling `onHit`
 * directly with a made-up hit. `fired` builds a fireball owned by the fixture's shooter and `add`
 * hands it to the level. The shooter must stay alive while a fireball flies, since a tick without
 * a live owner removes it.
 */
#include "world/entity/projectile/Fireball.h"

#include "Core/Math/HitResult.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "support/ChunkNeighborhood.h"
#include "support/IndexedDimension.h"
#include "support/RecordingListener.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/projectile/LargeFireball.h"
#include "world/entity/projectile/SmallFireball.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The base with an impact that only writes down what it met.
class RecordingFireball : public Fireball {
public:
    using Fireball::Fireball;
    // 0x55 is 85, the same id a LargeFireball is saved under.
    EntityType getEntityTypeId() const override { return 0x55; }
    // Does not remove the fireball, so one object can collect the hits of several ticks, in order.
    void onHit(const HitResult& hit) override { hits.push_back(hit); }
    std::vector<HitResult> hits;
};

// A mob that writes down the first hit it takes (and takes it).
class Target : public PlainMob {
public:
    using PlainMob::PlainMob;
    // Only the first hit is kept, with a cause of -1 meaning none yet. A large fireball hurts
    // directly and then explodes, and the explosion must not overwrite the direct hit.
    bool hurt(const EntityDamageSource& source, int32_t damage) override {
        if (cause == -1) {
            cause = source.cause;
            damageTaken = damage;
            attacker = source.getEntity();
            projectile = source.getDamagingEntity();
        }
        return true;
    }
    // Restoring the -1 is what lets the next hit be recorded.
    void forget() {
        cause = -1;
        damageTaken = 0;
        attacker = nullptr;
        projectile = nullptr;
    }
    int32_t cause = -1;
    int32_t damageTaken = 0;
    // Borrowed pointers, kept for comparing identity.
    Entity* attacker = nullptr;
    Entity* projectile = nullptr;
};

// A host level over chunks -2..2 with a stone floor at y 40, a listener, a
// recording sender, a player far off and a shooter mob added at
// (0.5, 50, 0.5).
class FireballTest : public testing::Test {
protected:
    void SetUp() override {
        EntityRandom::seedForTests(11);
        world.level.packetSender = &sender;
        world.level.addListener(listener);
        // From -32 to 47 is exactly the chunks -2 to 2, so the first missing chunk begins at 48.
        world.fill({-32, 40, -32}, {47, 40, 47}, FullTile(Tile::stone->id, 0));
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->setPos(Vec3(30.5f, 41.0f, 30.5f));
        player = &world.level.addPlayer(std::move(made));
        shooter = add(PlainMob::make(*world.region, Vec3(0.5f, 50.0f, 0.5f)));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // Gives the entity to the level and returns a borrowed pointer, or null when the level refuses
    // it. The raw pointer is read first because the move empties `entity`.
    template <typename T>
    T* add(std::unique_ptr<T> entity) {
        T* raw = entity.get();
        return world.level.addEntity(std::move(entity)) ? raw : nullptr;
    }
    // A fireball of `shooter` at `at` flying along +x with power 0.1.
    template <typename T>
    std::unique_ptr<T> fired(const Vec3& at) {
        // The constructor scatters its direction and starts at the shooter. Power and position are
        // therefore set afterwards, so that the tests can work with exact numbers.
        auto fireball = std::make_unique<T>(*shooter, 1.0f, 0.0f, 0.0f);
        fireball->setPower(Vec3(0.1f, 0.0f, 0.0f));
        fireball->setPos(at);
        return fireball;
    }

    ChunkNeighborhood world{{.radius = 2}};
    IndexedDimension indexed{world};
    RecordingPacketSender sender;
    RecordingListener listener;
    Player* player = nullptr;
    PlainMob* shooter = nullptr;
};

} // namespace

TEST_F(FireballTest, AShotScattersTheGivenDirectionBeforeScalingItToPowerPointOne) {
    struct Case {
        const char* name;
        Vec3 direction;
        float maxDeviation;
    };
    // With a direction 100 long the scatter hardly turns it. With a zero direction the scatter
    // alone picks the heading, so 2, the most by which two unit vectors can differ, is only a
    // loose bound.
    for (const Case& c :
         {Case{"a far target", Vec3(100.0f, 0.0f, 0.0f), 0.02f}, Case{"a zero direction", Vec3(), 2.0f}}) {
        SCOPED_TRACE(c.name);
        RecordingFireball fireball(*shooter, c.direction.x, c.direction.y, c.direction.z);
        EXPECT_NEAR(fireball.getPower().length(), 0.1f, 1e-6f);
        // The power is 0.1 long, so ten times the power is a unit vector that can be compared with
        // the normalized direction.
        EXPECT_LT((fireball.getPower() * 10.0f - c.direction.normalized()).length(), c.maxDeviation);
        EXPECT_EQ(fireball.owner, shooter->uniqueId);
        EXPECT_EQ(fireball.pos, shooter->pos);
        EXPECT_EQ(fireball.motion, Vec3());
    }
    // A near target scatters far more than a far one along the same line.
    float nearSpread = 0.0f;
    float farSpread = 0.0f;
    for (int i = 0; i < 50; ++i) {
        // The direction has no z part, so whatever z the power has is scatter. It is added before
        // the scaling, so against a length of 0.5 it weighs about a hundred times more than
        // against 50. The factor of 10 checked below leaves ample room.
        nearSpread += std::abs(RecordingFireball(*shooter, 0.5f, 0.0f, 0.0f).getPower().z);
        farSpread += std::abs(RecordingFireball(*shooter, 50.0f, 0.0f, 0.0f).getPower().z);
    }
    EXPECT_GT(nearSpread, farSpread * 10.0f);
}

TEST_F(FireballTest, ItAcceleratesAlongItsPowerAgainstTheDragAndTrailsSmoke) {
    RecordingFireball* fireball = add(fired<RecordingFireball>(Vec3(0.5f, 45.0f, 10.5f)));
    ASSERT_NE(fireball, nullptr);
    fireball->tick();
    // (0 + 0.1) * 0.95 = 0.095. The power is added first and the drag then slows the sum.
    EXPECT_FLOAT_EQ(fireball->motion.x, 0.095f);
    EXPECT_FLOAT_EQ(fireball->pos.x, 0.5f) << "it moved by the motion it had";
    EXPECT_EQ(listener.lastParticle.type, ParticleType::Smoke);
    // The smoke appears half a block above the fireball's position.
    EXPECT_EQ(listener.lastParticle.position, Vec3(0.5f, 45.5f, 10.5f));
    EXPECT_TRUE(fireball->isOnFire()) << "burning all its life";
    // The speed settles where v = (v + 0.1) * 0.95, which is 1.9, and 200 ticks leave almost no
    // remainder. Putting the fireball back each time keeps it from flying out of the loaded
    // chunks.
    for (int i = 0; i < 200; ++i) {
        fireball->motion.y = 0.0f;
        fireball->setPos(Vec3(0.5f, 45.0f, 10.5f));
        fireball->tick();
    }
    EXPECT_NEAR(fireball->motion.x, 1.9f, 0.01f) << "0.1 * 0.95 / 0.05 per tick";
    EXPECT_TRUE(fireball->hits.empty());
    EXPECT_NEAR(fireball->yRot, 90.0f, 1.0f) << "turned toward +x";
}

TEST_F(FireballTest, WithoutALiveOwnerOrOutsideTheLoadedChunksItIsRemoved) {
    // The constructor taking only a region sets no owner. The id stays 0, and the first tick
    // removes the fireball.
    RecordingFireball* loose = add(std::make_unique<RecordingFireball>(*world.region));
    ASSERT_NE(loose, nullptr);
    loose->setPos(Vec3(5.5f, 45.0f, 5.5f));
    EXPECT_EQ(loose->owner, 0);
    loose->tick();
    EXPECT_TRUE(loose->removed) << "the factory's form names no live owner";

    RecordingFireball* edge = add(fired<RecordingFireball>(Vec3(30.5f, 45.0f, 5.5f)));
    ASSERT_NE(edge, nullptr);
    edge->tick();
    EXPECT_FALSE(edge->removed);
    // The fireball itself is still over the last loaded chunk here, so the check looks further
    // than its own position.
    edge->setPos(Vec3(47.5f, 45.0f, 5.5f)); // the chunks from x 48 on are missing
    edge->tick();
    EXPECT_TRUE(edge->removed);

    RecordingFireball* orphan = add(fired<RecordingFireball>(Vec3(5.5f, 45.0f, 5.5f)));
    ASSERT_NE(orphan, nullptr);
    // Comes last because the fireballs above need a live shooter. From here on only the missing
    // owner can remove the orphan.
    shooter->remove();
    orphan->tick();
    EXPECT_TRUE(orphan->removed);
}

TEST_F(FireballTest, AMobsHitSendsItAlongTheMobsViewAndMakesItTheOwner) {
    RecordingFireball* fireball = add(fired<RecordingFireball>(Vec3(5.5f, 45.0f, 5.5f)));
    ASSERT_NE(fireball, nullptr);
    fireball->motion = Vec3(0.3f, 0.0f, 0.0f);
    const Vec3 power = fireball->getPower();

    // Neither a source without an entity nor one whose entity is not a mob may turn the fireball.
    // Both return false and leave power and owner alone, yet `hurtMarked` is set.
    EXPECT_FALSE(fireball->hurt(EntityDamageSource(EntityDamageSource::kCauseLava), 4));
    TestEntity arrow(*world.region, kEntityTypeArrow);
    EXPECT_FALSE(fireball->hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, arrow), 4))
        << "not a mob";
    EXPECT_EQ(fireball->getPower(), power);
    EXPECT_EQ(fireball->owner, shooter->uniqueId);
    EXPECT_TRUE(fireball->hurtMarked);

    player->setRot(90.0f, 0.0f); // looking along -x
    // With old and current rotation equal, the view points along -x however the two are blended.
    player->yRotO = player->yRot;
    player->xRotO = player->xRot;
    fireball->flightTime = 30;
    // The damage is 0, so turning the fireball does not depend on how hard it is hit. The motion
    // becomes the view direction with length 1, and the power a tenth of it.
    EXPECT_TRUE(fireball->hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *player), 0));
    EXPECT_NEAR(fireball->motion.x, -1.0f, 1e-4f);
    EXPECT_NEAR(fireball->motion.length(), 1.0f, 1e-4f);
    EXPECT_NEAR(fireball->getPower().x, -0.1f, 1e-5f);
    EXPECT_EQ(fireball->owner, player->uniqueId);
    EXPECT_EQ(fireball->getSourceUniqueId(), player->uniqueId);
    EXPECT_EQ(fireball->flightTime, 30) << "not reset";
}

TEST_F(FireballTest, TheShooterIsSparedForTheFirst24TicksOfFlight) {
    RecordingFireball* fireball = add(fired<RecordingFireball>(shooter->pos));
    ASSERT_NE(fireball, nullptr);
    // With no power the path is set by the motion alone, which the lambda below rewrites before
    // each tick.
    fireball->setPower(Vec3());
    // Flies one block along +x, ending at the shooter's x and 0.9 above its feet, so each call
    // crosses its box.
    const auto throughTheShooter = [&] {
        fireball->motion = Vec3(1.0f, 0.0f, 0.0f);
        fireball->setPos(Vec3(-0.5f, 50.9f, 0.5f));
        fireball->tick();
    };
    for (int i = 0; i < 24; ++i) {
        throughTheShooter();
    }
    EXPECT_TRUE(fireball->hits.empty());
    // All 24 passes went through the shooter without a hit, and the 25th is the first that counts.
    EXPECT_EQ(fireball->flightTime, 24);
    throughTheShooter();
    ASSERT_EQ(fireball->hits.size(), 1u);
    EXPECT_EQ(fireball->hits[0].entity, shooter);
    // The hit carries the entity's own position, not the point where the path enters its box.
    EXPECT_EQ(fireball->hits[0].pos, shooter->pos);
}

TEST_F(FireballTest, TheNearestEntityWinsOverATileAndATileHitDoesNotStopItByItself) {
    Target* nearer = add(std::make_unique<Target>(*world.region));
    Target* farther = add(std::make_unique<Target>(*world.region));
    nearer->setPos(Vec3(11.5f, 44.0f, 20.5f));
    farther->setPos(Vec3(12.5f, 44.0f, 20.5f));
    RecordingFireball* fireball = add(fired<RecordingFireball>(Vec3(10.0f, 45.0f, 20.5f)));
    ASSERT_NE(fireball, nullptr);
    // The path from x 10 to 13 crosses both targets, at 11.5 and 12.5, yet a tick reports one hit
    // only.
    fireball->motion = Vec3(3.0f, 0.0f, 0.0f);
    fireball->tick();
    ASSERT_EQ(fireball->hits.size(), 1u);
    EXPECT_EQ(fireball->hits[0].entity, nearer);

    // A tile in the way is hit, and the fireball flies on through it.
    world.fill({22, 45, 20}, {22, 45, 20}, FullTile(Tile::stone->id, 0));
    fireball->hits.clear();
    fireball->setPos(Vec3(20.5f, 45.5f, 20.5f));
    fireball->motion = Vec3(3.0f, 0.0f, 0.0f);
    fireball->tick();
    ASSERT_EQ(fireball->hits.size(), 1u);
    EXPECT_TRUE(fireball->hits[0].isTile());
    EXPECT_EQ(fireball->hits[0].tile, TilePos(22, 45, 20));
    // 20.5 + 3: the whole motion is carried out although the tile at x 22 was hit on the way.
    // Stopping is left to `onHit`.
    EXPECT_FLOAT_EQ(fireball->pos.x, 23.5f);
}

TEST_F(FireballTest, ALargeFireballHurtsWhatItHitsAndExplodesWithFire) {
    Target* victim = add(std::make_unique<Target>(*world.region));
    victim->setPos(Vec3(10.5f, 41.0f, 10.5f));
    LargeFireball* fireball = add(fired<LargeFireball>(Vec3(9.5f, 42.0f, 10.5f)));
    ASSERT_NE(fireball, nullptr);
    fireball->explosionPower = 3;
    fireball->motion = Vec3(1.0f, 0.0f, 0.0f);
    fireball->tick();
    EXPECT_TRUE(fireball->removed);
    // These are the values of the direct hit, because Target ignores what follows. The direct
    // damage must therefore come before the explosion.
    EXPECT_EQ(victim->cause, EntityDamageSource::kCauseProjectile);
    EXPECT_EQ(victim->damageTaken, 6);
    EXPECT_EQ(victim->attacker, shooter) << "credited to the shooter";
    EXPECT_EQ(victim->projectile, fireball);

    const std::vector<const RecordingPacketSender::Sent*> explosions = sender.of<ExplodePacket>();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->as<ExplodePacket>()->power, 3.0f);
    // The centre is where the fireball stood at the start of the tick, not 10.5 where the motion
    // would take it: the impact is handled before the move.
    EXPECT_EQ(explosions[0]->as<ExplodePacket>()->pos, Vec3(9.5f, 42.0f, 10.5f));
    int fires = 0;
    for (int x = 3; x <= 16; ++x) {
        for (int y = 38; y <= 46; ++y) {
            for (int z = 4; z <= 17; ++z) {
                fires += world.region->getTile(x, y, z) == Tile::fire->id ? 1 : 0;
            }
        }
    }
    // Where fire lands is not fixed, so the box around the explosion only has to contain some.
    EXPECT_GT(fires, 0);

    // Without a live owner the fireball itself is credited.
    victim->forget();
    LargeFireball* second = add(fired<LargeFireball>(Vec3(9.5f, 42.0f, 10.5f)));
    ASSERT_NE(second, nullptr);
    // An id that belongs to no entity here. The fireball then becomes the attacker itself and no
    // separate projectile is reported.
    second->owner = 12345;
    second->onHit(HitResult(*victim, victim->pos));
    EXPECT_EQ(victim->cause, EntityDamageSource::kCauseProjectile);
    EXPECT_EQ(victim->attacker, second);
    EXPECT_EQ(victim->projectile, nullptr);

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    LargeFireball copy(*client.region);
    // On a client level the impact must return before the removal, so the copy stays.
    copy.onHit(HitResult(TilePos(1, 1, 1), 1, Vec3(1.5f, 2.0f, 1.5f)));
    EXPECT_FALSE(copy.removed) << "a client's impact does nothing";
}

TEST_F(FireballTest, ASmallFireballSetsFireAcrossTheHitFaceOrToTheEntity) {
    auto small = fired<SmallFireball>(Vec3(5.5f, 45.0f, 5.5f));
    EXPECT_FALSE(small->isPickable());
    // The same kind of hit turns the base fireball round. The small one refuses it.
    EXPECT_FALSE(small->hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *player), 1));
    EXPECT_EQ(small->bbWidth, 0.3125f);
    EXPECT_EQ(small->rendererId, 38);

    struct Case {
        const char* name;
        TilePos tile;
        int32_t face;
        TilePos fire;
        bool placed;
    };
    // One block standing on the floor gives the side cases a face with air beside it, and the last
    // case a top face that is covered.
    world.fill({3, 41, 3}, {3, 41, 3}, FullTile(Tile::stone->id, 0));
    // The fire goes to the neighbour across the hit face: 1 is up, 2 north, 4 west and 5 east.
    // Tile (3, 41, 3) with face 4 gives (2, 41, 3). A neighbour that is already stone is left
    // alone.
    for (const Case& c : {Case{"top", {5, 40, 5}, 1, {5, 41, 5}, true},
                          Case{"east side, into stone", {6, 40, 5}, 5, {7, 40, 5}, false},
                          Case{"west side, into air", {3, 41, 3}, 4, {2, 41, 3}, true},
                          Case{"north side, into air", {3, 41, 3}, 2, {3, 41, 2}, true},
                          Case{"top, into stone", {3, 40, 3}, 1, {3, 41, 3}, false}}) {
        SCOPED_TRACE(c.name);
        auto fireball = fired<SmallFireball>(Vec3(5.5f, 45.0f, 5.5f));
        fireball->onHit(HitResult(c.tile, c.face, Vec3()));
        // The fireball is used up even where no fire could be placed.
        EXPECT_TRUE(fireball->removed);
        EXPECT_EQ(world.region->getTile(c.fire) == Tile::fire->id, c.placed);
    }

    Target* victim = add(std::make_unique<Target>(*world.region));
    victim->setPos(Vec3(12.5f, 41.0f, 12.5f));
    auto fireball = fired<SmallFireball>(Vec3(5.5f, 45.0f, 5.5f));
    fireball->onHit(HitResult(*victim, victim->pos));
    EXPECT_EQ(victim->damageTaken, 5);
    EXPECT_EQ(victim->cause, EntityDamageSource::kCauseProjectile);
    // 5 seconds at 20 ticks each are 100.
    EXPECT_GE(victim->fireTicks, 100) << "5 seconds";

    victim->forget();
    victim->fireTicks = 0;
    // Both records were reset first, so the zeros below show that a fire-immune target gets
    // neither damage nor fire, while the fireball still goes.
    victim->fireImmune = true;
    auto again = fired<SmallFireball>(Vec3(5.5f, 45.0f, 5.5f));
    again->onHit(HitResult(*victim, victim->pos));
    EXPECT_EQ(victim->damageTaken, 0) << "fire-immune: nothing";
    EXPECT_EQ(victim->fireTicks, 0);
    EXPECT_TRUE(again->removed);
}

TEST_F(FireballTest, SavedFireballsKeepTheirMotionOwnerAndPowerOfExplosion) {
    auto fireball = fired<LargeFireball>(Vec3(5.5f, 45.0f, 5.5f));
    fireball->motion = Vec3(0.5f, -0.25f, 0.125f);
    fireball->explosionPower = 4;
    CompoundTag tag;
    ASSERT_TRUE(fireball->save(tag));
    EXPECT_EQ(tag.getInt("id"), 85);
    // -1 is the tile coordinate of a fireball that has not been in the ground.
    EXPECT_EQ(tag.getShort("xTile"), -1);
    EXPECT_EQ(tag.getByte("inGround"), 0);
    EXPECT_EQ(tag.getInt64("OwnerID"), shooter->uniqueId);
    EXPECT_EQ(tag.getInt("ExplosionPower"), 4);
    EXPECT_EQ(tag.getList("direction").size(), 3);

    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
    ASSERT_NE(loaded, nullptr);
    // The cast relies on the saved id 85 making the factory build a LargeFireball.
    auto& back = static_cast<LargeFireball&>(*loaded);
    EXPECT_EQ(back.motion, Vec3(0.5f, -0.25f, 0.125f));
    EXPECT_EQ(back.owner, shooter->uniqueId);
    EXPECT_EQ(back.explosionPower, 4);
    EXPECT_EQ(back.getPower(), Vec3()) << "the power is not saved";
    EXPECT_FALSE(back.removed);

    // Checked entry by entry: NaN and infinity become 0, and the valid 0.5 beside them is kept.
    tag.put("direction", ListTagFloatAdder(std::nanf(""))(INFINITY)(0.5f).done());
    LargeFireball odd(*world.region);
    ASSERT_TRUE(odd.load(tag));
    EXPECT_EQ(odd.motion, Vec3(0.0f, 0.0f, 0.5f)) << "entries that are not numbers read as 0";

    tag.remove("direction");
    tag.remove("ExplosionPower");
    LargeFireball bare(*world.region);
    // load() still returns true here, so a caller learns from `removed` and not from the result
    // that the fireball is unusable. A missing explosion power falls back to 1.
    ASSERT_TRUE(bare.load(tag));
    EXPECT_TRUE(bare.removed) << "no direction: gone at once";
    EXPECT_EQ(bare.explosionPower, 1);

    auto small = fired<SmallFireball>(Vec3(5.5f, 45.0f, 5.5f));
    CompoundTag smallTag;
    ASSERT_TRUE(small->save(smallTag));
    EXPECT_EQ(smallTag.getInt("id"), 94);
    EXPECT_FALSE(smallTag.contains("ExplosionPower"));
}

TEST_F(FireballTest, ALoadedFireballInGroundLiesStillUntilItsTileChanges) {
    auto fireball = fired<RecordingFireball>(Vec3(5.5f, 41.2f, 5.5f));
    fireball->motion = Vec3(1.0f, 0.0f, 0.0f);
    CompoundTag tag;
    ASSERT_TRUE(fireball->save(tag));
    // Turns the save of a flying fireball into one lying in the floor tile (5, 40, 5). The stored
    // tile must be the stone really found there, or the first tick would release it.
    tag.putShort("xTile", 5);
    tag.putShort("yTile", 40);
    tag.putShort("zTile", 5);
    tag.putByte("inTile", static_cast<int8_t>(Tile::stone->id));
    tag.putByte("inGround", 1);
    auto lying = std::make_unique<RecordingFireball>(*world.region);
    ASSERT_TRUE(lying->load(tag));
    RecordingFireball* ground = add(std::move(lying));
    ASSERT_NE(ground, nullptr);
    for (int i = 0; i < 10; ++i) {
        ground->tick();
    }
    EXPECT_TRUE(ground->inGround);
    // `life` counts the ticks spent lying. The motion of 1 from the save is kept all the while but
    // moves nothing.
    EXPECT_EQ(ground->life, 10);
    EXPECT_FLOAT_EQ(ground->pos.x, 5.5f);

    // With the tile gone, one tick releases the fireball, cuts the motion of 1 to at most 0.2 and
    // already moves by it. x therefore ends between 5.5 and 5.7, with 1e-5 for rounding.
    world.fill({5, 40, 5}, {5, 40, 5}, FullTile(0, 0));
    ground->tick();
    EXPECT_FALSE(ground->inGround);
    EXPECT_EQ(ground->life, 0);
    EXPECT_LT(ground->pos.x - 5.5f, 0.2f + 1e-5f) << "slowed to at most a fifth";
    EXPECT_GT(ground->pos.x, 5.5f);

    ground->inGround = true;
    // The remembered position is air now, so a stored tile of 0 matches it and the fireball keeps
    // lying. `life` goes from 598 to 599 and is still allowed, and at 600 the fireball is removed.
    ground->inTile = 0;
    ground->life = 598;
    ground->tick();
    EXPECT_FALSE(ground->removed);
    ground->tick();
    EXPECT_TRUE(ground->removed) << "after 600 ticks";
}
