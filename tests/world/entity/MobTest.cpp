/*
 * Checks a mob's state outside combat: what construction sets up, what a save holds and how it
 * loads, when an idle mob is removed, and the bookkeeping for armour, swings, references and
 * sprinting. Save tests write one mob into a tag and read it into a second, so that left-over
 * state cannot pass for loaded state. Loading has to rebuild attribute modifiers without counting
 * them twice, which several speed and health checks pin down. The despawn tests depend on exact
 * random draws and therefore set the generator's seed after the mob is made.
 */
#include "world/entity/Mob.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/HealthAttributeDelegate.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"
#include "world/item/ArmorItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These ids are also numbers in the armour hash checked further down, so changing them changes
// that sum.
constexpr int32_t kIronHelmet = 306;
constexpr int32_t kIronChestplate = 307;

class MobTest : public testing::Test {
protected:
    // Undoes the global seeding after each test; it is called whether or not the test seeded
    // anything.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    ChunkNeighborhood world{{.radius = 1}};
    ScopedItem<ArmorItem> ironHelmet{kIronHelmet, ArmorItem::iron, 2, ArmorItem::kHead};
    ScopedItem<ArmorItem> ironChestplate{kIronChestplate, ArmorItem::iron, 2, ArmorItem::kChest};
};

// The names of the table's instances, in order.
std::vector<std::string> names(const MobAttributeTable& table) {
    std::vector<std::string> out;
    for (const AttributeInstance& instance : table.instances) {
        out.push_back(instance.getDefinition()->getName());
    }
    return out;
}

// A seed whose first draw is a multiple of 800.
uint32_t seedDrawingAMultipleOf800() {
    // There is no upper limit, but about one seed in 800 fits, so the search is short. It starts
    // at 0 and so finds the same seed on each run.
    for (uint32_t seed = 0;; ++seed) {
        // A new generator for each seed, since only the first draw after seeding matters to the
        // caller.
        Random random(seed);
        if (random._genRandInt32() % 800u == 0) {
            return seed;
        }
    }
}

} // namespace

TEST_F(MobTest, ConstructionRegistersTheAttributesAndDefinesTheEffectItems) {
    // Must come before the mob is made, because the constructor draws the yaw from this generator.
    EntityRandom::seedForTests(7);
    // Constructed directly and not through make, so health has its starting maximum of 10 and not
    // the 20 seen in the other tests.
    PlainMob mob(*world.region);
    EXPECT_EQ(names(*mob.attributes),
              (std::vector<std::string>{"generic.absorption", "generic.health", "generic.knockbackResistance",
                                        "generic.movementSpeed", "generic.followRange"}));
    const AttributeInstance& health = mob.getAttribute(SharedAttributes::health);
    EXPECT_EQ(health.getMinValue(), 0);
    EXPECT_EQ(health.getMaxValue(), 10);
    EXPECT_EQ(health.getCurrentValue(), 10);
    // The cast gives null for any other delegate type, so this proves that health has its own
    // delegate.
    EXPECT_NE(std::dynamic_pointer_cast<HealthAttributeDelegate>(health.getDelegate()), nullptr);
    EXPECT_EQ(mob.getAttribute(SharedAttributes::followRange).getCurrentValue(), 16);
    EXPECT_EQ(mob.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f);
    // Attack damage is not registered for a plain mob, so callers have to ask before reading it.
    EXPECT_FALSE(mob.hasAttribute(SharedAttributes::attackDamage));

    EXPECT_EQ(mob.entityData.getInt(Mob::kDataEffectColor), 0);
    EXPECT_EQ(mob.entityData.getByte(Mob::kDataEffectAmbient), 0);
    EXPECT_EQ(mob.footSize, 0.5f);
    EXPECT_TRUE(mob.blocksBuilding);
    EXPECT_NE(mob.lastSentMove, nullptr);
    EXPECT_LE(mob.ambientSoundTime, 0);
    // With the line above, the start value lies in -99 .. 0.
    EXPECT_GT(mob.ambientSoundTime, -100);
    // The yaw: a draw of the global generator times two pi, in degrees.
    Random global(7);
    // Compared exactly, so the factors must be multiplied in the same order as in the constructor;
    // another order could round differently.
    EXPECT_EQ(mob.yRot, global.nextFloat() * 3.1415927f * 2.0f);
    EXPECT_EQ(mob.yHeadRot, mob.yRot);
    // 85 hundredths of the height of 1.8, which is 1.53.
    EXPECT_EQ(mob.getHeadHeight(), 1.8f * 0.85f);
    EXPECT_TRUE(mob.isAlive());
    EXPECT_TRUE(mob.shouldDespawn());
    mob.persistent = true;
    EXPECT_FALSE(mob.shouldDespawn());

    // postInit and the attribute reset.
    AttributeInstance& speed = mob.getAttribute(SharedAttributes::movementSpeed);
    // Raises the speed from 0.7 to 1.7, and the next line takes health from 10 to 6, so the reset
    // has something to undo and something to leave alone.
    speed.addBuff(InstantaneousAttributeBuff(1.0f, kBuffChange));
    mob.getAttribute(SharedAttributes::health).addBuff(InstantaneousAttributeBuff(-4.0f, kBuffSilent));
    mob._resetAttributeValues();
    EXPECT_EQ(speed.getCurrentValue(), 0.7f);
    EXPECT_EQ(mob.getHealth(), 6) << "health untouched";
    // Unlike the attribute reset, postInit does fill the health up to its maximum again.
    mob.postInit();
    EXPECT_EQ(mob.getHealth(), 10);

    // Undead and immobile.
    EXPECT_FALSE(mob.isUndead());
    EXPECT_TRUE(PlainMob(*world.region, 0x30B20).isUndead());
    // Zero health alone makes the mob both immobile and not alive; no hit or death tick is
    // involved.
    mob.getAttribute(SharedAttributes::health).resetToMinValue();
    EXPECT_TRUE(mob.isImmobile());
    EXPECT_FALSE(mob.isAlive());
}

TEST_F(MobTest, SaveWritesTheMobKeysAndLoadReadsThemBack) {
    auto mob = PlainMob::make(*world.region, Vec3(8, 70, 8));
    // The numbers differ from each other and from a new mob's, so a key that is swapped or skipped
    // shows up.
    mob->hurtTime = 4;
    mob->deathTime = 2;
    mob->attackTime = 9;
    mob->canPickUpLoot = true;
    mob->target = 77;
    mob->yBodyRot = 33.0f;
    const ItemInstance helmet(kIronHelmet, 1, 5);
    mob->setArmor(0, &helmet);
    // 20 less 3, so the loaded mob must have 17 and not a full 20.
    mob->getAttribute(SharedAttributes::health).addBuff(InstantaneousAttributeBuff(-3.0f, kBuffSilent));

    CompoundTag plain;
    mob->addAdditionalSaveData(plain);
    const ListTag& armor = plain.getList("Armor");
    ASSERT_EQ(armor.size(), 4) << "empty slots included";
    EXPECT_EQ(static_cast<const CompoundTag*>(armor.get(0))->getShort("id"), kIronHelmet);
    // An empty slot is written with id 0. It cannot be left out, because the position in the list
    // is what names the slot.
    EXPECT_EQ(static_cast<const CompoundTag*>(armor.get(1))->getShort("id"), 0);
    EXPECT_EQ(plain.getShort("HurtTime"), 4);
    EXPECT_EQ(plain.getShort("DeathTime"), 2);
    EXPECT_EQ(plain.getShort("AttackTime"), 9);
    EXPECT_EQ(plain.getByte("CanPickUpLoot"), 1);
    EXPECT_EQ(plain.getByte("Persistent"), 0);
    EXPECT_EQ(plain.getInt64("TargetID"), 77);
    // The five attributes registered at construction.
    EXPECT_EQ(plain.getList("Attributes").size(), 5);
    EXPECT_FALSE(plain.contains("ActiveEffects")) << "none present";
    EXPECT_EQ(plain.getFloat("BodyRot"), 33.0f);
    EXPECT_FALSE(plain.contains("Health")) << "health travels in Attributes";

    mob->addEffect(ActiveMobEffect(MobEffect::kSpeed, 300, 1));
    mob->addEffect(ActiveMobEffect(MobEffect::kHaste, 200));
    // A second tag: the first one has to stay without effects for the check above, and this one is
    // what gets loaded.
    CompoundTag withEffects;
    mob->addAdditionalSaveData(withEffects);
    const ListTag& effects = withEffects.getList("ActiveEffects");
    ASSERT_EQ(effects.size(), 2);
    EXPECT_EQ(static_cast<const CompoundTag*>(effects.get(0))->getByte("Id"), MobEffect::kSpeed)
        << "in id order";

    auto loaded = PlainMob::make(*world.region, Vec3(8, 70, 8));
    loaded->readAdditionalSaveData(withEffects);
    EXPECT_EQ(loaded->getHealth(), 17);
    EXPECT_EQ(loaded->hurtTime, 4);
    EXPECT_EQ(loaded->target, 77);
    EXPECT_TRUE(loaded->canPickUpLoot);
    EXPECT_EQ(loaded->yBodyRot, 33.0f);
    EXPECT_EQ(loaded->yBodyRotO, 33.0f);
    ASSERT_NE(loaded->getArmor(0), nullptr);
    EXPECT_EQ(*loaded->getArmor(0), helmet);
    ASSERT_NE(loaded->getEffect(MobEffect::kSpeed), nullptr);
    EXPECT_EQ(loaded->getEffect(MobEffect::kSpeed)->amplifier, 1);
    // Amplifier 1 is two levels, so 0.7 * 1.4 is 0.98. The bonus must count once: adding it to a
    // speed that was saved with it would give 1.372.
    EXPECT_FLOAT_EQ(loaded->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f * 1.4f)
        << "the effect put its modifier back";
}

// A mob saved mid-sprint loads walking: the saved speed held the sprint's
// boost, which is not saved with it.
TEST_F(MobTest, AMobSavedSprintingLoadsAtItsWalkingSpeed) {
    auto mob = PlainMob::make(*world.region, Vec3(8, 70, 8));
    // Raises the speed to 0.7 * 1.3, or 0.91, before saving.
    mob->setSprinting(true);
    CompoundTag saved;
    mob->addAdditionalSaveData(saved);

    auto loaded = PlainMob::make(*world.region, Vec3(8, 70, 8));
    loaded->readAdditionalSaveData(saved);
    EXPECT_FALSE(loaded->isSprinting());
    EXPECT_FLOAT_EQ(loaded->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f);
    loaded->setSprinting(true);
    // Sprinting anew gives 0.91 again. Had the saved boost become part of the base, this would be
    // about 1.18.
    EXPECT_FLOAT_EQ(loaded->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f * 1.3f);
}

// Health under a health boost loads as it was saved: above the normal
// maximum, and a wounded mob is not healed by the boost's return.
TEST_F(MobTest, HealthUnderAHealthBoostLoadsAsSaved) {
    // 23 lies above the normal maximum of 20, 5 is a badly wounded mob.
    for (const float saved : {23.0f, 5.0f}) {
        SCOPED_TRACE(saved);
        auto mob = PlainMob::make(*world.region, Vec3(8, 70, 8));
        mob->addEffect(ActiveMobEffect(MobEffect::kHealthBoost, 600, 0));
        AttributeInstance& health = mob->getAttribute(SharedAttributes::health);
        ASSERT_FLOAT_EQ(health.getMaxValue(), 24.0f);
        health.setCurrentValue(saved);
        CompoundTag tag;
        mob->addAdditionalSaveData(tag);

        auto loaded = PlainMob::make(*world.region, Vec3(8, 70, 8));
        // The boost has to be back before the health is set, or 23 would be cut to 20. Bringing it
        // back must not add health either, or the 5 would grow.
        loaded->readAdditionalSaveData(tag);
        EXPECT_FLOAT_EQ(loaded->getAttribute(SharedAttributes::health).getMaxValue(), 24.0f);
        EXPECT_FLOAT_EQ(loaded->getHealth(), saved);
    }
}

TEST_F(MobTest, LoadToleratesOldAndDamagedKeys) {
    // "Health" without "Attributes"; "TargetID" of another type reads 0; an
    // armour list longer than 4 is cut, a shorter one leaves the rest.
    CompoundTag old;
    old.putShort("Health", 7);
    old.putInt("TargetID", 5);
    auto armor = std::make_unique<ListTag>();
    // The wear value equals the index, so the check on slot 1 also shows that the pieces went in
    // the right order.
    for (int32_t i = 0; i < 2; ++i) {
        armor->add(ItemInstance(kIronChestplate, 1, i).save());
    }
    old.put("Armor", std::move(armor));
    auto mob = PlainMob::make(*world.region, Vec3(8, 70, 8));
    const ItemInstance helmet(kIronHelmet, 1, 0);
    // Put on before loading and outside the two saved entries, to see whether loading clears slots
    // it has no data for.
    mob->setArmor(3, &helmet);
    mob->readAdditionalSaveData(old);
    EXPECT_EQ(mob->getHealth(), 7);
    // The key holds a 32-bit integer where a 64-bit one is expected; the mismatch reads as 0 and
    // the value 5 is not converted.
    EXPECT_EQ(mob->target, 0) << "not -1";
    EXPECT_EQ(mob->getArmor(1)->getAuxValue(), 1);
    EXPECT_NE(mob->getArmor(3), nullptr) << "untouched";

    // Saved effects of no known id are skipped, amplifiers brought into
    // 0 .. 127.
    CompoundTag broken;
    auto effects = std::make_unique<ListTag>();
    // Two ids that name no effect come first, so a loader that gave up at the first bad entry
    // would never reach haste.
    for (const int8_t id : {int8_t{0}, int8_t{30}, int8_t{MobEffect::kHaste}}) {
        auto effect = std::make_unique<CompoundTag>();
        effect->putByte("Id", id);
        effect->putByte("Amplifier", -9);
        effect->putInt("Duration", 100);
        effects->add(std::move(effect));
    }
    broken.put("ActiveEffects", std::move(effects));
    auto restored = PlainMob::make(*world.region, Vec3(8, 70, 8));
    restored->readAdditionalSaveData(broken);
    ASSERT_NE(restored->getEffect(MobEffect::kHaste), nullptr);
    EXPECT_EQ(restored->getEffect(MobEffect::kHaste)->amplifier, 0);
    EXPECT_EQ(restored->getEffect(0), nullptr);
    // Haste with amplifier 0 takes one tick off the normal 6. An amplifier left at -9 would have
    // made the swing longer.
    EXPECT_EQ(restored->getCurrentSwingDuration(), 5);
}

TEST_F(MobTest, TheDespawnRule) {
    auto mob = PlainMob::make(*world.region, Vec3(0, 70, 0));
    // These three stand in for the nearest player. The mob is at x 0 and the other coordinates
    // agree, so x is the distance: 30, 40 and 97.
    TestEntity near(*world.region);
    near.setPos(Vec3(30, 70, 0));
    TestEntity middle(*world.region);
    middle.setPos(Vec3(40, 70, 0));
    TestEntity far(*world.region);
    far.setPos(Vec3(97, 70, 0));

    // No player: nothing happens, the idle counter keeps what it has.
    mob->idleCounter = 700;
    // Null means that there is no player.
    mob->checkDespawn(nullptr);
    EXPECT_EQ(mob->idleCounter, 700);
    EXPECT_FALSE(mob->removed);

    // Beyond 96 tiles it goes, persistent or not; the check goes on.
    mob->persistent = true;
    mob->checkDespawn(&far);
    EXPECT_TRUE(mob->removed);
    // The removal does not end the check, which goes on and takes the counter from 700 to 0.
    EXPECT_EQ(mob->idleCounter, 0);

    // Idle beyond 32 tiles: removed when the draw is a multiple of 800.
    const uint32_t lucky = seedDrawingAMultipleOf800();
    auto idle = PlainMob::make(*world.region, Vec3(0, 70, 0));
    idle->idleCounter = 601;
    // Seeded after construction, so that the lucky number is the very next draw, whatever the
    // constructor took.
    idle->random.setSeed(lucky);
    idle->checkDespawn(&middle);
    EXPECT_TRUE(idle->removed);
    // All three conditions hold: idle for more than 600, more than 32 tiles away, and the draw.
    // The counter is left alone on this path.
    EXPECT_EQ(idle->idleCounter, 601);
    // The same draw within 32 tiles, or while not idle long enough, keeps it.
    auto close = PlainMob::make(*world.region, Vec3(0, 70, 0));
    close->idleCounter = 601;
    close->random.setSeed(lucky);
    close->checkDespawn(&near);
    EXPECT_FALSE(close->removed);
    // A player within 32 tiles also starts the idle count afresh.
    EXPECT_EQ(close->idleCounter, 0);
    auto fresh = PlainMob::make(*world.region, Vec3(0, 70, 0));
    // The limit itself does not count as idle yet; 601 is the first value that does.
    fresh->idleCounter = 600;
    fresh->random.setSeed(lucky);
    fresh->checkDespawn(&middle);
    EXPECT_FALSE(fresh->removed);
    Random untouched(lucky);
    // The next number is still the seed's first, so the idle limit is tested before a draw is
    // made. Drawing first would shift later random results of the mob.
    EXPECT_EQ(fresh->random._genRandInt32(), untouched._genRandInt32()) << "no draw at 600";

    // The goal step counts and asks the level for its nearest player: with
    // none the counter grows.
    auto lonely = PlainMob::make(*world.region, Vec3(0, 70, 0));
    for (int32_t i = 0; i < 3; ++i) {
        // Each step adds one, and nobody is near to reset the count.
        lonely->aiStep();
    }
    EXPECT_EQ(lonely->idleCounter, 3);
}

TEST_F(MobTest, ArmourSwingsAndReferences) {
    auto mob = PlainMob::make(*world.region, Vec3(0, 70, 0));
    EXPECT_EQ(mob->getArmorTypeHash(), 0);
    const ItemInstance invalid(999, 1, 0);
    ASSERT_FALSE(invalid.valid);
    for (int32_t slot = 0; slot < 4; ++slot) {
        // Written straight into the array, past setArmor, to get invalid items into the slots.
        mob->armor[static_cast<size_t>(slot)] = invalid;
    }
    // Each invalid slot counts as -1 with weights 1, 256, 65536 and 16777216, which add up to
    // 16843009.
    EXPECT_EQ(mob->getArmorTypeHash(), -16843009);
    const ItemInstance helmet(kIronHelmet, 1, 0);
    const ItemInstance chest(kIronChestplate, 1, 0);
    mob->setArmor(0, &helmet);
    mob->setArmor(1, &chest);
    mob->setArmor(2, nullptr);
    mob->setArmor(3, nullptr);
    // There are slots 0 to 3, so this call must be ignored; getArmor gives null for the same
    // index.
    mob->setArmor(4, &helmet);
    EXPECT_EQ(mob->getArmor(4), nullptr);
    // Slot 0 has weight 1 and slot 1 weight 256: 307 * 256 + 306 is 78898. The two emptied slots
    // add nothing.
    EXPECT_EQ(mob->getArmorTypeHash(), kIronChestplate * 256 + kIronHelmet);
    EXPECT_EQ(mob->getArmorCount(), 2);
    // Two of four slots are filled.
    EXPECT_EQ(mob->getArmorCoverPercentage(), 0.5f);
    EXPECT_EQ(mob->getArmorValue(), 2 + 6) << "iron helmet and chestplate";

    // A swing of 6 ticks; a new one only from its second half on.
    mob->swing();
    std::vector<float> animation;
    for (int32_t i = 0; i < 7; ++i) {
        mob->updateAttackAnim();
        animation.push_back(mob->attackAnim);
        if (i == 1) {
            // Asked for at 1/6 of the swing, before its half, so it is ignored. Had it been
            // accepted, the sequence below would fall back to 0 early.
            mob->swing();
        }
    }
    EXPECT_EQ(animation, (std::vector<float>{0, 1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 0}));
    // Haste V would end no swing: the duration stays at least 1.
    mob->addEffect(ActiveMobEffect(MobEffect::kHaste, 100, 9));
    // Ten levels would make it 6 - 10, or -4; a duration of 0 or less could not serve as the
    // divisor for the animation.
    EXPECT_EQ(mob->getCurrentSwingDuration(), 1);
    mob->removeEffect(MobEffect::kHaste);
    mob->addEffect(ActiveMobEffect(MobEffect::kMiningFatigue, 100, 2));
    // Fatigue adds two ticks a level: 6 + 3 * 2.
    EXPECT_EQ(mob->getCurrentSwingDuration(), 12);

    // References are ids; the gone are cleared, the target stays.
    auto other = PlainMob::make(*world.region, Vec3(1, 70, 0));
    // This mob is never added to the level, so its id is valid but cannot be looked up there.
    mob->setLastHurtByMob(other.get());
    EXPECT_EQ(mob->lastHurtByMobTimer, 60);
    EXPECT_EQ(mob->lastHurtByMob, other->uniqueId);
    mob->setTarget(other.get());
    EXPECT_EQ(mob->target, other->uniqueId);
    // The getter also writes: when the lookup fails it sets the stored id to -1. getTarget below
    // returns null as well but keeps its id.
    EXPECT_EQ(mob->getLastHurtByMob(), nullptr) << "not in the level";
    EXPECT_EQ(mob->lastHurtByMob, -1);
    EXPECT_EQ(mob->getTarget(), nullptr);
    EXPECT_EQ(mob->target, other->uniqueId);
    mob->setLastHurtMob(other.get());
    EXPECT_EQ(mob->lastHurtMob, other->uniqueId);
    EXPECT_FALSE(mob->canAttack(nullptr));
    EXPECT_TRUE(mob->canAttack(other.get()));
    // Shows that this type is not undead, so the refusal on the next line has another reason than
    // that.
    EXPECT_FALSE(PlainMob(*world.region, 0xB29).isUndead());
    EXPECT_FALSE(mob->canAttack(std::make_unique<PlainMob>(*world.region, 0xB29).get()));

    // A goal-AI mob's speed is its move control's.
    mob->speed = 0.25f;
    EXPECT_EQ(mob->getSpeed(), 0.25f);

    // Sprinting adds its boost and takes it off again.
    mob->setSprinting(true);
    EXPECT_TRUE(mob->isSprinting());
    EXPECT_FLOAT_EQ(mob->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f * 1.3f);
    mob->setSprinting(true);
    // Sprinting twice leaves one boost, 0.91. A second one on top could not be undone by the
    // single call that stops the sprint.
    EXPECT_FLOAT_EQ(mob->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f * 1.3f);
    mob->setSprinting(false);
    EXPECT_FLOAT_EQ(mob->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.7f);
}
