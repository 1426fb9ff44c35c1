/*
 * Checks what happens to a mob from the moment a hit lands until it is removed as dead. hurt
 * decides whether a hit counts and how much of it, armour, resistance and absorption then reduce
 * it, and the rest comes off the health. Falls, fire, the void, suffocation and drowning are
 * checked for the damage they do. The fixture's listener collects sounds and particles across a
 * whole test, so tests clear it before counting. Tests that predict random draws seed the shared
 * generator, and TearDown undoes that.
 */
#include "world/entity/Mob.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/item/ArmorItem.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Neither source names an attacker. The knockback test builds its own sources with an entity in
// them.
const EntityDamageSource kHit(EntityDamageSource::kCauseAttack);
// Falls pass armour, which makes this the source for checking resistance and absorption by
// themselves.
const EntityDamageSource kFall(EntityDamageSource::kCauseFall);

// A stone floor at y 63 under chunks -1..1, normal difficulty, a listener
// for the sounds and particles, and the four diamond pieces (defence 20).
class MobHurtTest : public testing::Test {
protected:
    void SetUp() override {
        world.level.difficulty = 2;
        // The x and z range of -16 to 31 is three chunks of 16 each way. The floor's upper face is
        // at y 64, where mob() puts its mobs.
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        // Added after the floor is laid, so nothing from building the world can be in the record.
        world.level.addListener(effects);
    }
    // The seed is global state. gtest calls this after a failed assertion too, so a seeded
    // generator does not reach the next test.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    std::unique_ptr<PlainMob> mob(float health = 20.0f) {
        return PlainMob::make(*world.region, Vec3(8.5f, 64, 8.5f), health);
    }
    // The item ids run in slot order, 310 for the head to 313 for the feet, matching the four
    // ScopedItem members. Reordering those would put pieces in the wrong slots.
    static void wearDiamond(Mob& wearer) {
        for (int32_t slot = 0; slot < 4; ++slot) {
            const ItemInstance piece(310 + slot, 1, 0);
            wearer.setArmor(slot, &piece);
        }
    }
    // Counts exact matches of the name, so other sounds in the record do not disturb the result.
    int32_t hurtSounds() const {
        int32_t n = 0;
        for (const std::string& name : effects.soundNames()) {
            n += name == "random.hurt" ? 1 : 0;
        }
        return n;
    }

    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    ScopedItem<ArmorItem> helmet{310, ArmorItem::diamond, 3, ArmorItem::kHead};
    ScopedItem<ArmorItem> chestplate{311, ArmorItem::diamond, 3, ArmorItem::kChest};
    ScopedItem<ArmorItem> leggings{312, ArmorItem::diamond, 3, ArmorItem::kLegs};
    ScopedItem<ArmorItem> boots{313, ArmorItem::diamond, 3, ArmorItem::kFeet};
};

} // namespace

TEST_F(MobHurtTest, TheInvulnerabilityWindowCountsOnlyWhatExceedsTheLastHit) {
    struct Case {
        // The damage of the hit that lands inside the window; taken is what hurt must return for
        // it, and health what is left after both hits.
        int32_t second;
        bool taken;
        float health;
    };
    // The first hit takes 20 to 15. Then 3 and 5 do not exceed it and are refused, while 8 exceeds
    // it by 3 and takes just those 3, leaving 12.
    for (const Case& c : {Case{3, false, 15}, Case{5, false, 15}, Case{8, true, 12}}) {
        SCOPED_TRACE(c.second);
        // The listener belongs to the fixture, so sounds of the previous case would be counted as
        // well.
        effects.clear();
        auto target = mob();
        EXPECT_TRUE(target->hurt(kHit, 5));
        EXPECT_EQ(target->getHealth(), 15);
        EXPECT_EQ(target->invulnerableTime, 20);
        EXPECT_EQ(target->hurtTime, 10);
        EXPECT_EQ(target->lastHealth, 15) << "taken after the loss";
        // 19 is still above 10, half the window, so the second hit is measured against the first.
        --target->invulnerableTime; // the next tick
        EXPECT_EQ(target->hurt(kHit, c.second), c.taken);
        EXPECT_EQ(target->getHealth(), c.health);
        EXPECT_EQ(hurtSounds(), 1) << "the second hit is a quiet one";
        EXPECT_EQ(target->idleCounter, 0);
    }

    // From half the window on, hits are loud again.
    effects.clear();
    auto target = mob();
    target->hurt(kHit, 5);
    target->invulnerableTime = 10;
    // At exactly 10 the window no longer counts: the full 2 is taken, 15 to 13, although it is
    // less than the last hit of 5.
    EXPECT_TRUE(target->hurt(kHit, 2));
    EXPECT_EQ(target->getHealth(), 13);
    EXPECT_EQ(hurtSounds(), 2);

    // Dead, or on a client, nothing is taken.
    target->hurt(kHit, 100);
    // Even with the last hit of 2 taken off, 98 of the 100 remain, far more than the 13 left.
    // Health stops at 0 and does not go negative.
    EXPECT_EQ(target->getHealth(), 0);
    // Closes the window, so the refusal below can come only from the mob being dead.
    target->invulnerableTime = 0;
    EXPECT_FALSE(target->hurt(kHit, 1));
    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    auto copy = PlainMob::make(*client.region, Vec3(8, 64, 8));
    EXPECT_FALSE(copy->hurt(kHit, 5));
    EXPECT_EQ(copy->getHealth(), 20);
}

TEST_F(MobHurtTest, AMobAlreadyRemovedTakesNoHit) {
    auto target = mob();
    target->remove();
    // 50 would kill a mob with 20 health, so a hit that got through would show in the health, and
    // a started death in deathTime.
    EXPECT_FALSE(target->hurt(EntityDamageSource(EntityDamageSource::kCauseExplosion), 50));
    EXPECT_FLOAT_EQ(target->getHealth(), 20.0f);
    EXPECT_EQ(target->deathTime, 0);
}

TEST_F(MobHurtTest, ArmourResistanceAndAbsorption) {
    auto target = mob();
    wearDiamond(*target);
    // The sums below hold only for a defence of exactly 20, which lets through 5 parts in 25.
    ASSERT_EQ(target->getArmorValue(), 20);
    // (25 - 20) * damage + remainder, divided by 25.
    EXPECT_EQ(target->getDamageAfterArmorAbsorb(kHit, 5), 1);
    // 5 * 5 is 25, which gives 1 with nothing left over.
    EXPECT_EQ(target->damageRemainder, 0);
    // 5 * 3 is 15, too little for a whole point, so 0 comes through and 15 is kept. The next hit
    // of 3 makes it 30: 1 point, and 5 kept.
    EXPECT_EQ(target->getDamageAfterArmorAbsorb(kHit, 3), 0);
    EXPECT_EQ(target->damageRemainder, 15);
    EXPECT_EQ(target->getDamageAfterArmorAbsorb(kHit, 3), 1);
    EXPECT_EQ(target->damageRemainder, 5);
    // Working out the damage has side effects: each of the three attack calls wore the helmet by
    // one and changed the remainder, though no health was taken.
    EXPECT_EQ(target->getArmor(0)->getAuxValue(), 3) << "one wear per hit";
    EXPECT_EQ(target->getDamageAfterArmorAbsorb(kFall, 5), 5) << "falls pass armour";

    // Resistance I takes a fifth with the same remainder; from level V on
    // it never turns a hit into a gain.
    target->damageRemainder = 0;
    target->addEffect(ActiveMobEffect(MobEffect::kResistance, 100, 0));
    // One level leaves 20 parts in 25: 20 * 10 / 25 is 8, with no remainder.
    EXPECT_EQ(target->getDamageAfterMagicAbsorb(kFall, 10), 8);
    // Amplifier 9 replaces 0. Ten levels would take 50 parts of 25 and turn 10 damage into -10, so
    // the result has to be held at 0.
    target->addEffect(ActiveMobEffect(MobEffect::kResistance, 100, 9));
    EXPECT_EQ(target->getDamageAfterMagicAbsorb(kFall, 10), 0);
    EXPECT_EQ(target->damageRemainder, 0);
    // Runs the whole path with damage reduced to 0. A negative amount would have shown up as
    // absorption or health gained.
    target->actuallyHurt(10, kFall);
    EXPECT_EQ(target->getHealth(), 20);
    EXPECT_EQ(target->getAttribute(SharedAttributes::absorption).getCurrentValue(), 0)
        << "no absorption granted";

    // Absorption soaks first.
    auto soaked = mob();
    AttributeInstance& absorption = soaked->getAttribute(SharedAttributes::absorption);
    absorption.addBuff(InstantaneousAttributeBuff(4.0f, kBuffChange));
    // Absorption takes 4 of the 6 and is used up; the other 2 take health from 20 to 18.
    soaked->actuallyHurt(6, kFall);
    EXPECT_EQ(absorption.getCurrentValue(), 0);
    EXPECT_EQ(soaked->getHealth(), 18);
    absorption.addBuff(InstantaneousAttributeBuff(4.0f, kBuffChange));
    // Now 4 points meet 3 damage: 1 point stays and the health is not touched.
    soaked->actuallyHurt(3, kFall);
    EXPECT_EQ(absorption.getCurrentValue(), 1);
    EXPECT_EQ(soaked->getHealth(), 18);
}

TEST_F(MobHurtTest, FallsDealWholeTilesBeyondThreeWithTheirSounds) {
    struct Case {
        float distance;
        int32_t jumpBoost; // amplifier + 1; 0 for none
        float health;
        const char* sound;
    };
    // Damage is the distance less 3 and less the boost level, rounded up. 3.5 gives 1, 8.5 gives
    // 6, and 4.5 with one level gives 1. One point makes the small sound, 6 the big one. NaN must
    // do nothing and infinity must kill, so the value needs a check before it becomes an integer:
    // C++ leaves that conversion undefined for both.
    for (const Case& c : {Case{3.0f, 0, 20, nullptr}, Case{3.5f, 0, 19, "damage.fallsmall"},
                          Case{8.5f, 0, 14, "damage.fallbig"}, Case{4.0f, 1, 20, nullptr},
                          Case{4.5f, 1, 19, "damage.fallsmall"}, Case{NAN, 0, 20, nullptr},
                          Case{INFINITY, 0, 0, "damage.fallbig"}}) {
        SCOPED_TRACE(c.distance);
        effects.clear();
        auto faller = mob();
        if (c.jumpBoost > 0) {
            // The table holds the level, with 0 for no effect, so the amplifier is one less.
            faller->addEffect(ActiveMobEffect(MobEffect::kJumpBoost, 100, c.jumpBoost - 1));
        }
        faller->causeFallDamage(c.distance);
        EXPECT_EQ(faller->getHealth(), c.health);
        if (c.sound == nullptr) {
            // A fall without damage is silent altogether: no step sound from the floor either.
            EXPECT_TRUE(effects.sounds.empty());
            continue;
        }
        // Fall, hurt and step sound at least. Stops the case here, as the lines below read the
        // first and the last entry.
        ASSERT_GE(effects.sounds.size(), 3u);
        EXPECT_EQ(effects.sounds[0].name, c.sound);
        EXPECT_EQ(effects.sounds[0].volume, 0.75f);
        // Then the hurt sound and the floor's step sound, softer and lower.
        EXPECT_EQ(effects.sounds.back().name, Tile::stone->soundType->stepSound);
        EXPECT_EQ(effects.sounds.back().volume, Tile::stone->soundType->volume * 0.5f);
        EXPECT_EQ(effects.sounds.back().pitch, Tile::stone->soundType->pitch * 0.75f);
    }
}

TEST_F(MobHurtTest, KnockbackAwayFromTheAttackerUnlessResisted) {
    auto target = mob();
    auto attacker = PlainMob::make(*world.region, Vec3(10.5f, 64, 8.5f));
    // Moving already, so the test can tell that old motion is halved rather than dropped or kept
    // whole.
    target->motion = Vec3(0.2f, 0.6f, 0.0f);
    EXPECT_TRUE(target->hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *attacker), 4));
    // Half of 0.2 is 0.1. The attacker stands at greater x, so the push is -0.4 and the result
    // -0.3.
    EXPECT_NEAR(target->motion.x, 0.1f - 0.4f, 1e-3f) << "away from the attacker, at 0.4";
    // Half of 0.6 plus the 0.4 push would be 0.7; the upward speed is held to 0.4.
    EXPECT_EQ(target->motion.y, 0.4f) << "capped";
    EXPECT_FLOAT_EQ(target->motion.z, 0.0f);
    // The attacker lies straight along +x, an angle of 0, and hurtDir is that angle relative to
    // the mob's own yaw.
    EXPECT_NEAR(target->hurtDir, 0.0f - target->yRot, 1e-4f);
    EXPECT_EQ(target->lastHurtByMob, attacker->uniqueId);
    EXPECT_TRUE(target->hurtMarked);

    auto steady = mob();
    // A resistance of 1 must stop every push. The motion is zeroed below, so even a small one
    // would show.
    steady->getAttribute(SharedAttributes::knockbackResistance).setDefaultValue(1.0f);
    steady->motion = Vec3();
    steady->hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *attacker), 4);
    EXPECT_EQ(steady->motion, Vec3());

    // An attacker on the very spot still pushes, in some direction.
    auto onTop = PlainMob::make(*world.region, Vec3(8.5f, 64, 8.5f));
    auto pushed = mob();
    pushed->motion = Vec3();
    pushed->hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *onTop), 4);
    // Two equal positions leave no direction to normalise, and dividing by that zero length would
    // give NaN. The direction is open, so only the length of the push is checked.
    EXPECT_NEAR(std::hypot(pushed->motion.x, pushed->motion.z), 0.4f, 1e-3f);
    EXPECT_TRUE(std::isfinite(pushed->hurtDir));
}

TEST_F(MobHurtTest, EquipmentDropsWithTheLootingChanceWhileAPlayersHitCounts) {
    auto wearer = mob();
    wearDiamond(*wearer);
    wearer->dropEquipment(0);
    EXPECT_EQ(wearer->getArmorCount(), 4) << "no player's hit: nothing, no draw";

    for (const int32_t looting : {0, 3}) {
        // Forty seeds, each with four slots, give both outcomes a chance to occur at either
        // looting level.
        for (uint32_t seed = 0; seed < 40; ++seed) {
            EntityRandom::seedForTests(seed);
            // A copy, not a reference: drawing ahead from it leaves the shared generator where it
            // was.
            Random predicted = EntityRandom::shared();
            // 0.085 without looting, 0.115 with looting 3.
            const float chance = 0.085f + 0.01f * static_cast<float>(looting);
            predicted.nextFloat(); // the carried item: none
            auto dropper = mob();
            wearDiamond(*dropper);
            // Anything above 0 counts as a recent hit by a player. A new mob has none, which is
            // why the first dropEquipment did nothing.
            dropper->lastHurtByPlayerTime = 1;
            dropper->dropEquipment(looting);
            for (int32_t slot = 0; slot < 4; ++slot) {
                // One draw per slot, in slot order; a changed order or an extra draw would shift
                // all later predictions. A piece that dropped leaves its slot null.
                const bool dropped = predicted.nextFloat() < chance;
                EXPECT_EQ(dropper->getArmor(slot) == nullptr, dropped) << "seed " << seed << " slot " << slot;
            }
        }
    }
}

TEST_F(MobHurtTest, TheDeadAreRemovedAfterTwentyTicks) {
    auto dying = mob();
    dying->hurt(kHit, 30);
    EXPECT_EQ(dying->getHealth(), 0);
    // The whole list is compared, so a killing blow makes one sound and not a hurt sound followed
    // by a death sound.
    EXPECT_EQ(effects.soundNames(), std::vector<std::string>{"random.hurt"}) << "the death sound";
    EXPECT_TRUE(dying->isImmobile());
    effects.clear();
    // deathTime rises by one per baseTick. The mob is still there at 20 and goes on the 21st call,
    // below.
    for (int32_t tick = 1; tick <= 20; ++tick) {
        dying->baseTick();
        EXPECT_EQ(dying->deathTime, tick);
        EXPECT_FALSE(dying->removed) << tick;
    }
    dying->baseTick();
    EXPECT_TRUE(dying->removed);
    // The record was cleared after the blow, so these 20 all come from the dying and removal.
    EXPECT_EQ(effects.count(ParticleType::Explode), 20);

    // Event 18 revives a client copy; 3 kills it; 2 replays a hit.
    auto copy = mob();
    copy->handleEntityEvent(3);
    EXPECT_EQ(copy->getHealth(), 0);
    // Puts the copy in the middle of dying, so event 18 has to reset the death counter as well as
    // the health.
    copy->deathTime = 7;
    copy->handleEntityEvent(18);
    EXPECT_EQ(copy->getHealth(), 20);
    EXPECT_EQ(copy->deathTime, 0);
    copy->handleEntityEvent(2);
    // The same 20 and 10 that a real hit sets on the host, so the replayed hit looks the same.
    EXPECT_EQ(copy->invulnerableTime, 20);
    EXPECT_EQ(copy->hurtTime, 10);
}

TEST_F(MobHurtTest, FireTheVoidWallsAndWater) {
    auto burning = mob();
    burning->addEffect(ActiveMobEffect(MobEffect::kFireResistance, 100));
    // The immunity is a flag set by addEffect and cleared by removeEffect; no tick is needed in
    // between.
    EXPECT_TRUE(burning->fireImmune);
    EXPECT_FALSE(burning->hurtByCause7(1));
    burning->removeEffect(MobEffect::kFireResistance);
    EXPECT_FALSE(burning->fireImmune);
    EXPECT_TRUE(burning->hurtByCause7(1));
    burning->setOnFire(3);
    // 20 ticks for each unit passed in: 3 * 20.
    EXPECT_EQ(burning->fireTicks, 60);

    // The void: a hit the window swallows still takes its 4.
    auto falling = mob();
    falling->hurt(kHit, 10);
    falling->invulnerableTime = 20;
    // 4 does not exceed the last hit of 10, so the window would swallow it. Health still goes from
    // 10 to 6.
    falling->outOfWorld();
    EXPECT_EQ(falling->getHealth(), 6);

    // Buried: 1 per tick, within the window's rules.
    world.fill({8, 64, 8}, {8, 66, 8}, FullTile(Tile::stone->id, 0));
    // The stone column reaches from the mob's feet to above its head, so its eyes are inside a
    // solid tile.
    auto buried = mob();
    buried->baseTick();
    EXPECT_EQ(buried->getHealth(), 19);

    // Under water the air runs out, then 2 damage and a fresh supply.
    world.fill({8, 64, 8}, {8, 66, 8}, FullTile(Tile::stillWater->id, 0));
    auto swimmer = mob();
    // One tick short of drowning: the next baseTick reaches -20, deals 2 damage and puts the
    // supply back to 0. The water has replaced the stone, so none of that damage is from being
    // buried.
    swimmer->airSupply = -19;
    swimmer->baseTick();
    EXPECT_EQ(swimmer->airSupply, 0);
    EXPECT_EQ(swimmer->getHealth(), 18);
    EXPECT_EQ(effects.count(ParticleType::Bubble) >= 8, true);
    swimmer->addEffect(ActiveMobEffect(MobEffect::kWaterBreathing, 100));
    // The supply is 0 from the tick before. Without the effect this tick would take it to -1.
    swimmer->baseTick();
    EXPECT_EQ(swimmer->airSupply, 0) << "water breathing keeps the supply";
}
