/*
 * Checks a silverfish's starting settings and two of its goals: the one that breaks egg tiles open
 * after an attacker's hit, and the one that turns a host tile into an egg while the silverfish
 * vanishes. The fixture puts one silverfish into a small goal world, and the tests call canUse,
 * start and tick on the goals by hand instead of ticking the level, so each step can be counted.
 * Chance is handled by copying or seeding the silverfish's generator, or by trying many times.
 * Results are read back as tiles in the region and entities in the chunks.
 */
#include "world/entity/monster/Silverfish.h"

#include "support/GoalWorld.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/SilverfishMergeWithStoneGoal.h"
#include "world/entity/ai/goal/SilverfishWakeUpFriendsGoal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A silverfish at (0.5, 64, 0.5) on the stone floor of a goal world.
class SilverfishTest : public testing::Test {
protected:
    SilverfishTest() : silverfish(world.add<Silverfish>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))) {}

    // Walks the entity lists of the chunks and skips entries marked removed, so a silverfish that
    // has gone but still sits in its chunk's list is not counted.
    int32_t countSilverfish() {
        int32_t n = 0;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                n += entity->getEntityTypeId() == Silverfish::kType && !entity->removed ? 1 : 0;
            }
        }
        return n;
    }
    void set(const TilePos& at, FullTile tile) { world.fill(at, at, tile); }

    // Must stay declared before the reference below: members are initialised in this order, and
    // the silverfish comes from world.add.
    GoalWorld world;
    Silverfish& silverfish;
};

// Pairs each goal's priority with its debug word, in list order, so one comparison covers which
// goals exist, their priorities and their order.
std::vector<std::pair<int32_t, std::string>> words(const PrioritizedGoalList& list) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const PrioritizedGoalList::Entry& entry : list.getEntries()) {
        std::string word;
        entry.goal->appendDebugInfo(word);
        out.emplace_back(entry.priority, word);
    }
    return out;
}

} // namespace

TEST_F(SilverfishTest, ConstructionSettingsAndGoals) {
    EXPECT_EQ(silverfish.getEntityTypeId(), 0x40B27);
    EXPECT_EQ(silverfish.rendererId, 21);
    EXPECT_EQ(silverfish.getTexture(), "mob/silverfish.png");
    EXPECT_FLOAT_EQ(silverfish.bbWidth, 0.3f);
    EXPECT_FLOAT_EQ(silverfish.bbHeight, 0.7f);
    EXPECT_FLOAT_EQ(silverfish.getMaxHealth(), 8.0f);
    EXPECT_FLOAT_EQ(silverfish.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.25f);
    EXPECT_FLOAT_EQ(silverfish.getAttribute(SharedAttributes::attackDamage).getCurrentValue(), 1.0f);
    EXPECT_TRUE(silverfish.isSpawnLightLow());
    EXPECT_EQ(std::string(silverfish.getAmbientSound()), "mob.silverfish.say");
    EXPECT_EQ(std::string(silverfish.getHurtSound()), "mob.silverfish.hit");
    EXPECT_EQ(std::string(silverfish.getDeathSound()), "mob.silverfish.kill");
    using Row = std::pair<int32_t, std::string>;
    EXPECT_EQ(words(*silverfish.goalSelector), (std::vector<Row>{{1, "Float"},
                                                                 {3, "SilverfishWakeUpFriends"},
                                                                 {4, "MeleeAttack"},
                                                                 {5, "SilverfishMergeWithStone"}}));
    EXPECT_EQ(words(*silverfish.targetSelector),
              (std::vector<Row>{{1, "HurtByTarget"}, {2, "NearestAttackableTarget"}}));
    ASSERT_NE(silverfish.friendsGoal, nullptr);
    // friendsGoal points at the very object the selector owns, at index 1, so a timer set through
    // it is the one the selector's goal sees.
    EXPECT_EQ(silverfish.goalSelector->getEntries()[1].goal.get(), silverfish.friendsGoal);
    EXPECT_EQ(silverfish.friendsGoal->getRequiredControlFlags(), 0);
    EXPECT_EQ(silverfish.goalSelector->getEntries()[3].goal->getRequiredControlFlags(), 3);
}

TEST_F(SilverfishTest, OnlyAnAttackersHitStartsTheWakeUpAndOnlyOnce) {
    SilverfishWakeUpFriendsGoal& goal = *silverfish.friendsGoal;
    EXPECT_TRUE(silverfish.hurt(EntityDamageSource(EntityDamageSource::kCauseFall), 1));
    EXPECT_EQ(goal.wakeUpTimer, 0) << "a fall wakes no one";
    EXPECT_FALSE(goal.canUse());

    GoalMob& attacker = world.add(Vec3(2.5f, GoalWorld::kFeet, 0.5f));
    // Clears what the fall left behind, so that the earlier hit cannot absorb this one.
    silverfish.invulnerableTime = 0;
    EXPECT_TRUE(silverfish.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, attacker), 1));
    EXPECT_EQ(goal.wakeUpTimer, 20);
    EXPECT_TRUE(goal.canUse());
    // One tick takes the timer from 20 to 19. The next hit must leave it at 19; a restart would
    // show as 20.
    goal.tick();
    silverfish.invulnerableTime = 0;
    EXPECT_TRUE(silverfish.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, attacker), 1));
    EXPECT_EQ(goal.wakeUpTimer, 19) << "a second hit within the second restarts nothing";
}

TEST_F(SilverfishTest, WakeUpBreaksEggsInWalkingOrderStoppingAtRandom) {
    const FullTile egg(Tile::monsterEgg->id, 0);
    // In walking order: same layer (dx 0 then 1, -1 ...; dz likewise inside),
    // then the layer above, below, and five up.
    const std::vector<TilePos> eggs{{0, 64, 2}, {-1, 64, 0}, {0, 65, 0},
                                    {0, 63, 0}, {3, 69, -3}, {10, 59, 10}};
    // The silverfish stands in tile (0, 64, 0), so {10, 59, 10} lies ten tiles out and five down
    // and still counts, while x = 11 does not.
    for (const TilePos& at : eggs) {
        set(at, egg);
    }
    set({11, 64, 0}, egg); // beyond the reach
    SilverfishWakeUpFriendsGoal& goal = *silverfish.friendsGoal;
    goal.wakeUpTimer = 20;
    // Nineteen ticks bring the timer from 20 to 1; the tick after the draws are copied is the one
    // that breaks eggs.
    for (int32_t i = 0; i < 19; ++i) {
        goal.tick();
    }
    ASSERT_EQ(countSilverfish(), 1) << "nothing before the second is up";

    // The draws after each break, from a copy of its generator.
    Random copy = silverfish.random;
    // Replays the walk: an egg is counted first, then one draw decides, and bit 27 set ends it. At
    // least one egg therefore breaks, and at most all six.
    size_t expectedBroken = 0;
    while (expectedBroken < eggs.size()) {
        ++expectedBroken;
        if ((copy._genRandInt32() & 0x8000000u) != 0) {
            break;
        }
    }
    goal.tick();
    for (size_t i = 0; i < eggs.size(); ++i) {
        // Checks the order as well as the number: with two broken, eggs 0 and 1 must be air and
        // eggs 2 to 5 must still stand.
        EXPECT_EQ(world.region->getTile(eggs[i]) == 0, i < expectedBroken) << i;
    }
    EXPECT_EQ(world.region->getTile(TilePos(11, 64, 0)), egg.id);
    EXPECT_EQ(countSilverfish(), 1 + static_cast<int32_t>(expectedBroken)) << "each egg releases one";
    EXPECT_FALSE(goal.canUse());
}

TEST_F(SilverfishTest, WakeUpStopsAfterAnEggWithChanceOneHalf) {
    // Many eggs in the silverfish's layer: the number broken follows the
    // draws, so over seeds about half stop at the first.
    int32_t stoppedAtFirst = 0;
    constexpr int32_t kRuns = 200;
    for (int32_t run = 0; run < kRuns; ++run) {
        // Refills the 7 by 7 layer, 49 eggs, before each run. A count of 48 left afterwards means
        // the walk stopped at its first egg.
        world.fill({-3, 64, -3}, {3, 64, 3}, FullTile(Tile::monsterEgg->id, 0));
        silverfish.random = Random(static_cast<uint32_t>(run + 1));
        // A timer of 1 runs out in the single tick below, without the wait.
        silverfish.friendsGoal->wakeUpTimer = 1;
        silverfish.friendsGoal->tick();
        int32_t left = 0;
        for (int x = -3; x <= 3; ++x) {
            for (int z = -3; z <= 3; ++z) {
                left += world.region->getTile(x, 64, z) == Tile::monsterEgg->id ? 1 : 0;
            }
        }
        stoppedAtFirst += left == 48 ? 1 : 0;
    }
    // The mean of 200 even chances is 100 with a deviation of about 7, so the bounds lie some four
    // deviations out. The seeds are fixed, so the count repeats from run to run.
    EXPECT_GT(stoppedAtFirst, 70);
    EXPECT_LT(stoppedAtFirst, 130);
}

TEST_F(SilverfishTest, MergesIntoAHostTileLeavingAnEggOfItsLook) {
    struct Case {
        FullTile host;
        bool merges;
        int eggData;
    };
    // Tile 98 with data 0 to 3 gives egg data 2 to 5, while its data 4 falls back to 0. Tiles 1
    // and 4 merge with data 0 but not with the other data tried here. eggData is not read where
    // merges is false.
    const Case cases[] = {
        {FullTile(1, 0), true, 0},  {FullTile(4, 0), true, 1},  {FullTile(98, 0), true, 2},
        {FullTile(98, 1), true, 3}, {FullTile(98, 2), true, 4}, {FullTile(98, 3), true, 5},
        {FullTile(98, 4), true, 0}, {FullTile(1, 1), false, 0}, {FullTile(4, 2), false, 0},
        {FullTile(3, 0), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.host.id) + ":" + std::to_string(c.host.data));
        // Every face of the tile at its middle holds the host.
        world.fill({-1, 63, -1}, {1, 65, 1}, FullTile::AIR);
        for (const TilePos& at : {TilePos(0, 63, 0), TilePos(0, 65, 0), TilePos(0, 64, -1), TilePos(0, 64, 1),
                                  TilePos(-1, 64, 0), TilePos(1, 64, 0)}) {
            set(at, c.host);
        }
        // Each case needs its own silverfish, because a merge removes the one that made it.
        Silverfish& fish = world.add<Silverfish>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
        SilverfishMergeWithStoneGoal goal(fish);
        bool merging = false;
        // A try depends on chance, so canUse is repeated. Its result is ignored and doMerge is
        // read instead, as that flag says whether the try settled on a merge.
        for (int32_t i = 0; i < 300 && !merging; ++i) {
            goal.canUse();
            merging = goal.doMerge;
        }
        EXPECT_EQ(merging, c.merges);
        if (!c.merges) {
            fish.remove();
            continue;
        }
        // The whole merge happens in start, so there is nothing to continue.
        EXPECT_FALSE(goal.canContinueToUse());
        goal.start();
        EXPECT_TRUE(fish.removed);
        // The face chosen in canUse is kept in the goal and tells which neighbour became the egg.
        const TilePos at = TilePos(0, 64, 0).relative(goal.face);
        EXPECT_EQ(world.region->getTileAndData(at),
                  FullTile(Tile::monsterEgg->id, static_cast<uint8_t>(c.eggData)));
    }
}

TEST_F(SilverfishTest, NoMergeWithATargetOrWhenTheHostIsGoneByTheStart) {
    world.fill({-1, 64, -1}, {1, 65, 1}, FullTile(98, 2));
    world.fill({0, 64, 0}, {0, 64, 0}, FullTile::AIR);
    GoalMob& prey = world.add(Vec3(5.5f, GoalWorld::kFeet, 0.5f));
    silverfish.setTarget(&prey);
    SilverfishMergeWithStoneGoal goal(silverfish);
    // The same goal in the same place must merge in the second loop, which shows that the target,
    // and not a lack of hosts, held it back here.
    for (int32_t i = 0; i < 300; ++i) {
        EXPECT_FALSE(goal.canUse());
    }
    silverfish.setTarget(nullptr);
    bool merging = false;
    for (int32_t i = 0; i < 300 && !merging; ++i) {
        goal.canUse();
        merging = goal.doMerge;
    }
    ASSERT_TRUE(merging);
    world.fill({-1, 63, -1}, {1, 65, 1}, FullTile::AIR); // mined meanwhile
    // start has to look at the tile again, since it can change after canUse chose it. Without that
    // the silverfish would vanish into air, or an egg would appear from nothing.
    goal.start();
    EXPECT_FALSE(silverfish.removed);
    EXPECT_EQ(world.region->getTile(TilePos(0, 64, 0).relative(goal.face)), 0);
}
