#include "world/entity/monster/Skeleton.h"

#include "nbt/CompoundTag.h"
#include "support/MonsterWorld.h"
#include "support/TestEntity.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/monster/Creeper.h"
#include "world/entity/projectile/Arrow.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Goals = std::vector<std::pair<int32_t, std::string>>;

// Takes every hit, or none.
class Dummy : public TestMob {
public:
    using TestMob::TestMob;
    // Ignores the source and the amount and changes no health, so a test decides by the flag alone
    // whether an attack lands.
    bool hurt(const EntityDamageSource&, int32_t) override { return takes; }
    bool takes = true;
};

class SkeletonTest : public testing::Test {
protected:
    static constexpr float kX = 8.5f;
    static constexpr float kZ = 8.5f;

    Skeleton& spawn() { return world.add<Skeleton>(Vec3(kX, GoalWorld::kFeet, kZ)); }
    // Joins the words of the goals at priority 4. If a change of weapon left the old goal in
    // place, the result would be two words run together, or the same word twice, and the
    // comparison would fail. With no such goal it is empty.
    static std::string attackGoal(const Mob& mob) {
        std::string found;
        for (const auto& [priority, words] : MonsterWorld::goals(*mob.goalSelector)) {
            if (priority == 4) {
                found += words;
            }
        }
        return found;
    }

    MonsterWorld world;
};

} // namespace

TEST_F(SkeletonTest, TheNetherSpawnsWitherSkeletonsWithSwordsTheOverworldArchers) {
    int32_t withers = 0;
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        Skeleton skeleton(*world.region);
        // The dimension and the seed are set before finalizeSpawn, because the kind it picks
        // depends on both.
        skeleton.dimensionId = 1;
        skeleton.random = Random(seed);
        skeleton.postInit();
        skeleton.finalizeSpawn();
        const bool wither = skeleton.getSkeletonType() == Skeleton::kWither;
        withers += wither ? 1 : 0;
        ASSERT_NE(skeleton.getCarriedItem(), nullptr);
        // The held item, the goal and the figures below must agree with the kind: item 272 goes
        // with melee, the bow 261 with arrows.
        EXPECT_EQ(skeleton.getCarriedItem()->getId(), wither ? 272 : 261);
        EXPECT_EQ(attackGoal(skeleton), wither ? "MeleeAttack" : "ArrowAttack");
        EXPECT_EQ(skeleton.fireImmune, wither);
        // The wither skeleton is 1.3 times as tall: 1.8 * 1.3 = 2.34.
        EXPECT_FLOAT_EQ(skeleton.bbHeight, wither ? 2.34f : 1.8f);
        EXPECT_EQ(skeleton.getAttribute(SharedAttributes::attackDamage).getCurrentValue(),
                  wither ? 4.0f : 2.0f);
        EXPECT_EQ(skeleton.getTexture(), wither ? "mob/wither_skeleton.png" : "mob/skeleton.png");
    }
    // Four fifths of 500 is 400 with a deviation of about 9, so 35 leaves nearly four deviations.
    // Fixed seeds make the count repeatable.
    EXPECT_NEAR(withers, 400, 35) << "four in five";

    Skeleton overworld(*world.region);
    overworld.postInit();
    overworld.finalizeSpawn();
    EXPECT_EQ(overworld.getSkeletonType(), Skeleton::kNormal);
    EXPECT_EQ(attackGoal(overworld), "ArrowAttack");
    EXPECT_EQ(overworld.getMaxHealth(), 20.0f);
    EXPECT_FLOAT_EQ(overworld.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.25f);
    EXPECT_EQ(MonsterWorld::goals(*overworld.targetSelector),
              (Goals{{1, "HurtByTarget"}, {2, "NearestAttackableTarget"}}));
}

TEST_F(SkeletonTest, ALoadedSkeletonTakesItsKindAndItsAttackGoalFromTheSave) {
    Skeleton& archer = spawn();
    archer.setSkeletonType(Skeleton::kWither);
    CompoundTag saved;
    ASSERT_TRUE(archer.save(saved));
    EXPECT_EQ(saved.getByte("SkeletonType"), 1);
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&saved, *world.region);
    // The factory returns a plain Entity, so the cast also checks that the saved id led back to a
    // skeleton.
    auto* back = dynamic_cast<Skeleton*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getSkeletonType(), Skeleton::kWither);
    EXPECT_TRUE(back->fireImmune);
    EXPECT_EQ(attackGoal(*back), "MeleeAttack");

    struct Case {
        const char* name;
        int32_t hand;
        const char* goal;
    };
    // None of these tags holds a SkeletonType, which must read as the normal kind. The goal then
    // follows the hand: the bow gives arrows, the sword and the empty hand give melee.
    for (const Case& c : {Case{"a bow", 261, "ArrowAttack"}, Case{"a sword", 267, "MeleeAttack"},
                          Case{"nothing", 0, "MeleeAttack"}}) {
        SCOPED_TRACE(c.name);
        CompoundTag tag;
        // Zero leaves the key out of the tag altogether instead of saving an empty item.
        if (c.hand != 0) {
            tag.putCompound("ItemInHand", ItemInstance(c.hand, 1, 0).save());
        }
        Skeleton skeleton(*world.region);
        skeleton.readAdditionalSaveData(tag);
        EXPECT_EQ(skeleton.getSkeletonType(), Skeleton::kNormal);
        EXPECT_EQ(attackGoal(skeleton), c.goal);
    }
}

TEST_F(SkeletonTest, DaylightSetsAnUnshieldedSkeletonOnFire) {
    world.skyLight({0, 64, 0}, {15, 70, 15}, 15);
    world.setDay(true);
    struct Case {
        const char* name;
        bool helmet, roof, burning;
        int32_t fireTicks;
    };
    // 160 ticks are 8 seconds at 20 ticks a second. The burning row starts at 41 and must stay
    // there, so aiStep neither lights a burning skeleton afresh nor counts its fire down.
    for (const Case& c :
         {Case{"open sky", false, false, false, 160}, Case{"a helmet", true, false, false, 0},
          Case{"shade", false, true, false, 0}, Case{"already burning", false, false, true, 41}}) {
        SCOPED_TRACE(c.name);
        // The roof lies three tiles above the feet. Rows without one fill the layer with tile 0,
        // which also takes away the roof of the row before.
        world.fill({0, 67, 0}, {15, 67, 15}, FullTile(c.roof ? Tile::stone->id : 0, 0));
        Skeleton& skeleton = spawn();
        if (c.helmet) {
            ItemInstance cap(298, 1, 0);
            skeleton.setArmor(0, &cap);
        }
        skeleton.fireTicks = c.burning ? 41 : 0;
        skeleton.aiStep();
        if (c.fireTicks > 0) {
            EXPECT_EQ(skeleton.fireTicks, c.fireTicks) << "8 seconds, or what was left";
        } else {
            // Not burning may be stored as zero or less, so the exact value is left open.
            EXPECT_LE(skeleton.fireTicks, 0);
        }
        skeleton.remove();
    }
}

TEST_F(SkeletonTest, AWitherSkeletonsLandedHitWithersMobsOnly) {
    Skeleton& skeleton = spawn();
    auto& victim = world.add<Dummy>(Vec3(kX + 1.0f, GoalWorld::kFeet, kZ));
    EXPECT_TRUE(skeleton.doHurtTarget(victim));
    EXPECT_FALSE(victim.hasEffect(20)) << "a normal skeleton";

    skeleton.setSkeletonType(Skeleton::kWither);
    // The refused hit comes before the landed one, because once the effect is on the victim its
    // absence could no longer be tested.
    victim.takes = false;
    EXPECT_FALSE(skeleton.doHurtTarget(victim));
    EXPECT_FALSE(victim.hasEffect(20)) << "a miss";
    victim.takes = true;
    EXPECT_TRUE(skeleton.doHurtTarget(victim));
    ASSERT_TRUE(victim.hasEffect(20));
    // 200 ticks are ten seconds, and amplifier 0 is the effect's lowest level.
    EXPECT_EQ(victim.getEffect(20)->duration, 200);
    EXPECT_EQ(victim.getEffect(20)->amplifier, 0);

    // The mask turns 0x10D into 0x00D. The bit it clears is set in the mob ids used for the mounts
    // further down, 0x40B23 and 0x8113.
    TestEntity thing(*world.region, 0x10D & ~0x100);
    EXPECT_FALSE(skeleton.doHurtTarget(thing)) << "the base entity takes no hurt";
}

TEST_F(SkeletonTest, DropsByKindWithLootingZero) {
    struct Case {
        int32_t kind;
        int32_t first; // arrows or coal
        int32_t firstMax;
    };
    for (const Case& c : {Case{Skeleton::kNormal, 262, 2}, Case{Skeleton::kWither, 263, 1}}) {
        SCOPED_TRACE(c.kind);
        auto& skeleton = world.add<DropRecorder<Skeleton>>(Vec3(kX, GoalWorld::kFeet, kZ));
        skeleton.setSkeletonType(c.kind);
        int32_t most = 0;
        int32_t mostBones = 0;
        // Repeats the roll so that the highest counts show. They are compared exactly below, so a
        // roll above the maximum fails, and so does a maximum that is not reached.
        for (int32_t i = 0; i < 200; ++i) {
            skeleton.drops.clear();
            skeleton.dropDeathLoot(0);
            most = std::max(most, skeleton.count(c.first));
            mostBones = std::max(mostBones, skeleton.count(352));
            // The two counts must add up to the whole list, so nothing else may drop.
            EXPECT_EQ(skeleton.count(c.first) + skeleton.count(352),
                      static_cast<int32_t>(skeleton.drops.size()));
        }
        EXPECT_EQ(most, c.firstMax);
        EXPECT_EQ(mostBones, 2);
        skeleton.drops.clear();
        // Called directly, past whatever chance leads to it in play. The wither kind gives one
        // head, item 397 with aux 1, and the normal kind gives nothing.
        skeleton.dropRareDeathLoot();
        if (c.kind == Skeleton::kWither) {
            ASSERT_EQ(skeleton.drops.size(), 1u);
            EXPECT_EQ(skeleton.drops[0].id, 397);
            EXPECT_EQ(skeleton.drops[0].aux, 1);
            EXPECT_EQ(skeleton.drops[0].yOffset, 1.0f);
        } else {
            EXPECT_TRUE(skeleton.drops.empty());
        }
    }
}

TEST_F(SkeletonTest, APoweredCreeperTakesTheHeadAndALongShotIsReported) {
    auto& skeleton = world.add<DropRecorder<Skeleton>>(Vec3(kX, GoalWorld::kFeet, kZ));
    Creeper& creeper = world.add<Creeper>(Vec3(kX + 2.0f, GoalWorld::kFeet, kZ));
    creeper.entityData.define<int8_t>(19, 0);
    // Written before die is called, since the killer's state is what earns the head.
    creeper.entityData.set<int8_t>(19, 1); // powered
    skeleton.setSkeletonType(Skeleton::kWither);
    skeleton.die(EntityDamageByEntitySource(EntityDamageSource::kCauseEntityExplosion, creeper));
    ASSERT_FALSE(skeleton.drops.empty());
    // Ordinary loot may be recorded first, so the head is looked for at the end of the list.
    EXPECT_EQ(skeleton.drops.back().id, 397);
    EXPECT_EQ(skeleton.drops.back().aux, 1);

    struct Case {
        float distance;
        bool reported;
    };
    TestPlayer& player = world.addPlayer(Vec3(kX, GoalWorld::kFeet, kZ), "archer", 11);
    // The limit includes 50 itself: 49.9 tiles sends no report, 50.0 sends one.
    for (const Case& c : {Case{49.9f, false}, Case{50.0f, true}}) {
        SCOPED_TRACE(c.distance);
        world.sender.sent.clear();
        // Each distance needs a fresh target, since the one before has died.
        auto& target = world.add<DropRecorder<Skeleton>>(Vec3(kX, GoalWorld::kFeet, kZ));
        player.setPos(target.pos + Vec3(c.distance, 0.0f, 0.0f));
        // The arrow is made the same way in both rows and the player alone is moved, so the
        // distance that counts is the one to the shooter.
        Arrow arrow(*world.region);
        target.die(EntityDamageByChildEntitySource(EntityDamageSource::kCauseProjectile, player, arrow));
        int32_t reports = 0;
        for (const auto* sent : world.sender.of<TelemetryEventPacket>()) {
            const auto* packet = sent->as<TelemetryEventPacket>();
            // Other telemetry may be sent in the same death, so the type and the value are both
            // matched before a packet counts.
            if (packet->type == TelemetryEventPacket::kMobInteraction && packet->value == 38) {
                ++reports;
                EXPECT_EQ(packet->id, player.uniqueId);
            }
        }
        EXPECT_EQ(reports, c.reported ? 1 : 0);
    }
}

TEST_F(SkeletonTest, ASkeletonOnACreatureFacesTheWayItsMountsBodyDoes) {
    Skeleton& skeleton = spawn();
    EXPECT_FLOAT_EQ(skeleton.getRidingHeight(), skeleton.heightOffset - 0.5f);
    struct Case {
        EntityType mount;
        bool follows;
    };
    for (const Case& c : {Case{0x40B23, true}, Case{0x8113, false}}) {
        SCOPED_TRACE(c.mount);
        auto& mount = world.add<TestMob>(Vec3(kX, GoalWorld::kFeet, kZ), c.mount);
        mount.yBodyRot = 77.0f;
        // Set again in each row: the first row leaves the body at 77, and without this the second
        // would seem to follow its mount.
        skeleton.yBodyRot = 5.0f;
        ASSERT_TRUE(skeleton.startRiding(mount));
        skeleton.rideTick();
        EXPECT_EQ(skeleton.yBodyRot == 77.0f, c.follows);
        skeleton.stopRiding(false);
    }
}
