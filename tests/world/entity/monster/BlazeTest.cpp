/*
 * Drives a blaze's attack, hovering, damage and loot directly and reads the results from its
 * fields, the packets it sends and the entities it leaves in the chunks. The attack tests call
 * checkHurtTarget themselves, passing the distance and managing the attack timer by hand, so no
 * full level tick is involved. Shots are seen twice: as level events caught by the recording
 * sender and as fireballs stored in the chunks. The blaze is shared within a test and keeps its
 * attack state between calls, so cases that need a fresh start reset it.
 */
#include "world/entity/monster/Blaze.h"

#include "support/ChunkNeighborhood.h"
#include "support/IndexedDimension.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/projectile/SmallFireball.h"
#include "world/item/Item.h"
#include "world/level/Spawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A mob that writes down the hits it takes.
class Target : public PlainMob {
public:
    using PlainMob::PlainMob;
    // Records the hit without passing it to the base class, so the target loses no health and can
    // serve any number of attacks. Damage adds up until a test sets it back to 0.
    bool hurt(const EntityDamageSource& source, int32_t damage) override {
        damageTaken += damage;
        lastCause = source.cause;
        return true;
    }
    int32_t damageTaken = 0;
    int32_t lastCause = -1;
};

// A host level over chunks -2..2 (air), a blaze hovering at (8.5, 60, 8.5)
// and a target mob added to the level.
class BlazeTest : public testing::Test {
protected:
    void SetUp() override {
        // The loot test reads Item::blazeRod, so the items must exist before any test body runs.
        ItemTestEnvironment::registerItems();
        EntityRandom::seedForTests(3);
        // Shots are counted from the packets this sender records.
        world.level.packetSender = &sender;
        world.level.getSpawner().allowMonsters = true;
        auto made = std::make_unique<Blaze>(*world.region);
        made->setPos(Vec3(8.5f, 60.0f, 8.5f));
        blaze = add(std::move(made));
        ASSERT_NE(blaze, nullptr);
        // Ten blocks along +x from the blaze, matching the distance of 10 that the burst tests
        // pass.
        target = add(mobAt<Target>(Vec3(18.5f, 60.0f, 8.5f)));
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // Moves the entity into the level and returns a borrowed pointer, or null if the level refuses
    // it, which SetUp turns into a failure.
    template <typename T>
    T* add(std::unique_ptr<T> entity) {
        T* raw = entity.get();
        return world.level.addEntity(std::move(entity)) ? raw : nullptr;
    }
    // Creates and places a mob without adding it to the level; the caller owns it until add()
    // takes it.
    template <typename T>
    std::unique_ptr<T> mobAt(const Vec3& feet) {
        auto mob = std::make_unique<T>(*world.region);
        mob->setPos(feet);
        return mob;
    }
    // Walks the chunks for live entities of one type. The static_cast relies on the caller passing
    // the type id that belongs to T. Removed entities are skipped even while a chunk still holds
    // them.
    template <typename T>
    std::vector<T*> all(EntityType type) {
        std::vector<T*> out;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() == type && !entity->removed) {
                    out.push_back(static_cast<T*>(entity.get()));
                }
            }
        }
        return out;
    }
    // Counts over the whole test, so a single shot is found by comparing the count before and
    // after a call.
    size_t shotEvents() const {
        size_t count = 0;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            count += sent->as<LevelEventPacket>()->eventId == Blaze::kEventShoot ? 1 : 0;
        }
        return count;
    }

    ChunkNeighborhood world{{.radius = 2}};
    IndexedDimension indexed{world};
    RecordingPacketSender sender;
    Blaze* blaze = nullptr;
    Target* target = nullptr;
};

} // namespace

TEST_F(BlazeTest, ABurstIsACharge60ThenThreeShots6ApartThenAPauseOf100) {
    ASSERT_NE(blaze, nullptr);
    std::vector<int> shots;
    std::vector<int> charged;
    for (int t = 0; t < 260; ++t) {
        // checkHurtTarget acts on the timer but leaves the countdown to its caller; without this
        // line the burst would never get past its charge.
        if (blaze->attackTime > 0) {
            --blaze->attackTime; // as the mob's tick does
        }
        const size_t before = shotEvents();
        blaze->checkHurtTarget(*target, 10.0f);
        if (shotEvents() > before) {
            shots.push_back(t);
        }
        if (blaze->isOnFire()) {
            charged.push_back(t);
        }
    }
    // The charge starts at 0 and lasts 60, giving shots at 60, 66 and 72. Six ticks later, at 78,
    // the pause of 100 begins; the next charge starts at 178 and its first shot comes at 178 + 60
    // = 238.
    EXPECT_EQ(shots, (std::vector<int>{60, 66, 72, 238, 244, 250}));
    EXPECT_EQ(charged.front(), 0);
    EXPECT_EQ(charged[77], 77) << "charged from the start of a burst";
    // Ticks 0..77 fill the first 78 entries, so the next entry is the start of the second charge.
    EXPECT_EQ(charged[78], 178) << "cleared when the pause begins";

    const std::vector<SmallFireball*> fireballs = all<SmallFireball>(SmallFireball::kType);
    ASSERT_EQ(fireballs.size(), 6u);
    EXPECT_EQ(fireballs[0]->owner, blaze->uniqueId);
    // A fireball starts half a block above the middle of the blaze's body.
    EXPECT_FLOAT_EQ(fireballs[0]->pos.y, 60.0f + blaze->bbHeight * 0.5f + 0.5f);
    EXPECT_GT(fireballs[0]->getPower().x, 0.05f) << "toward the target";
    EXPECT_TRUE(blaze->holdGround);
    EXPECT_NEAR(blaze->yRot, -90.0f, 1e-3f) << "turned toward +x";
}

TEST_F(BlazeTest, ItStrikesBelow2AndShootsBelow30) {
    // One attack from rest. The pairs around 2 and 30 show that both limits are exclusive: at 2.0
    // it already charges, and at 30.0 it does neither.
    struct Case {
        const char* name;
        float distance;
        float targetY;
        bool melee;
        bool charges;
    };
    for (const Case& c :
         {Case{"close", 1.5f, 60.0f, true, false}, Case{"at 2", 2.0f, 60.0f, false, true},
          Case{"close but above", 1.5f, 62.5f, false, true}, Case{"at 29.9", 29.9f, 60.0f, false, true},
          Case{"at 30", 30.0f, 60.0f, false, false}}) {
        SCOPED_TRACE(c.name);
        // With the timer at 0 the blaze may act in this very call; the other resets remove what
        // the previous case left behind.
        blaze->attackTime = 0;
        blaze->attackStep = 0;
        blaze->holdGround = false;
        // An arbitrary yaw, off the +x direction of the target, so that any turn would show.
        blaze->yRot = 33.0f;
        target->damageTaken = 0;
        // The distance is also passed separately. In the raised case it stays 1.5, so the height
        // difference is what rules out the strike.
        target->setPos(Vec3(8.5f + c.distance, c.targetY, 8.5f));
        blaze->checkHurtTarget(*target, c.distance);
        EXPECT_EQ(target->damageTaken > 0, c.melee);
        if (c.melee) {
            EXPECT_EQ(target->damageTaken, 6);
            EXPECT_EQ(blaze->attackTime, 20);
            EXPECT_EQ(blaze->yRot, 33.0f) << "the strike neither turns nor holds";
            EXPECT_FALSE(blaze->holdGround);
        }
        EXPECT_EQ(blaze->attackStep == 1, c.charges);
        EXPECT_EQ(blaze->holdGround, c.charges);
    }
}

TEST_F(BlazeTest, TheBurstCarriesOverToANewTarget) {
    blaze->checkHurtTarget(*target, 10.0f);
    EXPECT_EQ(blaze->attackStep, 1);
    auto other = std::make_unique<Target>(*world.region);
    other->setPos(Vec3(8.5f, 60.0f, 20.5f));
    // Skips the 60 ticks of charging. The step is kept on the blaze, not per target, so this call
    // fires the first shot instead of starting a new charge.
    blaze->attackTime = 0;
    blaze->checkHurtTarget(*other, 12.0f);
    EXPECT_EQ(blaze->attackStep, 2) << "the first shot of the burst";
    EXPECT_EQ(shotEvents(), 1u);
}

TEST_F(BlazeTest, ItRisesTowardATargetAboveItsEyes) {
    // Uses a new blaze per call, so the motion of one measurement does not carry into the next.
    const auto motionAfterStep = [&](float targetY) {
        Blaze hovering(*world.region);
        hovering.setPos(Vec3(8.5f, 60.0f, 8.5f));
        // Set ahead so that the height offset is not drawn again during this step; both
        // measurements then use 0.5.
        hovering.nextHeightOffsetChangeTick = 50;
        hovering.allowedHeightOffset = 0.5f;
        target->setPos(Vec3(12.5f, targetY, 8.5f));
        hovering.setAttackTarget(target);
        hovering.aiStep();
        return hovering.motion.y;
    };
    const float level = motionAfterStep(60.0f);
    const float above = motionAfterStep(61.0f);
    // From rest the rise closes 0.3 of the gap to a speed of 0.3, then drag of 0.98 applies: 0.3 *
    // 0.3 * 0.98 = 0.0882. Subtracting the level case cancels the fall common to both.
    EXPECT_NEAR(above - level, 0.3f * 0.3f * 0.98f, 1e-3f);
    EXPECT_GT(level, -0.08f) << "falling slowly";
}

TEST_F(BlazeTest, WaterHurtsItFallsAndFireDoNot) {
    EXPECT_TRUE(blaze->fireImmune);
    EXPECT_EQ(blaze->getBrightness(1.0f), 1.0f);
    blaze->causeFallDamage(20.0f);
    EXPECT_EQ(blaze->getHealth(), 20.0f);
    // The level is all air, so the flag is set by hand; one step then costs one point of health.
    blaze->wasInWater = true;
    blaze->aiStep();
    EXPECT_EQ(blaze->getHealth(), 19.0f) << "drowning damage 1 in water";
    EXPECT_FALSE(blaze->isOnFire()) << "never burning, only charged";
}

TEST_F(BlazeTest, ItDropsUpToLootingPlusOneRods) {
    for (int32_t looting : {0, 3}) {
        SCOPED_TRACE(looting);
        int most = 0;
        int fewest = 99;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            for (ItemEntity* item : all<ItemEntity>(ItemEntity::kType)) {
                item->remove();
            }
            // Loot is rolled from the blaze's own generator, so replacing it makes each of the 40
            // rolls repeatable.
            blaze->random = Random(seed);
            blaze->dropDeathLoot(looting);
            int rods = 0;
            for (ItemEntity* item : all<ItemEntity>(ItemEntity::kType)) {
                EXPECT_EQ(item->item.getId(), Item::blazeRod->id);
                // Adds stack counts, so it does not matter whether the rods lie in one stack or
                // several.
                rods += item->item.count;
            }
            most = std::max(most, rods);
            fewest = std::min(fewest, rods);
        }
        // Both ends must turn up within the 40 seeds: 0 to 1 rods without looting, 0 to 4 with
        // looting 3.
        EXPECT_EQ(fewest, 0);
        EXPECT_EQ(most, looting + 1);
    }
}
