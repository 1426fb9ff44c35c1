/*
 * Tests the rules that monsters share: light at spawning, despawning, idling in bright light,
 * revenge, melee damage, experience, saved data and random armour. Thin subclasses make the base
 * classes usable, and the tests write state such as stored light, skyDarken, difficulty or the
 * random generator straight into the objects, make one call and read the fields back. Rules that
 * involve chance are checked either over every value of a draw or over many seeds, so the expected
 * counts and ratios can be worked out by hand.
 */
#include "world/entity/monster/Monster.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/monster/HumanoidMonster.h"
#include "world/item/ArmorItem.h"
#include "world/item/Tier.h"
#include "world/item/WeaponItem.h"
#include "world/level/LightLayer.h"
#include "world/level/Weather.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Supplies a type id and nothing more, so the tests see the behaviour of Monster itself.
class TestMonster : public Monster {
public:
    using Monster::Monster;
    EntityType getEntityTypeId() const override { return 0xB21; }
};

// The baby flag can be flipped on a living object, which lets the experience test compare adult
// and baby with the same armour on.
class TestHumanoid : public HumanoidMonster {
public:
    using HumanoidMonster::HumanoidMonster;
    EntityType getEntityTypeId() const override { return 0x30B20; }
    bool isBaby() const override { return baby; }
    bool baby = false;
};

// Writes down the damage it takes.
class Victim : public TestEntity {
public:
    using TestEntity::TestEntity;
    bool hurt(const EntityDamageSource&, int32_t damage) override {
        taken = damage;
        return true;
    }
    // Starts at -1 so that a blow that never arrived differs from one that did 0 damage.
    int32_t taken = -1;
};

// Chunks -1..1 of a host level, a stone floor at y 63, and the monster
// standing on it at (8.5, 64, 8.5) where the stored light is set by hand.
class MonsterTest : public testing::Test {
protected:
    void SetUp() override {
        EntityRandom::seedForTests(72);
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        monster.setPos(Vec3(8.5f, 64.0f, 8.5f));
    }
    // Ends the fixed seeding begun in SetUp, so that it does not carry over into tests outside
    // this fixture.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // Sets the one tile at the monster's feet. Block light falls back to 0 when left out, so
    // light(15) after light(0, 9) also removes the torch.
    void light(Brightness sky, Brightness block = 0) {
        world.chunk(0, 0).setBrightness(LightLayer::Sky, ChunkTilePos(TilePos(8, 64, 8)), sky);
        world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(TilePos(8, 64, 8)), block);
    }
    // For each value 0..31 of the first draw masked to 5 bits, a seed whose
    // generator gives it.
    static std::array<uint32_t, 32> seedsByFirstDraw() {
        // Indexed by draw: seeds[r] is the first seed whose masked draw is r. The search has no
        // upper limit and ends when all 32 values have turned up.
        std::array<uint32_t, 32> seeds{};
        std::array<bool, 32> found{};
        int32_t left = 32;
        for (uint32_t seed = 1; left > 0; ++seed) {
            Random random(seed);
            const uint32_t r = random._genRandInt32() & 31u;
            if (!found[r]) {
                found[r] = true;
                seeds[r] = seed;
                --left;
            }
        }
        return seeds;
    }
    // Counts how many of the 32 equally likely draws let the monster spawn, which turns a chance
    // into an exact number: 17 stands for 17 in 32.
    int32_t spawnsOverAllDraws() {
        int32_t passed = 0;
        for (const uint32_t seed : seedsByFirstDraw()) {
            // Restarts the generator for each draw, since the check consumes numbers from it and
            // only the first is known.
            monster.random = Random(seed);
            passed += monster.isSpawnLightLow() ? 1 : 0;
        }
        return passed;
    }

    // Has to come before monster, which is built on this world's region.
    ChunkNeighborhood world{{.radius = 1}};
    TestMonster monster{*world.region};
};

} // namespace

TEST_F(MonsterTest, TheSpawnLightRuleDrawsAgainstTheStoredSkyLight) {
    Dimension& dimension = world.dimension;
    dimension.skyDarken = 11; // night: sky 15 is raw light 4
    // The draw is compared with the stored sky light, not with the darkened one. At 15 the draws 0
    // to 14 fail, which is 15 of 32 and leaves 17. The darkening matters only for the second test,
    // on the raw light.
    light(15);
    EXPECT_EQ(spawnsOverAllDraws(), 17) << "sky 15 beats draws 0 to 14";
    light(0);
    EXPECT_EQ(spawnsOverAllDraws(), 32) << "sky 0 beats no draw";
    light(0, 9);
    EXPECT_EQ(spawnsOverAllDraws(), 0) << "a torch's light";

    dimension.skyDarken = 0;
    light(15);
    EXPECT_EQ(spawnsOverAllDraws(), 0) << "daylight fails the light test";
    // Both fields are set to 1, so the storm has full strength whichever of them, or whatever
    // blend of the two, is read.
    dimension.getWeather().lightning = dimension.getWeather().oLightning = 1.0f;
    EXPECT_EQ(spawnsOverAllDraws(), 17) << "a thunderstorm darkens the sky by 10";
    // The check counts the sky as 10 darker for its own sum, 15 - 10 = 5, and must leave the
    // dimension's value as it found it.
    EXPECT_EQ(dimension.skyDarken, 0) << "restored";
}

TEST_F(MonsterTest, MonstersDespawnInLightInWaterAndAtDaybreakWhenSpawnedByNight) {
    struct Case {
        const char* name;
        Brightness sky;
        bool byNight;
        uint8_t darkening;
        bool inWater;
        bool despawns;
    };
    // Any one reason is enough: bright light, water, or a night spawn once the sky is no longer
    // darkened. A darkening of 4 already counts as night. With sky 15 and darkening 11 the light
    // left is 4, too little to drive the monster away.
    for (const Case& c :
         {Case{"daylight", 15, false, 0, false, true}, Case{"darkness", 0, false, 0, false, false},
          Case{"by night, at day", 0, true, 0, false, true},
          Case{"by night, at night", 0, true, 4, false, false},
          Case{"by night, dark sky", 15, true, 11, false, false}, Case{"water", 0, false, 11, true, true}}) {
        SCOPED_TRACE(c.name);
        light(c.sky);
        world.dimension.skyDarken = c.darkening;
        monster.spawnedOnSurface = c.byNight;
        // The flag is set directly, so the water case needs no water tile.
        monster.wasInWater = c.inWater;
        monster.persistent = true;
        EXPECT_EQ(monster.shouldDespawn(), c.despawns) << "the Persistent flag is ignored";
        EXPECT_EQ(monster.isSpawnedByNight(), c.byNight);
    }
}

// Where the light at its eyes is above half the ramp, an AI step adds 2 to
// the idle counter on top of the mob's own 1: a monster in the light is
// soon let go.
TEST_F(MonsterTest, BrightLightRaisesTheIdleCounterByTwoMore) {
    // The ramp has to be filled before it is read. The two asserts then confirm that levels 9 and
    // 13 lie on either side of one half, without which the expectations below would mean nothing.
    world.dimension.updateLightRamp();
    const auto& ramp = world.dimension.brightnessRamp;
    ASSERT_LT(ramp[9], 0.5f);
    ASSERT_GT(ramp[13], 0.5f);
    const auto step = [&](Brightness block) {
        // Lights the column from the floor at 63 up to 66, because the rule reads the light at the
        // eyes and not at the feet. Sky light is zeroed so that block light alone decides.
        for (int32_t y = 63; y <= 66; ++y) {
            world.chunk(0, 0).setBrightness(LightLayer::Sky, ChunkTilePos(TilePos(8, y, 8)), 0);
            world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(TilePos(8, y, 8)), block);
        }
        // Each step starts from the same count, so the difference is what a single AI step added.
        monster.idleCounter = 10;
        monster.aiStep();
        return monster.idleCounter - 10;
    };
    // The gain in the dark is measured and used as the baseline, so the test pins only the extra
    // 2.
    const int32_t dark = step(0);
    EXPECT_EQ(step(9), dark) << "under half the ramp";
    EXPECT_EQ(step(13), dark + 2);
    EXPECT_EQ(step(15), dark + 2);
}

TEST_F(MonsterTest, AHitMakesTheAttackerTheTargetUnlessItIsTheVehicleOrAFellowRider) {
    TestEntity vehicle(*world.region, 0x10D);
    TestEntity fellow(*world.region, 0x10D);
    TestEntity stranger(*world.region, 0x10D);
    struct Case {
        const char* name;
        bool riding;
        Entity* attacker;
        EntityUniqueID target;
    };
    // An arbitrary earlier target. Finding it afterwards means the hit left the target alone,
    // while -1 means the hit cleared it.
    const EntityUniqueID kept = 4242;
    // A plain source has no attacker, and what it does depends on riding: on foot the old target
    // stays, while a rider loses it. The vehicle and a fellow rider never become the target, but a
    // stranger does in both situations.
    for (const Case& c :
         {Case{"a stranger", false, &stranger, stranger.getOrCreateUniqueID()},
          Case{"a plain source, not riding", false, nullptr, kept},
          Case{"a plain source, riding", true, nullptr, -1}, Case{"the vehicle", true, &vehicle, kept},
          Case{"a fellow rider", true, &fellow, kept},
          Case{"a stranger while riding", true, &stranger, stranger.getOrCreateUniqueID()}}) {
        SCOPED_TRACE(c.name);
        TestMonster victim(*world.region);
        victim.setPos(Vec3(8.5f, 64.0f, 8.5f));
        // The riding link is made by hand on both sides, the vehicle's list and the victim's
        // pointer, so both sides have to be undone by hand for each new victim.
        vehicle.riders.clear();
        if (c.riding) {
            vehicle.riders = {&fellow, &victim};
            victim.riding = &vehicle;
        }
        victim.attackTarget = kept;
        // Only the by-entity source can name an attacker, so a null attacker in the table selects
        // the plain one. The hit has to be taken in every case, including those where the target
        // stays the same.
        const bool taken =
            c.attacker != nullptr
                ? victim.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *c.attacker), 1)
                : victim.hurt(EntityDamageSource(EntityDamageSource::kCauseMagic), 1);
        EXPECT_TRUE(taken);
        EXPECT_EQ(victim.attackTarget, c.target);
        victim.riding = nullptr;
    }
    vehicle.riders.clear();
}

TEST_F(MonsterTest, MeleeDamageIsTheAttributeAndTheCarriedBonusOnlyAgainstMobs) {
    ScopedItem<WeaponItem> sword(267, Tier::IRON);
    TestHumanoid fighter(*world.region);
    fighter.setPos(Vec3(8.5f, 64.0f, 8.5f));
    fighter.getAttribute(SharedAttributes::attackDamage).setDefaultValue(3.7f);
    // Changing the default alone is not relied on to change the current value; the reset brings it
    // to 3.7.
    fighter.getAttribute(SharedAttributes::attackDamage).resetToDefaultValue();

    // Clearing bit 0x100 turns 0x10D into 0x0D, for a target that is to count as something other
    // than a mob.
    Victim thing(*world.region, 0x10D & ~0x100);
    fighter.doHurtTarget(thing);
    EXPECT_EQ(thing.taken, 3) << "truncated";

    fighter.setCarriedItem(ItemInstance(*sword, 1, 0));
    // Forgets the first blow, so the 3 expected next must come from the second one.
    thing.taken = -1;
    fighter.doHurtTarget(thing);
    EXPECT_EQ(thing.taken, 3) << "no bonus against a non-mob";

    auto target = PlainMob::make(*world.region, Vec3(9.5f, 64.0f, 8.5f), 20.0f);
    fighter.doHurtTarget(*target);
    // The attribute's 3.7 again counts as 3, and the sword's damage comes on top because the
    // target is a mob.
    EXPECT_EQ(target->getHealth(), 20.0f - 3.0f - static_cast<float>(sword->getAttackDamage()));
    EXPECT_EQ(fighter.lastHurtMob, target->uniqueId);
    EXPECT_TRUE(fighter.swinging);

    TestMonster plain(*world.region);
    EXPECT_EQ(plain.getAttribute(SharedAttributes::attackDamage).getCurrentValue(), 2.0f);
}

TEST_F(MonsterTest, ExperienceNeedsARecentPlayerHitAndGrowsWithArmour) {
    // The ids run in slot order from head to feet, so the loop below can name each piece as 310 +
    // slot.
    ScopedItem<ArmorItem> helmet(310, ArmorItem::diamond, 3, ArmorItem::kHead);
    ScopedItem<ArmorItem> chestplate(311, ArmorItem::diamond, 3, ArmorItem::kChest);
    ScopedItem<ArmorItem> leggings(312, ArmorItem::diamond, 3, ArmorItem::kLegs);
    ScopedItem<ArmorItem> boots(313, ArmorItem::diamond, 3, ArmorItem::kFeet);
    TestHumanoid humanoid(*world.region);
    // With no recent hit by a player the reward is 0, whatever the monster would otherwise be
    // worth.
    EXPECT_EQ(humanoid.getExperienceReward(), 0);
    EXPECT_EQ(monster.getExperienceReward(), 0);
    humanoid.lastHurtByPlayerTime = monster.lastHurtByPlayerTime = 100;
    EXPECT_EQ(monster.getExperienceReward(), 5);
    for (int32_t slot = 0; slot < 4; ++slot) {
        humanoid.setEquippedSlot(slot, 310 + slot, 0);
        // Gives the plain monster the same four pieces, so any difference in reward comes from the
        // class and not from the armour.
        monster.setArmor(slot, humanoid.getArmor(slot));
    }
    humanoid.setEquippedSlot(4, 310, 0); // ignored
    ASSERT_EQ(humanoid.getArmorCount(), 4);
    std::vector<int32_t> adults;
    std::vector<int32_t> babies;
    std::vector<int32_t> monsters;
    // One reward is a random sample; 64 rounds are there to make both ends of each range turn up.
    for (int32_t i = 0; i < 64; ++i) {
        humanoid.baby = false;
        adults.push_back(humanoid.getExperienceReward());
        humanoid.baby = true;
        babies.push_back(humanoid.getExperienceReward());
        monsters.push_back(monster.getExperienceReward());
    }
    auto range = [](const std::vector<int32_t>& values) {
        return std::make_pair(*std::min_element(values.begin(), values.end()),
                              *std::max_element(values.begin(), values.end()));
    };
    // The base is 5 and each of the four pieces adds 1 or 2, so the range runs from 5 + 4 = 9 to 5
    // + 8 = 13. A baby starts from 12 instead, which gives 16 to 20.
    EXPECT_EQ(range(adults), std::make_pair(9, 13));
    EXPECT_EQ(range(babies), std::make_pair(16, 20));
    EXPECT_EQ(range(monsters), std::make_pair(9, 13));
    // A plain monster draws once and uses the result for all four pieces, so it can reach only 5 +
    // 4 * 1 or 5 + 4 * 2 and nothing in between.
    for (const int32_t value : monsters) {
        EXPECT_TRUE(value == 9 || value == 13) << "one draw for every piece";
    }
}

TEST_F(MonsterTest, TheItemInHandAndTheNightMarkAreSaved) {
    ScopedItem<WeaponItem> sword(267, Tier::IRON);
    TestHumanoid holder(*world.region);
    CompoundTag emptyHand;
    holder.addAdditionalSaveData(emptyHand);
    EXPECT_FALSE(emptyHand.contains("ItemInHand")) << "nothing in hand writes no key";
    EXPECT_EQ(emptyHand.getByte("SpawnedByNight"), 0);
    EXPECT_EQ(holder.getCarriedItem(), nullptr);

    // The aux value 9 differs from the 0 used elsewhere, so a load that dropped it would be
    // noticed.
    holder.setCarriedItem(ItemInstance(*sword, 1, 9));
    holder.spawnedOnSurface = true;
    CompoundTag tag;
    holder.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getByte("SpawnedByNight"), 1);

    TestHumanoid loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    ASSERT_NE(loaded.getCarriedItem(), nullptr);
    EXPECT_EQ(loaded.getCarriedItem()->getId(), 267);
    EXPECT_EQ(loaded.getCarriedItem()->aux, 9);
    EXPECT_TRUE(loaded.isSpawnedByNight());

    // Puts damaged data under both keys: a compound with no item in it, and an int where the
    // loader expects a byte. Loading has to fall back to an empty hand and an unset mark.
    tag.putCompound("ItemInHand", std::make_unique<CompoundTag>());
    tag.putInt("SpawnedByNight", 1);
    TestHumanoid present(*world.region);
    present.readAdditionalSaveData(tag);
    EXPECT_EQ(present.getCarriedItem(), nullptr) << "an empty compound leaves the hand empty";
    EXPECT_FALSE(present.isSpawnedByNight()) << "only a byte counts";
}

TEST_F(MonsterTest, RandomArmourFollowsTheDifficulty) {
    // Holds the 20 scoped items until the test ends, so every id the armour code may pick stays
    // available during all the runs.
    std::vector<std::unique_ptr<ScopedItem<ArmorItem>>> pieces;
    const std::array<decltype(&ArmorItem::cloth), 5> materials = {
        &ArmorItem::cloth, &ArmorItem::chain, &ArmorItem::iron, &ArmorItem::diamond, &ArmorItem::gold};
    for (int32_t render = 0; render < 5; ++render) {
        for (int32_t slot = 0; slot < 4; ++slot) {
            // Four ids per material, in the order of the array above: iron (2) in slot 3 is 298 +
            // 8 + 3 = 309, and the diamond helmet is 298 + 12 + 0 = 310. Reordering the materials
            // would pair them with the wrong ids.
            pieces.push_back(std::make_unique<ScopedItem<ArmorItem>>(298 + 4 * render + slot,
                                                                     *materials[render], render, slot));
        }
    }
    world.level.levelData.time = 100;
    struct Outcome {
        int32_t armoured = 0;
        int32_t fullSets = 0;
        int32_t enchanted = 0;
    };
    // Equips 3000 new mobs at one difficulty and tallies the results. The seeds are the same for
    // each difficulty, so a difference in the tallies comes from the difficulty.
    auto run = [&](int32_t difficulty) {
        world.level.difficulty = difficulty;
        Outcome outcome;
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            TestHumanoid mob(*world.region);
            mob.random = Random(seed);
            mob._equipRandomArmor();
            const int32_t count = mob.getArmorCount();
            // Bare mobs are left out, so the share of full sets is taken only among mobs that got
            // a first piece.
            if (count == 0) {
                continue;
            }
            ++outcome.armoured;
            outcome.fullSets += count == 4 ? 1 : 0;
            if (mob.getArmor(2) != nullptr) {
                EXPECT_NE(mob.getArmor(3), nullptr) << "slot 3 is never refused";
            }
            // Compares slots 0 with 1 and 1 with 2. Slot 3 is left out because the check above
            // covers it.
            for (int32_t slot = 0; slot + 1 < 3; ++slot) {
                if (mob.getArmor(slot + 1) != nullptr) {
                    EXPECT_NE(mob.getArmor(slot), nullptr) << "the loop stops rather than skips";
                }
            }
            for (const ItemInstance* piece : mob.getAllArmor()) {
                outcome.enchanted += piece->hasUserData() ? 1 : 0;
            }
        }
        return outcome;
    };
    EXPECT_EQ(run(0).armoured, 0);
    EXPECT_EQ(run(1).armoured, 0);
    const Outcome normal = run(2);
    const Outcome hard = run(3);
    // The ratios below divide by these counts and need a fair number of samples to come near their
    // expected values.
    ASSERT_GT(normal.armoured, 100);
    ASSERT_GT(hard.armoured, 200);
    const float normalFull = static_cast<float>(normal.fullSets) / static_cast<float>(normal.armoured);
    const float hardFull = static_cast<float>(hard.fullSets) / static_cast<float>(hard.armoured);
    // Given a first piece, two more stop checks stand before slot 3.
    EXPECT_NEAR(normalFull, 0.5625f, 0.08f) << "0.75 squared";
    // With a tolerance of 0.08 the normal share may reach about 0.64 and the hard share must be at
    // least 0.73, so the two bands do not overlap and mixed-up difficulties would fail.
    EXPECT_NEAR(hardFull, 0.81f, 0.08f) << "0.9 squared";
    EXPECT_GT(hard.enchanted, 0);
}
