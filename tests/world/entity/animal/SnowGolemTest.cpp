/*
 * Checks a snow golem's setup, its snowball attack, the snow it leaves, the harm it takes from
 * heat and water, and its drops. Golems are made through a fixture helper that finishes their
 * setup, then driven by calling their step methods directly, and the results are read back from
 * tiles, health and the entities in the chunks. Temperature comes from a temporary biome painted
 * over the loaded chunks, which has to be done before the golem steps. Entities stay in the world
 * between rounds, so loops remove their golem or compare counts before and after.
 */
#include "world/entity/animal/SnowGolem.h"
#include "support/GoalWorld.h"
#include "support/ItemTestEnvironment.h"
#include "support/ScopedBiome.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/goal/ArrowAttackGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/projectile/Snowball.h"
#include "world/level/Weather.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int32_t kTestBiome = 201;
// The golem's search accepts this type as a target, while the mob that world.add makes without a
// type is passed over.
constexpr EntityType kMonster = 0xB70;

class SnowGolemTest : public testing::Test {
protected:
    SnowGolemTest() { ItemTestEnvironment::registerItems(); }

    // Adds a golem and runs postInit, which adding alone leaves to the caller. The world owns the
    // golem, so the returned reference must not outlive it.
    SnowGolem& golem(const Vec3& at) {
        SnowGolem& made = world.add<SnowGolem>(at);
        made.postInit();
        return made;
    }
    // Every column of the loaded chunks in this biome.
    void everywhere(const Biome& biome) {
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    chunk->setBiome(biome, x, z);
                }
            }
        }
    }
    // Counts live entities, not stack sizes: one item entity holding several items counts as 1.
    // Removed entities may still sit in the chunk's list and are skipped. Pass an itemId only with
    // the item entity type, because the cast to ItemEntity is unchecked.
    int count(EntityType type, int itemId = -1) {
        int n = 0;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() != type || entity->removed) {
                    continue;
                }
                n += itemId == -1                                                     ? 1
                     : static_cast<const ItemEntity&>(*entity).item.getId() == itemId ? 1
                                                                                      : 0;
            }
        }
        return n;
    }
    bool snowAt(int x, int y, int z) { return world.region->getTile(x, y, z) == Tile::topSnow->id; }

    GoalWorld world;
};

} // namespace

TEST_F(SnowGolemTest, ItIsAGolemWithASnowballAttackAndAMonsterSearch) {
    std::unique_ptr<Mob> made =
        EntityFactory::createEntity(SnowGolem::kType, *world.region, Vec3(0.5f, 64.0f, 0.5f), Vec2());
    // This checked cast has to pass before the static_cast below may be used.
    ASSERT_NE(dynamic_cast<SnowGolem*>(made.get()), nullptr);
    EXPECT_EQ(made->rendererId, 44);
    EXPECT_EQ(made->getTexture(), "mob/snow_golem.png");
    EXPECT_FLOAT_EQ(made->bbWidth, 0.4f);
    EXPECT_FLOAT_EQ(made->bbHeight, 1.8f);
    EXPECT_EQ(made->getAttribute(SharedAttributes::health).getDefaultValue(), 4.0f);
    EXPECT_EQ(made->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.2f);
    EXPECT_STREQ(made->getHurtSound(), "none");
    EXPECT_STREQ(made->getDeathSound(), "none");
    EXPECT_FALSE(made->removeWhenFarAway());
    const auto& goals = made->goalSelector->getEntries();
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_NE(dynamic_cast<ArrowAttackGoal*>(goals[0].goal.get()), nullptr);
    // rangedAttackGoal is a plain pointer to the goal that the selector owns.
    EXPECT_EQ(static_cast<SnowGolem&>(*made).rangedAttackGoal, goals[0].goal.get()) << "the renderer's view";
    ASSERT_EQ(made->targetSelector->getEntries().size(), 1u);
    EXPECT_NE(dynamic_cast<NearestAttackableTargetGoal*>(made->targetSelector->getEntries()[0].goal.get()),
              nullptr);
}

// The target search reaches the follow range (16) that every mob has, not
// the 6 given to it.
TEST_F(SnowGolemTest, ItThrowsSnowballsAtAMonsterWithinItsFollowRangeOnly) {
    SnowGolem& snow = golem(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // The monster starts 17 blocks away, just past the range of 16, while the other creature is
    // only 5 away. Having no target therefore shows both the distance limit and the choice by
    // type.
    GoalMob& far = world.add(Vec3(17.5f, GoalWorld::kFeet, 0.5f), kMonster);
    world.add(Vec3(-4.5f, GoalWorld::kFeet, 0.5f));
    for (int i = 0; i < 30; ++i) {
        snow.newServerAiStep();
    }
    EXPECT_EQ(snow.getTarget(), nullptr) << "a creature near, a monster beyond 16";
    EXPECT_EQ(count(Snowball::kType), 0);

    // Eight blocks is inside 16 but outside 6, so being targeted here shows which of the two
    // ranges counts.
    far.setPos(Vec3(8.5f, GoalWorld::kFeet, 0.5f));
    // Finding a target and throwing take several steps, so the loop allows up to 60 and ends at
    // the first snowball.
    for (int i = 0; i < 60 && count(Snowball::kType) == 0; ++i) {
        snow.newServerAiStep();
    }
    EXPECT_EQ(snow.getTarget(), &far);
    EXPECT_GE(count(Snowball::kType), 1);
}

TEST_F(SnowGolemTest, ItLeavesSnowBelow081AndMeltsAbove1) {
    struct Case {
        float temperature;
        bool snow;
        bool melts;
    };
    // The values sit on both sides of each limit: 0.8 still leaves snow and 0.81 does not, while
    // 1.0 does no harm and 1.2 does. Between them the golem neither leaves snow nor melts.
    const Case cases[] = {{0.5f, true, false},
                          {0.8f, true, false},
                          {0.81f, false, false},
                          {1.0f, false, false},
                          {1.2f, false, true}};
    for (const Case& c : cases) {
        ScopedBiome biome(kTestBiome, c.temperature);
        everywhere(*biome);
        // Clearing the layer removes snow left by the case before, which would otherwise be
        // counted for this one.
        world.fill({-2, 64, -2}, {3, 64, 3}, FullTile(0, 0));
        // One corner is taken by stone and keeps it.
        world.fill({1, 64, 1}, {1, 64, 1}, FullTile(Tile::stone->id, 0));
        // At x and z 1.0 the golem stands where four tiles meet, so a single step can reach tiles
        // 0 and 1 on both axes.
        SnowGolem& snow = golem(Vec3(1.0f, GoalWorld::kFeet, 1.0f));
        const float health = snow.getHealth();
        snow.aiStep();
        EXPECT_EQ(snowAt(0, 64, 0), c.snow) << c.temperature;
        EXPECT_EQ(snowAt(1, 64, 0), c.snow) << c.temperature;
        EXPECT_EQ(snowAt(0, 64, 1), c.snow) << c.temperature;
        EXPECT_EQ(world.region->getTile(1, 64, 1), Tile::stone->id);
        EXPECT_EQ(snow.getHealth(), c.melts ? health - 1.0f : health) << c.temperature;
        snow.remove();
    }
}

TEST_F(SnowGolemTest, WaterAndRainHurtItOutOfWorld) {
    // At 0.9 the golem does not melt, so the lost point of health must come from the water or the
    // rain.
    ScopedBiome biome(kTestBiome, 0.9f);
    everywhere(*biome);
    SnowGolem& wet = golem(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // The flag is set by hand and no water is placed; aiStep acts on the flag.
    wet.wasInWater = true;
    const float health = wet.getHealth();
    wet.aiStep();
    EXPECT_EQ(wet.getHealth(), health - 1.0f);

    // Rain reaches the head of one under the open sky.
    world.dimension->tileSource.reset(world.region.get());
    Weather& weather = world.dimension->getWeather();
    weather.rain = weather.oRain = 1.0f;
    SnowGolem& rained = golem(Vec3(8.5f, GoalWorld::kFeet, 8.5f));
    ASSERT_TRUE(rained.isInWaterOrRain());
    rained.aiStep();
    // The first golem's starting health serves here too, since both are new golems with the same
    // maximum.
    EXPECT_EQ(rained.getHealth(), health - 1.0f);
    weather.rain = weather.oRain = 0.0f;
    (void)world.dimension->tileSource.release();
}

TEST_F(SnowGolemTest, ItDropsTheLowFourBitsOfOneDrawInSnowballsWhateverTheLooting) {
    int low = 99;
    int high = -1;
    for (int i = 0; i < 64; ++i) {
        SnowGolem& snow = golem(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
        snow.random.setSeed(static_cast<uint32_t>(i));
        // The copy is taken after seeding, so it yields the same value that dropDeathLoot will
        // draw. Masking with 15 keeps the low four bits: a draw ending in binary 0111 means 7
        // snowballs, one ending in 0000 means none.
        Random copy = snow.random;
        const int expected = static_cast<int>(copy._genRandInt32() & 15u);
        // Snowballs from earlier rounds stay in the world, so only the difference belongs to this
        // golem.
        const int before = count(ItemEntity::kType, SnowGolem::kSnowball);
        // Looting runs through 0 to 3 over the rounds, yet the expected number ignores it.
        snow.dropDeathLoot(i % 4);
        const int dropped = count(ItemEntity::kType, SnowGolem::kSnowball) - before;
        EXPECT_EQ(dropped, expected);
        low = std::min(low, dropped);
        high = std::max(high, dropped);
        snow.remove();
    }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, 15);
}
