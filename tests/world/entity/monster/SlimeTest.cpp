/*
 * Checks slimes from spawn rules and size through movement, goals and contact damage to splitting
 * and saving, with magma cubes joining in the save tests. Size is the value most of the tests turn
 * on, since box, health, speed, damage, loot and number of young follow from it. Where chance is
 * involved, a second generator gets the same seed and replays the draws, so the order in which the
 * slime draws its numbers is part of what is tested. Controls and goals are mostly ticked by hand;
 * the landing and peaceful tests tick the whole slime instead.
 */
#include "world/entity/monster/Slime.h"

#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "support/GoalWorld.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/monster/LavaSlime.h"
#include "world/entity/monster/SlimeGoals.h"
#include "world/entity/monster/SlimeMoveControl.h"
#include "world/level/GeneratorType.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class SlimeTest : public testing::Test {
protected:
    SlimeTest() : world(2), slime(world.add<Slime>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))) {
        // Above peaceful, since at difficulty 0 a slime removes itself when ticked.
        world.level.difficulty = 2;
    }

    // The slimes in the level's chunks other than `except`, not removed.
    std::vector<Slime*> slimes(const Slime* except = nullptr) {
        std::vector<Slime*> found;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                // The cast accepts derived classes too, so a magma cube in the level is listed as
                // well.
                auto* other = dynamic_cast<Slime*>(entity.get());
                if (other != nullptr && other != except && !other->removed) {
                    found.push_back(other);
                }
            }
        }
        return found;
    }
    // Whether a slime chunk (independent of the world) holds the column.
    static bool isSlimeChunk(int32_t chunkX, int32_t chunkZ) {
        // The seed is chunkX times the constant, xor chunkZ, in unsigned arithmetic, so negative
        // chunks wrap in a defined way. About one chunk in ten passes. The world's own seed has no
        // part in it.
        Random random(static_cast<uint32_t>(chunkX) * 522133279u ^ static_cast<uint32_t>(chunkZ));
        return random._genRandInt32() % 10u == 0;
    }
    // How many of `tries` spawn checks of `checked` pass.
    static int32_t passes(Slime& checked, int32_t tries) {
        // A spawn check draws from the slime's generator, so repeated calls on the same slime can
        // differ. Callers ask whether some or none pass, not how many.
        int32_t n = 0;
        for (int32_t i = 0; i < tries; ++i) {
            n += checked.checkSpawnRules() ? 1 : 0;
        }
        return n;
    }
    void setBiome(int32_t x, int32_t z, int32_t biomeId) {
        // The shift finds the chunk and the mask the column inside it, for negative positions too:
        // x = -1 gives chunk -1, column 15.
        world.chunks->getExistingChunk(ChunkPos(x >> 4, z >> 4))
            ->setBiome(*Biome::biomes[biomeId], x & 15, z & 15);
    }

    // Declared before the slime, which the constructor takes from this world.
    GoalWorld world;
    Slime& slime;
};

} // namespace

TEST_F(SlimeTest, SizeSetsBoxHealthSpeedDamageAndSounds) {
    struct Case {
        int32_t size;
        float health, speed, damage;
        bool hurtsPlayers;
        int32_t loot;
        const char* sound;
    };
    // Experience is paid after a recent hit by a player. The check after the loop sets this to 0
    // and expects none.
    slime.lastHurtByPlayerTime = 100;
    // Health is the size squared (1, 4, 16) and speed is 0.2 plus 0.1 for each size step (0.3,
    // 0.4, 0.6). Size 1 is the one that does no damage and has loot; 0 in the loot column means
    // none.
    for (const Case& c : {Case{1, 1.0f, 0.3f, 0.0f, false, 341, "mob.slime.small"},
                          Case{2, 4.0f, 0.4f, 2.0f, true, 0, "mob.slime.big"},
                          Case{4, 16.0f, 0.6f, 4.0f, true, 0, "mob.slime.big"}}) {
        SCOPED_TRACE(c.size);
        slime.setSlimeSize(c.size);
        EXPECT_EQ(slime.getSlimeSize(), c.size);
        // Compared exactly, so the literal matters: 0.51f is a different float and would fail
        // here.
        EXPECT_EQ(slime.bbWidth, 0.51000005f * static_cast<float>(c.size));
        EXPECT_EQ(slime.bbHeight, slime.bbWidth);
        EXPECT_EQ(slime.getHealth(), c.health);
        EXPECT_EQ(slime.getMaxHealth(), c.health);
        EXPECT_FLOAT_EQ(slime.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), c.speed);
        EXPECT_EQ(slime.getAttribute(SharedAttributes::attackDamage).getCurrentValue(), c.damage);
        EXPECT_EQ(slime.getShadowRadius(), 0.25f * static_cast<float>(c.size));
        EXPECT_EQ(slime.canDamagePlayer(), c.hurtsPlayers);
        EXPECT_EQ(slime.getDeathLoot(), c.loot);
        EXPECT_EQ(slime.getExperienceReward(), c.size);
        EXPECT_STREQ(slime.getHurtSound(), c.sound);
        EXPECT_STREQ(slime.getDeathSound(), c.sound);
        EXPECT_STREQ(slime.getSquishSound(), c.sound);
    }
    slime.lastHurtByPlayerTime = 0;
    EXPECT_EQ(slime.getExperienceReward(), 0) << "without a player's hit";

    // A client copy's box follows the synchronised size.
    Slime copy(*world.region);
    // The size goes in through the synchronised data and not through setSlimeSize, so the update
    // hook has to resize the box by itself.
    copy.entityData.set<int8_t>(Slime::kDataSize, 2);
    copy.onSynchedDataUpdate(Slime::kDataSize);
    EXPECT_EQ(copy.bbWidth, 0.51000005f * 2.0f);
    EXPECT_EQ(copy.bbHeight, copy.bbWidth);
    EXPECT_EQ(slime.getAmbientSound(), nullptr);
}

TEST_F(SlimeTest, SpawnsAsOneTwoOrFour) {
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Both generators start from the same seed, so the size must come from the slime's first
        // draw. Remainders 0, 1 and 2 shift to sizes 1, 2 and 4.
        Random expected(seed);
        slime.random.setSeed(seed);
        slime.finalizeSpawn();
        EXPECT_EQ(slime.getSlimeSize(), 1 << (expected._genRandInt32() % 3u));
        seen.insert(slime.getSlimeSize());
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 4}));
}

TEST_F(SlimeTest, SizeSaveKey) {
    struct Case {
        const char* name;
        std::unique_ptr<Tag> saved;
        int32_t size;
    };
    // Zero and below load as 1, and so does an int tag, because the key counts only as a byte.
    // Size 3 is kept, although spawning does not produce it.
    Case cases[] = {{"missing", nullptr, 1},
                    {"zero", std::make_unique<ByteTag>(int8_t{0}), 1},
                    {"negative", std::make_unique<ByteTag>(int8_t{-5}), 1},
                    {"three", std::make_unique<ByteTag>(int8_t{3}), 3},
                    {"four", std::make_unique<ByteTag>(int8_t{4}), 4},
                    {"an int", std::make_unique<IntTag>(4), 1}};
    // The loop takes a mutable reference because the tag is moved out of the case into the
    // compound. A null tag leaves the key out.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundTag tag;
        if (c.saved != nullptr) {
            tag.put("Size", std::move(c.saved));
        }
        Slime loaded(*world.region);
        loaded.readAdditionalSaveData(tag);
        EXPECT_EQ(loaded.getSlimeSize(), c.size);
        EXPECT_EQ(loaded.bbWidth, 0.51000005f * static_cast<float>(c.size));
        CompoundTag written;
        // Writes what was loaded and not what was read: a saved -5 goes back out as 1.
        loaded.addAdditionalSaveData(written);
        EXPECT_EQ(written.getByte("Size"), c.size) << "the size itself";
    }

    // Through the factory, kind and size come back.
    LavaSlime& cube = world.add<LavaSlime>(Vec3(4.5f, GoalWorld::kFeet, 4.5f));
    // The two sizes differ, so that mixing up the two records would show.
    slime.setSlimeSize(4);
    cube.setSlimeSize(2);
    for (Slime* saved : {&slime, static_cast<Slime*>(&cube)}) {
        CompoundTag tag;
        ASSERT_TRUE(saved->save(tag));
        std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
        auto* back = dynamic_cast<Slime*>(loaded.get());
        ASSERT_NE(back, nullptr);
        // A magma cube would pass the cast to Slime as well, so the type id is what proves that
        // the kind came back.
        EXPECT_EQ(back->getEntityTypeId(), saved->getEntityTypeId());
        EXPECT_EQ(back->getSlimeSize(), saved->getSlimeSize());
        EXPECT_EQ(back->getHealth(), saved->getHealth());
    }
}

// Save and load again and again: a slime or magma cube stays where it was,
// whether its record has a "Pos" or not.
TEST_F(SlimeTest, SavingAndLoadingNeverMovesIt) {
    for (const bool withPos : {true, false}) {
        for (const int32_t saveId : {37, 42}) { // a slime, a magma cube
            for (const int8_t size : {int8_t{1}, int8_t{2}, int8_t{4}}) {
                SCOPED_TRACE(testing::Message()
                             << "Pos " << withPos << ", id " << saveId << ", size " << +size);
                CompoundTag tag;
                tag.putInt("id", saveId);
                tag.putByte("Size", size);
                // Without a Pos the loader settles the place itself. The test does not assume
                // where that is; it takes the first loaded position as the reference.
                if (withPos) {
                    tag.put("Pos", ListTagFloatAdder(3.5f)(GoalWorld::kFeet)(6.5f).done());
                }
                std::unique_ptr<Entity> first = EntityFactory::loadEntity(&tag, *world.region);
                ASSERT_NE(first, nullptr);
                // Copied by value, since the entity itself is replaced in each round.
                const Vec3 at = first->pos;
                std::unique_ptr<Entity> again = std::move(first);
                // Each round saves the entity that the round before loaded, so even a small shift
                // per load would add up. The positions are compared exactly for the same reason.
                for (int round = 0; round < 3; ++round) {
                    CompoundTag saved;
                    ASSERT_TRUE(again->save(saved));
                    again = EntityFactory::loadEntity(&saved, *world.region);
                    ASSERT_NE(again, nullptr);
                    EXPECT_EQ(again->pos.x, at.x);
                    EXPECT_EQ(again->pos.y, at.y);
                    EXPECT_EQ(again->pos.z, at.z);
                    EXPECT_EQ(static_cast<Slime&>(*again).getSlimeSize(), size);
                }
            }
        }
    }
}

TEST_F(SlimeTest, ADeadSlimeSplitsIntoHalves) {
    std::set<size_t> counts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Slime& big = world.add<Slime>(Vec3(8.5f + static_cast<float>(seed), GoalWorld::kFeet, 8.5f));
        big.setSlimeSize(4);
        // Splitting needs a dead slime. Health is set to zero directly, so no damage or death code
        // runs first and uses up draws.
        big.getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
        // Seeded just before remove, so that the number of children is the first draw taken from
        // this seed.
        big.random.setSeed(seed);
        // Taken while the parent is still listed, which is why the count at the end of the loop is
        // one less than this.
        const std::vector<Slime*> before = slimes();
        big.remove();
        big.remove(); // a second call splits no more
        EXPECT_TRUE(big.removed);
        std::vector<Slime*> children;
        for (Slime* found : slimes()) {
            // Slimes not in the earlier list are the children. Earlier seeds leave none behind,
            // because each pass removes its own.
            if (std::find(before.begin(), before.end(), found) == before.end()) {
                children.push_back(found);
            }
        }
        Random expected(seed);
        // Two to four children: a draw with remainder 0 gives 2, and remainder 2 gives 4.
        ASSERT_EQ(children.size(), 2u + expected._genRandInt32() % 3u);
        counts.insert(children.size());
        for (size_t i = 0; i < children.size(); ++i) {
            Slime& child = *children[i];
            EXPECT_EQ(child.getSlimeSize(), 2);
            // Full health for size 2, not a share of the parent's.
            EXPECT_EQ(child.getHealth(), 4.0f);
            // The corners of a square around the parent, half a tile up.
            EXPECT_FLOAT_EQ(std::abs(child.pos.x - big.pos.x), 0.5f);
            EXPECT_FLOAT_EQ(std::abs(child.pos.z - big.pos.z), 0.5f);
            EXPECT_FLOAT_EQ(child.pos.y, big.pos.y + 0.5f);
            child.remove(); // with health left: no split
        }
        EXPECT_EQ(slimes().size(), before.size() - 1) << "healthy children go without a split";
    }
    EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4}));

    // Size 2 splits into size 1; size 1 does not split.
    Slime& medium = world.add<Slime>(Vec3(-8.5f, GoalWorld::kFeet, -8.5f));
    medium.setSlimeSize(2);
    medium.getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
    const size_t before = slimes().size();
    medium.remove();
    const std::vector<Slime*> after = slimes();
    ASSERT_GE(after.size(), before + 2);
    Slime& small = *after.back();
    EXPECT_EQ(small.getSlimeSize(), 1);
    small.getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
    const size_t smallBefore = slimes().size();
    small.remove();
    // The count falls by exactly one: the small slime has gone and nothing has taken its place.
    EXPECT_EQ(slimes().size(), smallBefore - 1);
}

TEST_F(SlimeTest, PeacefulRemovesWithoutSplitting) {
    // A size that can split, so that children would show in the count below.
    slime.setSlimeSize(4);
    world.level.difficulty = 0;
    const size_t before = slimes().size();
    slime.tickInRegion(*world.region);
    EXPECT_TRUE(slime.removed);
    EXPECT_EQ(slimes().size(), before - 1);
}

TEST_F(SlimeTest, TouchHurtsPlayersFromSizeTwo) {
    Player& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    struct Case {
        int32_t size;
        float dx;
        bool hurts;
    };
    // The positions are 0.5 apart in y.
    for (const Case& c : {Case{1, 0.3f, false}, Case{2, 1.2f, false}, Case{2, 1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " dx " << c.dx);
        slime.setSlimeSize(c.size);
        player.setPos(Vec3(slime.pos.x + c.dx, slime.pos.y + 0.5f, slime.pos.z));
        // Lets each touch count on its own, whatever the row before did to the player.
        player.invulnerableTime = 0;
        const float health = player.getHealth();
        world.effects.clear();
        slime.playerTouch(player);
        EXPECT_EQ(player.getHealth(), c.hurts ? health - 2.0f : health);
        const std::vector<std::string> sounds = world.effects.soundNames();
        // The attack sound goes with damage done: once for the hit, not at all for a touch without
        // effect.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "mob.attack"), c.hurts ? 1 : 0);
    }
}

TEST_F(SlimeTest, HopsAfterRestingOnTheGround) {
    slime.setSlimeSize(2);
    SlimeMoveControl& control = slime.getSlimeMoveControl();
    struct Case {
        bool aggressive;
        int32_t least, most;
    };
    // A rest is 10 plus a draw from 0 to 19, so 10 to 29 ticks. An aggressive slime divides it by
    // three in whole numbers: 10 / 3 = 3 and 29 / 3 = 9.
    for (const Case& c : {Case{false, 10, 29}, Case{true, 3, 9}}) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "aggressive " << c.aggressive << " seed " << seed);
            slime.onGround = true;
            control.jumpDelay = 0;
            // Passing the yaw it already has sets the aggressive flag without asking for a turn.
            control.setDirection(slime.yRot, c.aggressive);
            slime.random.setSeed(seed);
            Random expected(seed);
            const int32_t delay =
                (10 + static_cast<int32_t>(expected._genRandInt32() % 20u)) / (c.aggressive ? 3 : 1);
            // A wish to move lasts for one tick, so it is given again before each tick, here and
            // in the loop below.
            control.setWantedMovement(1.0f);
            control.tick();
            ASSERT_TRUE(slime.getJumpControl().isJumping()) << "no delay left: it hops";
            // Uses up the jump request, so that a later isJumping answers for a new hop and not
            // for this one.
            slime.getJumpControl().tick();
            EXPECT_EQ(control.jumpDelay, delay);
            EXPECT_GE(delay, c.least);
            EXPECT_LE(delay, c.most);
            int32_t rested = 0;
            // Counts the ticks without a hop; the limit of 100 ends the loop if none comes. With a
            // delay of 10 the slime stands for ten ticks and hops on the next.
            for (; rested < 100; ++rested) {
                control.setWantedMovement(1.0f);
                control.tick();
                if (slime.getJumpControl().isJumping()) {
                    break;
                }
                EXPECT_EQ(slime.forwardInput, 0.0f);
                EXPECT_EQ(slime.speed, 0.0f);
            }
            slime.getJumpControl().tick();
            EXPECT_EQ(rested, delay);
        }
    }
    // In the air it keeps its speed and does not hop.
    slime.onGround = false;
    // With no delay left, being in the air is all that keeps it from hopping.
    control.jumpDelay = 0;
    control.setWantedMovement(1.0f);
    control.tick();
    // The speed of size 2, 0.4, times the wanted 1.0.
    EXPECT_FLOAT_EQ(slime.forwardInput, 0.4f);
    EXPECT_FALSE(slime.getJumpControl().isJumping());
    // Without a wish it stands.
    control.tick();
    EXPECT_EQ(slime.forwardInput, 0.0f);
}

TEST_F(SlimeTest, TurnsAtMostThirtyDegreesTheShortWay) {
    SlimeMoveControl& control = slime.getSlimeMoveControl();
    struct Case {
        float from, wanted, to;
    };
    // From 10 to 350 the difference of 340 wraps to -20, so the slime ends at -10 and not at 350.
    // From 170 to -170 it turns 20 forward to 190: the result is not wrapped back into a fixed
    // range.
    for (const Case& c : {Case{0.0f, 90.0f, 30.0f}, Case{10.0f, 350.0f, -10.0f}, Case{0.0f, -20.0f, -20.0f},
                          Case{170.0f, -170.0f, 190.0f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.wanted);
        slime.yRot = c.from;
        control.setDirection(c.wanted, false);
        control.tick();
        EXPECT_FLOAT_EQ(slime.yRot, c.to);
        EXPECT_EQ(slime.yBodyRot, slime.yRot);
        EXPECT_EQ(slime.yHeadRot, slime.yRot);
    }
}

TEST_F(SlimeTest, GoalsFlagsAndWords) {
    std::string words;
    std::vector<int32_t> flags;
    for (const auto& entry : slime.goalSelector->getEntries()) {
        entry.goal->appendDebugInfo(words);
        words += ",";
        flags.push_back(entry.goal->getRequiredControlFlags());
    }
    EXPECT_EQ(words, "SlimeFloat,SlimeAttack,SlimeRandomDirection,SlimeKeepOnJumping,");
    // In bits, 5 and 2 have nothing in common, so a hopping goal and a turning goal do not compete
    // for a control. The two turning goals share theirs, as do the two hopping ones.
    EXPECT_EQ(flags, (std::vector<int32_t>{5, 2, 2, 5}));

    // The attack goal gives up after 300 ticks.
    Player& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    slime.setTarget(&player);
    // A goal of the test's own, not the one in the selector, so nothing else advances its counter.
    SlimeAttackGoal attack(slime);
    ASSERT_TRUE(attack.canUse());
    attack.start();
    int32_t kept = 0;
    // The counter goes down inside canContinueToUse, with no tick between calls. It answers yes
    // 299 times and no on the 300th call; the limit of 400 stops a goal that does not give up.
    while (kept < 400 && attack.canContinueToUse()) {
        ++kept;
    }
    EXPECT_EQ(kept, 299);
}

TEST_F(SlimeTest, LandingScattersFragmentsAndSquashes) {
    slime.setSlimeSize(2);
    slime.setPos(Vec3(0.5f, GoalWorld::kFeet + 1.0f, 0.5f));
    slime.onGround = false;
    bool landed = false;
    for (int i = 0; i < 40 && !landed; ++i) {
        // Cleared before each tick, so that what remains after the loop comes from the landing
        // tick alone.
        world.effects.clear();
        slime.tickInRegion(*world.region);
        landed = slime.onGround;
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(world.effects.count(static_cast<ParticleType>(Slime::kSlimeParticle)), 16);
    for (const auto& particle : world.effects.particles) {
        EXPECT_EQ(particle.position.y, slime.bb.min.y);
        EXPECT_LE(std::abs(particle.position.x - slime.pos.x), 1.0f);
    }
    // Landing sets the squish to -0.5, and the same tick already eases it by a factor of 0.6,
    // which leaves -0.3.
    EXPECT_FLOAT_EQ(slime.targetSquish, -0.5f * 0.6f);
}

TEST_F(SlimeTest, SwampSpawnsFollowTheMoon) {
    // A swamp column outside any slime chunk.
    int32_t x = 0;
    // Steps one chunk at a time along z = 0, so that the slime chunk rule cannot account for any
    // spawn seen here.
    while (isSlimeChunk(x >> 4, 0)) {
        x += 16;
    }
    slime.setPos(Vec3(static_cast<float>(x) + 0.5f, GoalWorld::kFeet, 0.5f));
    world.setDay(false);
    struct Case {
        const char* name;
        int32_t day, difficulty, size;
        bool swamp, flat, some;
    };
    for (const Case& c :
         {Case{"full moon", 0, 2, 1, true, false, true}, Case{"new moon", 4, 2, 1, true, false, false},
          Case{"half moon", 2, 2, 1, true, false, true}, Case{"not a swamp", 0, 2, 1, false, false, false},
          Case{"peaceful, size 2", 0, 0, 2, true, false, false},
          Case{"peaceful, size 1", 0, 0, 1, true, false, true},
          Case{"flat world", 0, 2, 1, true, true, true}}) {
        SCOPED_TRACE(c.name);
        // A day is 19200 ticks here, so day 4 is time 76800, the new moon.
        world.level.getLevelData().time = c.day * 19200;
        world.level.difficulty = c.difficulty;
        world.level.getLevelData().generator = c.flat ? GeneratorType::Flat : GeneratorType::Infinite;
        setBiome(x, 0, c.swamp ? BiomeId::kSwampland : BiomeId::kPlains);
        slime.setSlimeSize(c.size);
        // Each pass depends on chance, so the test asks whether any of 200 tries succeeds. A row
        // that forbids spawning must fail all of them.
        EXPECT_EQ(passes(slime, 200) > 0, c.some);
    }
    // On a flat world a first draw other than 1 in its low two bits fails.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random first(seed);
        // Seeds whose first draw ends in 1 are left out, because such a check goes on to other
        // conditions and could end either way.
        if ((first._genRandInt32() & 3u) != 1) {
            slime.random.setSeed(seed);
            EXPECT_FALSE(slime.checkSpawnRules()) << seed;
        }
    }
}

TEST_F(SlimeTest, SlimeChunksBelowFortySpawnWhateverTheWorld) {
    // -100 means not found; it lies outside the chunks searched, -2 to 2.
    int32_t slimeChunk = -100;
    int32_t plainChunk = -100;
    for (int32_t cx = -2; cx <= 2; ++cx) {
        if (isSlimeChunk(cx, 0)) {
            slimeChunk = cx;
        } else {
            plainChunk = cx;
        }
    }
    ASSERT_NE(slimeChunk, -100) << "no slime chunk in the fixture";
    ASSERT_NE(plainChunk, -100);
    struct Case {
        const char* name;
        int32_t chunkX, y;
        bool some;
    };
    // The height limit is strict: y 30 allows spawns in a slime chunk and y 40 does not.
    for (const Case& c :
         {Case{"slime chunk, y 30", slimeChunk, 30, true}, Case{"slime chunk, y 40", slimeChunk, 40, false},
          Case{"other chunk, y 30", plainChunk, 30, false}}) {
        SCOPED_TRACE(c.name);
        // The middle of the chunk, also on the negative side: chunk -2 gives x = -24, and -24 >> 4
        // is -2 again. The z of 8 stays in chunk 0, the row that was searched.
        const int32_t x = c.chunkX * 16 + 8;
        // Puts a stone tile under the feet at each height tried.
        world.fill({x, c.y - 1, 8}, {x, c.y - 1, 8}, FullTile(Tile::stone->id, 0));
        slime.setPos(Vec3(static_cast<float>(x) + 0.5f, static_cast<float>(c.y), 8.5f));
        for (uint32_t seed : {1u, 99u}) {
            world.level.getLevelData().seed = seed; // the world's seed plays no part
            EXPECT_EQ(passes(slime, 300) > 0, c.some);
        }
    }
}

TEST_F(SlimeTest, WandersInRandomDirectionsWithoutATarget) {
    SlimeRandomDirectionGoal goal(slime);
    SlimeMoveControl& control = slime.getSlimeMoveControl();
    slime.onGround = false;
    EXPECT_FALSE(goal.canUse()) << "in the air";
    slime.onGround = true;
    ASSERT_TRUE(goal.canUse());
    slime.random.setSeed(5);
    Random expected(5);
    // Two draws in a fixed order, the timer first (40 to 99 ticks) and then the yaw (0 to 359).
    // Swapping them in the goal would break both expectations.
    const int32_t timer = 40 + static_cast<int32_t>(expected._genRandInt32() % 60u);
    const auto yaw = static_cast<float>(expected._genRandInt32() % 360u);
    // Set so that the check below can show the goal clearing it.
    control.aggressive = true;
    goal.tick();
    EXPECT_EQ(control.wantedYaw, yaw);
    EXPECT_FALSE(control.aggressive);
    // The direction holds until the timer runs out.
    for (int32_t i = 1; i < timer; ++i) {
        slime.random.setSeed(77);
        goal.tick();
        ASSERT_EQ(control.wantedYaw, yaw) << i;
    }
    Player& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    slime.setTarget(&player);
    EXPECT_FALSE(goal.canUse()) << "with a target";

    // Floating: hops and moves at 1.2 while in water.
    SlimeFloatGoal floating(slime);
    EXPECT_FALSE(floating.canUse());
    world.fill({-1, 64, -1}, {1, 65, 1}, FullTile(Tile::stillWater->id, 0));
    slime.setPos(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // The slime is not ticked here, so its water state has to be brought up to date by hand before
    // canUse can see the water just placed.
    slime.updateInWaterState();
    ASSERT_TRUE(floating.canUse());
    floating.tick();
    EXPECT_TRUE(control.hasWanted());
    EXPECT_FLOAT_EQ(control.getSpeedModifier(), 1.2f);
}
