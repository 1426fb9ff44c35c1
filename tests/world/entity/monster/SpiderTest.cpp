/*
 * Exercises spiders and cave spiders in a small goal-testing world: stats from the factory, effect
 * immunity, climbing, light-bound targeting, jockeys, loot, poison and goal order. The fixture
 * puts one spider on the floor and lights the sky above it, so that day and night decide how
 * bright its place is. Outcomes that hang on chance are made repeatable by seeding a generator
 * just before the call under test, either with a seed searched for its first draw or by replaying
 * the same draws on a second generator. The code under test therefore has to keep the order and
 * number of its draws.
 */
#include "world/entity/monster/Spider.h"

#include "support/GoalWorld.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/monster/CaveSpider.h"
#include "world/entity/monster/Skeleton.h"
#include "world/entity/monster/SpiderGoals.h"
#include "world/item/enchanting/Enchant.h"
#include "world/level/LightLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Writes down the items it drops instead of making item entities.
template <class T>
class Dropping : public T {
public:
    using T::T;
    // Returns null, so loot code run through this class must not need the item entity. Counts of
    // one id add up over several calls.
    ItemEntity* spawnAtLocation(int32_t itemId, int32_t count) override {
        dropped[itemId] += count;
        return nullptr;
    }
    // Reading an id that never dropped through operator[] creates a zero entry, so tests can
    // compare it with 0 directly.
    std::map<int32_t, int32_t> dropped;
};

// A seed whose generator's first output is (or, with `wanted` false, is
// not) a multiple of `modulus`.
uint32_t seedWhoseFirstDraw(uint32_t modulus, bool wanted) {
    // There is no upper bound: the loop ends only on a match. With modulus 100 about one seed in a
    // hundred draws a multiple, but modulus 1 with `wanted` false would never end, and modulus 0
    // would divide by zero.
    for (uint32_t seed = 1;; ++seed) {
        Random random(seed);
        if ((random._genRandInt32() % modulus == 0) == wanted) {
            return seed;
        }
    }
}

// Full sky light over the floor of x, z -8..8, so that the sky's darkening
// sets the brightness there.
void lightOpenSky(GoalWorld& world) {
    world.dimension->updateLightRamp();
    for (int x = -8; x <= 8; ++x) {
        for (int z = -8; z <= 8; ++z) {
            // Three layers get light, kFloor + 1 to kFloor + 3. A mob higher up, or more than 8
            // blocks out, reads whatever its chunk held before.
            for (int y = GoalWorld::kFloor + 1; y < GoalWorld::kFloor + 4; ++y) {
                const TilePos at(x, y, z);
                // The shift rounds down, which negative coordinates need: -8 >> 4 is -1, where -8
                // / 16 would give chunk 0.
                world.chunks->getExistingChunk(ChunkPos(x >> 4, z >> 4))
                    ->setBrightness(LightLayer::Sky, ChunkTilePos(at), 15);
            }
        }
    }
}

class SpiderTest : public testing::Test {
protected:
    SpiderTest() : spider(world.add<Spider>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))) { lightOpenSky(world); }

    // Must stay declared before `spider`: members are initialised in this order, and the spider is
    // added to the world in the constructor's initialiser list.
    GoalWorld world;
    Spider& spider;
};

} // namespace

TEST_F(SpiderTest, KindsFromTheFactory) {
    struct Case {
        EntityType type;
        float health, width, height, scale;
        bool arthropod;
        const char* texture;
    };
    // The enchantment table is shared by the whole test program and may be filled already, so it
    // is set up only when entry 11 is absent. The next line dereferences that entry.
    if (Enchant::get(11) == nullptr) {
        Enchant::initEnchants();
    }
    const Enchant& bane = *Enchant::get(11);
    // The cave spider passes the cast to Spider below but is not an arthropod by its type id, so
    // the enchantment's bonus must leave it out.
    for (const Case& c : {Case{0x40B23, 16.0f, 1.4f, 0.9f, 1.0f, true, "mob/spider.tga"},
                          Case{0xB28, 12.0f, 0.7f, 0.5f, 0.7f, false, "mob/cave_spider.tga"}}) {
        SCOPED_TRACE(c.texture);
        std::unique_ptr<Mob> made = EntityFactory::createEntity(c.type, *world.region, Vec3(), Vec2());
        auto* kind = dynamic_cast<Spider*>(made.get());
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->getEntityTypeId(), c.type);
        EXPECT_EQ(kind->getHealth(), c.health);
        EXPECT_EQ(kind->getMaxHealth(), c.health);
        EXPECT_FLOAT_EQ(kind->bbWidth, c.width);
        EXPECT_FLOAT_EQ(kind->bbHeight, c.height);
        // The shadow follows the width: 1.4 * 0.7 = 0.98 for the spider and 0.7 * 0.7 = 0.49 for
        // the cave spider.
        EXPECT_FLOAT_EQ(kind->getShadowRadius(), c.width * 0.7f);
        EXPECT_EQ(kind->getModelScale(), c.scale);
        EXPECT_EQ(kind->rendererId, 20);
        EXPECT_EQ(kind->getTexture(), c.texture);
        EXPECT_FLOAT_EQ(kind->getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.3f);
        EXPECT_EQ(kind->isType(kEntityTypeArthropod), c.arthropod);
        EXPECT_EQ(bane.getDamageBonus(2, *kind) > 0.0f, c.arthropod) << "bane of arthropods";
    }
    EXPECT_EQ(EntityFactory::getEntityTypeName(0xB28), "CaveSpider");
}

TEST_F(SpiderTest, RefusesPoisonAndIgnoresCobwebs) {
    CaveSpider& cave = world.add<CaveSpider>(Vec3(4.5f, GoalWorld::kFeet, 4.5f));
    for (Spider* kind : {&spider, static_cast<Spider*>(&cave)}) {
        kind->addEffect(ActiveMobEffect(MobEffect::kPoison, 100));
        kind->addEffect(ActiveMobEffect(MobEffect::kSpeed, 100));
        EXPECT_FALSE(kind->hasEffect(MobEffect::kPoison));
        EXPECT_TRUE(kind->hasEffect(MobEffect::kSpeed)) << "other effects stay";
        // A value other than zero, so that a web resetting the fall distance would be noticed.
        kind->fallDistance = 3.0f;
        kind->makeStuckInWeb();
        EXPECT_FALSE(kind->isStuckInWeb);
        EXPECT_EQ(kind->fallDistance, 3.0f);
    }
}

TEST_F(SpiderTest, ClimbsAWallOnlyWhilePursuingATarget) {
    // A wall across the whole world: no path leads past it.
    world.fill({2, 64, -16}, {2, 72, 31}, FullTile(Tile::stone->id, 0));
    // The push is renewed before each tick because the collision takes it away. The spider's side
    // starts at 0.5 + 0.7 = 1.2 and the wall at 2, some three ticks off at 0.3 each, so ten leave
    // a margin.
    for (int i = 0; i < 10; ++i) {
        spider.motion.x = 0.3f;
        spider.tickInRegion(*world.region);
    }
    // Contact is checked first: a spider that had not reached the wall would pass the next check
    // for the wrong reason.
    EXPECT_TRUE(spider.horizontalCollision);
    EXPECT_FALSE(spider.isClimbing()) << "pushing against the wall without a target";
    EXPECT_LT(spider.pos.y, 64.5f);

    // The move to an entity with no path still succeeds and steers straight.
    GoalMob& beyond = world.add(Vec3(8.5f, GoalWorld::kFeet, 0.5f));
    ASSERT_TRUE(spider.getNavigation().moveTo(beyond, 1.0f));
    ASSERT_TRUE(spider.getClimberNavigation().hasTargetPos());
    bool climbed = false;
    // Stops at the first tick that finds the spider climbing and a full block above the wall's
    // foot at 64, so that onLadder() below is asked in mid-climb.
    for (int i = 0; i < 60 && !climbed; ++i) {
        spider.tickInRegion(*world.region);
        climbed = spider.isClimbing() && spider.pos.y > 65.0f;
    }
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(spider.onLadder());
}

TEST_F(SpiderTest, TargetsPlayersOnlyInTheDark) {
    world.addPlayer(Vec3(4.5f, GoalWorld::kFeet, 0.5f));
    SpiderTargetGoal goal(spider);
    // A single canUse() may refuse by chance, so one yes in 200 tries counts as willing, while in
    // daylight all 200 have to refuse.
    auto usesWithin = [&](int tries) {
        for (int i = 0; i < tries; ++i) {
            if (goal.canUse()) {
                return true;
            }
        }
        return false;
    };
    world.setDay(true);
    // The brightness is checked before the goal, so that a refusal can be put down to the light
    // and not to a badly lit world.
    EXPECT_GE(spider.getBrightness(1.0f), 0.5f);
    EXPECT_FALSE(usesWithin(200));
    world.setDay(false);
    EXPECT_LT(spider.getBrightness(1.0f), 0.5f);
    EXPECT_TRUE(usesWithin(200));
}

TEST_F(SpiderTest, FightsBackInDaylight) {
    // Daylight rules out the goal that seeks players in the dark, so a target can come only from
    // the hit.
    world.setDay(true);
    Player& player = world.addPlayer(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    ASSERT_TRUE(spider.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, player), 1));
    spider.targetSelector->tick();
    EXPECT_EQ(spider.getTarget(), &player);
}

TEST_F(SpiderTest, AChaseInLightEndsOnADrawOfAHundred) {
    Player& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    SpiderAttackGoal goal(spider);
    // The reach is a squared distance: 4 stands for two blocks, and the target's width is added to
    // the square.
    EXPECT_FLOAT_EQ(goal.getAttackReachSqr(player), 4.0f + player.bbWidth);

    struct Case {
        const char* name;
        bool day, zeroDraw, continues;
    };
    // Giving up takes both light and a zero draw; the first two rows each lack one of them.
    for (const Case& c :
         {Case{"dark, zero draw", false, true, true}, Case{"light, other draw", true, false, true},
          Case{"light, zero draw", true, true, false}}) {
        SCOPED_TRACE(c.name);
        world.setDay(c.day);
        spider.setTarget(&player);
        ASSERT_TRUE(goal.canUse());
        // Seeded after canUse(), which may draw as well, so that the draw of a hundred is the
        // first one canContinueToUse() takes.
        spider.random.setSeed(seedWhoseFirstDraw(100, c.zeroDraw));
        EXPECT_EQ(goal.canContinueToUse(), c.continues);
        EXPECT_EQ(spider.getTarget() != nullptr, c.continues);
    }
}

TEST_F(SpiderTest, SkeletonJockeyAtNightOrUnderground) {
    struct Case {
        const char* name;
        bool day, roofed, zeroDraw, jockey;
    };
    for (const Case& c :
         {Case{"day, open sky", true, false, true, false}, Case{"night", false, false, true, true},
          Case{"night, other draw", false, false, false, false},
          Case{"day, under a roof", true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        world.setDay(c.day);
        // Filling with id 0 takes away a roof left by an earlier row, so the order of the rows
        // does not matter.
        world.fill({-8, 70, -8}, {8, 70, 8}, FullTile(c.roofed ? Tile::stone->id : 0, 0));
        Spider& spawned = world.add<Spider>(Vec3(0.5f, GoalWorld::kFeet, 4.5f));
        // The jockey draw comes from the level's generator, not the spider's own. Seeding follows
        // the adding of the spider, so that finalizeSpawn() gets the first draw.
        world.level.random.setSeed(seedWhoseFirstDraw(100, c.zeroDraw));
        spawned.finalizeSpawn();
        ASSERT_EQ(spawned.riders.size(), c.jockey ? 1u : 0u);
        if (c.jockey) {
            auto* skeleton = dynamic_cast<Skeleton*>(spawned.riders[0]);
            ASSERT_NE(skeleton, nullptr);
            // Expected by day under a roof too, so the mark does not tell the time of day.
            EXPECT_TRUE(skeleton->isSpawnedByNight());
            EXPECT_EQ(skeleton->riding, &spawned);
            EXPECT_EQ(world.level.getEntity(skeleton->getOrCreateUniqueID(), false), skeleton)
                << "in the level";
        }
    }
}

TEST_F(SpiderTest, DropsStringAndAfterAPlayersHitSometimesAnEye) {
    Dropping<Spider>& dropping = world.add<Dropping<Spider>>(Vec3(4.5f, GoalWorld::kFeet, 4.5f));
    struct Case {
        int32_t looting;
        bool playerHit;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{-1, true}, Case{3, false}}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "looting " << c.looting << " seed " << seed);
            // Replays the draws of dropDeathLoot() in their order: string, looting bonus, eye,
            // second chance for the eye. With looting 2 the first two give 0 to 2 each, so 0 to 4
            // strings.
            Random expected(seed);
            uint32_t strings = expected._genRandInt32() % 3u;
            // At looting -1 the bonus draw is left out altogether, as its modulus would be 0. A
            // draw taken here anyway would shift the ones for the eye.
            if (c.looting != -1) {
                strings += expected._genRandInt32() % static_cast<uint32_t>(c.looting + 1);
            }
            bool eye = false;
            if (c.playerHit) {
                eye = expected._genRandInt32() % 3u == 0;
                // The second chance is drawn only after the first has failed. At looting 0 the
                // modulus is 1, so a draw is used up but never gives an eye; at looting 2 it
                // succeeds two times in three.
                if (!eye && c.looting + 1 != 0) {
                    eye = expected._genRandInt32() % static_cast<uint32_t>(c.looting + 1) > 0;
                }
            }
            dropping.dropped.clear();
            dropping.random.setSeed(seed);
            dropping.lastHurtByPlayerTime = c.playerHit ? 100 : 0;
            dropping.dropDeathLoot(c.looting);
            EXPECT_EQ(dropping.dropped[Spider::kStringId], static_cast<int32_t>(strings));
            EXPECT_EQ(dropping.dropped[Spider::kSpiderEyeId], eye ? 1 : 0);
        }
    }
}

TEST_F(SpiderTest, CaveSpiderPoisonsByDifficulty) {
    CaveSpider& cave = world.add<CaveSpider>(Vec3(4.5f, GoalWorld::kFeet, 0.5f));
    struct Case {
        int32_t difficulty, ticks;
    };
    // At 20 ticks a second the poison lasts 7 seconds on difficulty 2 and 15 on 3. A 0 stands for
    // no poison at all.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 140}, Case{3, 300}}) {
        SCOPED_TRACE(c.difficulty);
        world.level.difficulty = c.difficulty;
        // A new victim for each row, so that no poison or hurt state carries over from the last
        // bite.
        GoalMob& victim = world.add(Vec3(5.5f, GoalWorld::kFeet, 0.5f));
        ASSERT_TRUE(cave.doHurtTarget(victim));
        const ActiveMobEffect* poison = victim.getEffect(MobEffect::kPoison);
        EXPECT_EQ(poison != nullptr ? poison->duration : 0, c.ticks);
        if (poison != nullptr) {
            EXPECT_EQ(poison->amplifier, 0);
            EXPECT_FALSE(poison->ambient);
        }
    }
    // A plain spider's bite does not poison.
    GoalMob& victim = world.add(Vec3(5.5f, GoalWorld::kFeet, 2.5f));
    // The difficulty is still 3 from the last row, where a cave spider's poison lasts longest, so
    // the missing effect is down to the kind of spider.
    ASSERT_TRUE(spider.doHurtTarget(victim));
    EXPECT_FALSE(victim.hasEffect(MobEffect::kPoison));
}

TEST_F(SpiderTest, GoalsSoundsAndSteps) {
    auto words = [](const PrioritizedGoalList& list) {
        std::string out;
        // Each entry becomes its priority, a space, the goal's own name and a comma, as in "1
        // Float,". Goals of equal priority show up in list order, so swapping the two at 6 would
        // fail the test.
        for (const auto& entry : list.getEntries()) {
            out += std::to_string(entry.priority) + " ";
            entry.goal->appendDebugInfo(out);
            out += ",";
        }
        return out;
    };
    EXPECT_EQ(words(*spider.goalSelector),
              "1 Float,3 LeapAtTarget,4 MeleeAttack,5 RandomStroll,6 LookAtPlayer,6 RandomLookAround,");
    EXPECT_EQ(words(*spider.targetSelector), "1 HurtByTarget,2 NearestAttackableTarget,");
    EXPECT_STREQ(spider.getAmbientSound(), "mob.spider");
    EXPECT_STREQ(spider.getHurtSound(), "mob.spider");
    EXPECT_STREQ(spider.getDeathSound(), "mob.spiderdeath");

    // Clears earlier sounds, so that the last one recorded belongs to the step.
    world.effects.clear();
    spider.playStepSound(0, GoalWorld::kFloor, 0, Tile::stone->id);
    const std::vector<std::string> sounds = world.effects.soundNames();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "mob.spider.walk");
    EXPECT_EQ(world.effects.sounds.back().volume, 1.0f);
    EXPECT_EQ(world.effects.sounds.back().pitch, 1.0f);
}
