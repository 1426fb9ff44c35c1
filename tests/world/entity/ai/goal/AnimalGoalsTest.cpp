/*
 * Drives the goals of cows, sheep and wolves by hand: a test builds a goal on an animal, asks
 * canUse, calls start, ticks it and reads what came of it. ScriptedNavigation takes the place of
 * path finding and records moves, speeds and stops, so an animal stays where setPos put it unless
 * the goal itself moves it. The fixture gives a stone floor, one player whose held item the tests
 * change, and recorders for particles and packets. Random draws come from generators that SetUp
 * puts in a known state.
 */
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedItem.h"
#include "support/ScriptedNavigation.h"
#include "support/TestPlayer.h"
#include "util/XorShift128.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/goal/BegGoal.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/EatTileGoal.h"
#include "world/entity/ai/goal/FollowOwnerGoal.h"
#include "world/entity/ai/goal/FollowParentGoal.h"
#include "world/entity/ai/goal/TemptGoal.h"
#include "world/entity/animal/Cow.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/Wolf.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/player/Inventory.h"
#include "world/item/FoodItem.h"
#include "world/item/Item.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBone = 352;

// A cow whose pair makes no calf.
class BarrenCow : public Cow {
public:
    using Cow::Cow;
    // Asked of the animal that owns the goal, so a barren cow must be the one BreedGoal is built
    // on; its mate may be a plain Cow.
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return nullptr; }
};

// A sheep that counts its meals.
class CountingSheep : public Sheep {
public:
    using Sheep::Sheep;
    // Does not pass the call on to Sheep, so a meal raises the counter and changes nothing else on
    // the sheep.
    void ateGrass() override { ++meals; }
    int meals = 0;
};

// A host level with a stone floor at y 63 and a player standing on it at
// (8.5, 64, 8.5).
class AnimalGoalsTest : public testing::Test {
protected:
    void SetUp() override {
        // Both generators are put back to a known start, so a test draws the same numbers whatever
        // ran before it.
        EntityRandom::seedForTests(11);
        XorShift128::resetShared();
        world.level.addListener(effects);
        world.level.packetSender = &sender;
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        auto made = TestPlayer::make(world.level, "bruno", 7, true);
        made->setPos(Vec3(8.5f, 64.0f, 8.5f));
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }
    // The seeding is shared by the whole process, so later tests would otherwise go on drawing
    // from it.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // Puts the stack in a slot past the link slots and links slot 0 to it, since the selected item
    // is found through that link. The closing assertion ends this helper alone, not the test that
    // called it.
    void hold(const ItemInstance& stack) {
        ItemInstance copy = stack;
        player->inventory.setItem(Inventory::kLinkCount + 3, &copy);
        player->inventory.linkSlot(0, Inventory::kLinkCount + 3);
        player->inventory.selectedSlot = 0;
        ASSERT_NE(player->getSelectedItem(), nullptr);
    }
    void emptyHand() { player->inventory.clearSlot(Inventory::kLinkCount + 3); }
    template <typename T = Cow>
    T& add(const Vec3& at) {
        auto made = std::make_unique<T>(*world.region);
        made->setPos(at);
        // Taken before the move: handing over the unique_ptr leaves the animal at the same
        // address, so the returned reference stays good while the level keeps it.
        T& mob = *made;
        EXPECT_TRUE(world.level.addEntity(std::move(made)));
        return mob;
    }
    int count(EntityType type) {
        int found = 0;
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                for (const std::unique_ptr<Entity>& entity : world.chunk(x, z).entities) {
                    found += entity->getEntityTypeId() == type && !entity->removed ? 1 : 0;
                }
            }
        }
        return found;
    }
    // The pointers refer to packets held by sender, so they must be fetched again after
    // sender.sent is cleared.
    std::vector<const LevelEventPacket*> levelEvents() const {
        std::vector<const LevelEventPacket*> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            out.push_back(sent->as<LevelEventPacket>());
        }
        return out;
    }

    // Declared before the world and so destroyed after it, as stacks in the player's inventory
    // refer to these items.
    ScopedItem<Item> wheat{Animal::kWheatId};
    ScopedItem<Item> bone{kBone};
    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    RecordingPacketSender sender;
    TestPlayer* player = nullptr;
};

} // namespace

TEST_F(AnimalGoalsTest, APairTooFarApartOrWithoutACalfBreedsNothing) {
    // 4 apart: the 60th tick passes without a calf and the goal ends.
    Cow& first = add(Vec3(4.5f, 64.0f, 4.5f));
    Cow& second = add(Vec3(8.5f, 64.0f, 4.5f));
    first.inLove = second.inLove = 600;
    // With no path the cow cannot close the gap, so the distance stays at 4 for all the ticks
    // below.
    ScriptedNavigation::install(first).pathsFound = false;
    BreedGoal goal(first);
    ASSERT_TRUE(goal.canUse());
    for (int32_t i = 0; i < BreedGoal::kLoveTime; ++i) {
        ASSERT_TRUE(goal.canContinueToUse());
        goal.tick();
    }
    EXPECT_FALSE(goal.canContinueToUse());
    EXPECT_EQ(first.inLove, 600);
    EXPECT_EQ(count(Cow::kType), 2);

    // Without a calf the pair still falls out of love, with hearts and no orbs.
    BarrenCow& barren = add<BarrenCow>(Vec3(20.5f, 64.0f, 20.5f));
    Cow& mate = add(Vec3(21.5f, 64.0f, 20.5f));
    barren.inLove = mate.inLove = 600;
    // Drops particles from the first pair, so the 7 hearts counted below belong to this one.
    effects.clear();
    BreedGoal barrenGoal(barren);
    ASSERT_TRUE(barrenGoal.canUse());
    for (int32_t i = 0; i < BreedGoal::kLoveTime; ++i) {
        barrenGoal.tick();
    }
    EXPECT_EQ(barren.inLove, 0);
    EXPECT_EQ(mate.inLove, 0);
    EXPECT_EQ(barren.getAge(), 0) << "ages stay without a calf";
    EXPECT_EQ(effects.count(ParticleType::Heart), 7);
    EXPECT_EQ(count(ExperienceOrb::kType), 0);
}

TEST_F(AnimalGoalsTest, AYoungAnimalFollowsTheNearestAdultBetween3And16Blocks) {
    Cow& calf = add(Vec3(4.5f, 64.0f, 4.5f));
    calf.setAge(-24000);
    ScriptedNavigation& navigation = ScriptedNavigation::install(calf);
    FollowParentGoal goal(calf, 1.1f);

    Cow& near = add(Vec3(6.5f, 64.0f, 4.5f));
    EXPECT_FALSE(goal.canUse()) << "the nearest adult is within 3";
    // A negative age makes it a young one, so it no longer counts as a parent and the search moves
    // on to the next nearest.
    near.setAge(-1);
    Cow& adult = add(Vec3(9.5f, 64.0f, 4.5f));
    add(Vec3(12.5f, 64.0f, 4.5f));
    ASSERT_TRUE(goal.canUse());
    goal.start();
    // Paths start on ticks 1, 11 and 21, so 21 ticks are the fewest that show three.
    for (int i = 0; i < 21; ++i) {
        goal.tick();
    }
    ASSERT_EQ(navigation.moves.size(), 3u) << "a path every 10 ticks, the first at once";
    EXPECT_EQ(navigation.moves[0].x, adult.pos.x) << "the nearest adult";
    EXPECT_EQ(navigation.speeds[0], 1.1f);

    EXPECT_TRUE(goal.canContinueToUse());
    adult.setPos(Vec3(20.0f, 64.0f, 4.5f));
    EXPECT_TRUE(goal.canContinueToUse()) << "15.5 away";
    // 16.5 away. The other adult is still 8 away, but the goal holds on to the parent it chose in
    // canUse rather than switching.
    adult.setPos(Vec3(21.0f, 64.0f, 4.5f));
    EXPECT_FALSE(goal.canContinueToUse()) << "beyond 16";

    calf.setAge(0);
    EXPECT_FALSE(goal.canUse()) << "grown up";
}

TEST_F(AnimalGoalsTest, TemptedAnimalsFollowTheFoodAndRepathOnTheSharedXorShift) {
    Cow& cow = add(Vec3(4.5f, 64.0f, 8.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(cow);
    cow.getNavigation().avoidWater = true;
    TemptGoal goal(cow, 1.25f, {static_cast<int16_t>(Animal::kWheatId)}, false);
    EXPECT_EQ(goal.getRequiredControlFlags(), 3);

    EXPECT_FALSE(goal.canUse()) << "an empty hand";
    hold(ItemInstance(*Tile::stone, 1, 0));
    EXPECT_FALSE(goal.canUse()) << "not a tempting item";
    hold(ItemInstance(*wheat, 1, 0));
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_TRUE(goal.isRunning());
    EXPECT_FALSE(cow.getNavigation().avoidWater);

    // Paths at once, then after 8 + (x & 3) ticks of the shared generator.
    XorShift128 expected;
    std::vector<int> pathTicks;
    int32_t timer = 0;
    for (int tick = 1; tick <= 40; ++tick) {
        // Counts down before testing, so the starting 0 becomes -1 and tick 1 paths at once.
        if (--timer <= 0) {
            pathTicks.push_back(tick);
            timer = 8 + static_cast<int32_t>(expected.next() & 3u);
        }
    }
    std::vector<int> seen;
    for (int tick = 1; tick <= 40; ++tick) {
        const size_t before = navigation.moves.size();
        goal.tick();
        if (navigation.moves.size() != before) {
            seen.push_back(tick);
        }
    }
    EXPECT_EQ(seen, pathTicks);
    EXPECT_EQ(navigation.speeds.back(), 1.25f);

    // Within 2.5 it stops walking.
    cow.setPos(Vec3(7.0f, 64.0f, 8.5f));
    const size_t moves = navigation.moves.size();
    const int stops = navigation.stops;
    goal.tick();
    EXPECT_EQ(navigation.stops, stops + 1);
    EXPECT_EQ(navigation.moves.size(), moves);

    goal.stop();
    EXPECT_FALSE(goal.isRunning());
    EXPECT_TRUE(cow.getNavigation().avoidWater);
    for (int i = 0; i < TemptGoal::kCalmDownTime; ++i) {
        // The calm-down is counted in canUse itself: these refused calls use it up, with no tick
        // in between.
        ASSERT_FALSE(goal.canUse()) << i;
    }
    EXPECT_TRUE(goal.canUse()) << "calm again after 100 checks";
}

TEST_F(AnimalGoalsTest, AShyAnimalGivesUpWhenItsPlayerMovesOrTurnsNearby) {
    hold(ItemInstance(*wheat, 1, 0));
    struct Case {
        const char* name;
        Vec3 step;
        float turn;
        bool keeps;
    };
    for (const Case& c :
         {Case{"still", Vec3(), 0.0f, true}, Case{"a 0.1 step", Vec3(0.11f, 0, 0), 0.0f, false},
          Case{"a small turn", Vec3(), 4.0f, true}, Case{"a 6 degree turn", Vec3(), 6.0f, false}}) {
        SCOPED_TRACE(c.name);
        // The player is shared by the cases, so place and turn are reset before the next goal
        // looks at them.
        player->setPos(Vec3(8.5f, 64.0f, 8.5f));
        player->yRot = 0.0f;
        Cow cow(*world.region);
        cow.setPos(Vec3(5.5f, 64.0f, 8.5f));
        TemptGoal goal(cow, 1.0f, {static_cast<int16_t>(Animal::kWheatId)}, true);
        ASSERT_TRUE(goal.canUse());
        goal.start();
        // Asked once before anything changes, so a later false is due to the step or the turn
        // alone.
        ASSERT_TRUE(goal.canContinueToUse());
        player->setPos(player->pos + c.step);
        player->yRot += c.turn;
        EXPECT_EQ(goal.canContinueToUse(), c.keeps);
    }

    // Farther than 6 the player may move freely.
    Cow cow(*world.region);
    cow.setPos(Vec3(1.5f, 64.0f, 8.5f));
    player->setPos(Vec3(8.5f, 64.0f, 8.5f));
    TemptGoal goal(cow, 1.0f, {static_cast<int16_t>(Animal::kWheatId)}, true);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    // A whole block, well over the 0.1 that scares at close range, but the cow stands 7 away and
    // then 8.
    player->setPos(Vec3(9.5f, 64.0f, 8.5f));
    EXPECT_TRUE(goal.canContinueToUse());
}

TEST_F(AnimalGoalsTest, APetLeftBehindTeleportsOntoTheRingAroundItsOwner) {
    Wolf& wolf = add<Wolf>(Vec3(-10.5f, 64.0f, 8.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(wolf);
    FollowOwnerGoal goal(wolf, 10.0f, 2.0f);
    EXPECT_FALSE(goal.canUse()) << "wild";
    wolf.setOwner(player->getOrCreateUniqueID());
    wolf.setSitting(true);
    EXPECT_FALSE(goal.canUse()) << "sitting";
    wolf.setSitting(false);
    ASSERT_TRUE(goal.canUse());
    goal.start();

    // The owner's feet at (8.5, 64, 8.5): the ring's first free cell in
    // order is (6, 64, 6), unless blocked. Block the first two.
    player->setPos(Vec3(8.5f, 64.0f + player->heightOffset, 8.5f));
    world.fill({6, 64, 6}, {6, 64, 6}, FullTile(Tile::stone->id, 0));
    // Takes away the floor instead of filling the cell: a free cell without ground under it is
    // passed over too.
    world.fill({6, 63, 7}, {6, 63, 7}, FullTile(0, 0));
    navigation.pathsFound = false;
    goal.tick();
    // The path is tried first, and its failure leads to the teleport in the same tick.
    EXPECT_EQ(navigation.moves.size(), 1u);
    EXPECT_EQ(wolf.pos.x, 6.5f);
    EXPECT_EQ(wolf.pos.z, 8.5f) << "(6, 64, 8): i 0, j 2";
    EXPECT_EQ(wolf.pos.y, 64.0f);

    // Within 12 a failed path does not teleport; the path waits 10 ticks.
    wolf.setPos(Vec3(0.5f, 64.0f, 8.5f));
    // The last path was on the tick before, so the tenth of these makes the second try; 8 blocks
    // is too near to teleport.
    for (int i = 0; i < 10; ++i) {
        goal.tick();
    }
    EXPECT_EQ(navigation.moves.size(), 2u);
    EXPECT_EQ(wolf.pos.x, 0.5f);

    // A sitting pet only looks.
    wolf.setPos(Vec3(-10.5f, 64.0f, 8.5f));
    wolf.setSitting(true);
    for (int i = 0; i < 20; ++i) {
        goal.tick();
    }
    EXPECT_EQ(navigation.moves.size(), 2u);
    EXPECT_EQ(wolf.pos.x, -10.5f);
    EXPECT_FALSE(goal.canContinueToUse());
}

TEST_F(AnimalGoalsTest, TheRingNeverTakesTheSquareAroundTheOwner) {
    player->setPos(Vec3(8.5f, 64.0f + player->heightOffset, 8.5f));
    Wolf& wolf = add<Wolf>(Vec3(-10.5f, 64.0f, 8.5f));
    ScriptedNavigation::install(wolf).pathsFound = false;
    wolf.setOwner(player->getOrCreateUniqueID());
    // Only the inner 3 x 3 square is free: no cell is taken.
    world.fill({6, 64, 6}, {10, 65, 10}, FullTile(Tile::stone->id, 0));
    world.fill({7, 64, 7}, {9, 65, 9}, FullTile(0, 0));
    FollowOwnerGoal goal(wolf, 10.0f, 2.0f);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    goal.tick();
    EXPECT_EQ(wolf.pos.x, -10.5f);
}

TEST_F(AnimalGoalsTest, AWolfBegsForABoneOrItsFoodAndStopsWhenTheItemChanges) {
    Wolf& wolf = add<Wolf>(Vec3(5.5f, 64.0f, 8.5f));
    BegGoal goal(wolf);
    EXPECT_FALSE(goal.canUse()) << "an empty hand";
    hold(ItemInstance(*bone, 1, 0));
    ASSERT_TRUE(goal.canUse());
    goal.start();
    EXPECT_TRUE(wolf.entityData.getFlag(Wolf::kDataAgeFlags, BegGoal::kFlagInterested));
    EXPECT_TRUE(goal.canContinueToUse());
    hold(ItemInstance(*Tile::stone, 1, 0));
    EXPECT_FALSE(goal.canContinueToUse());
    goal.stop();
    EXPECT_FALSE(wolf.entityData.getFlag(Wolf::kDataAgeFlags, BegGoal::kFlagInterested));

    wolf.setOwner(player->getOrCreateUniqueID());
    hold(ItemInstance(*bone, 1, 0));
    EXPECT_FALSE(goal.canUse()) << "a tame wolf wants food, not bones";
    hold(ItemInstance(*wheat, 1, 0));
    EXPECT_FALSE(goal.canUse()) << "not meat";
    ScopedItem<FoodItem> beef(363, 3, true, 0.3f);
    hold(ItemInstance(*beef, 1, 0));
    ASSERT_TRUE(goal.canUse()) << "the wolf's food: meat";

    // The look lasts 40 to 79 ticks.
    goal.start();
    int ticks = 0;
    // The cap of 100 turns a look that never ends into a failed check instead of a hang.
    while (goal.canContinueToUse() && ticks < 100) {
        goal.tick();
        ++ticks;
    }
    EXPECT_GE(ticks, 40);
    EXPECT_LT(ticks, 80);
    player->setPos(Vec3(20.0f, 64.0f, 8.5f));
    EXPECT_FALSE(goal.canUse()) << "beyond the look distance";
}

TEST_F(AnimalGoalsTest, GrazingEatsAtTheThirtySixthTick) {
    struct Case {
        const char* name;
        FullTile feet;
        FullTile below;
        FullTile feetAfter;
        FullTile belowAfter;
        int eventData;
    };
    const FullTile air(0, 0);
    const FullTile stone(Tile::stone->id, 0);
    const FullTile grass(Tile::grass->id, 0);
    // In the event, tile data sits above the id in steps of 4096, so tall grass with data 1 gives
    // id + 4096 and grass with data 0 the id alone. An eventData of -1 marks the case where
    // nothing is eaten and no packet goes out.
    for (const Case& c :
         {Case{"tall grass", FullTile(Tile::tallGrass->id, 1), stone, air, stone, Tile::tallGrass->id + 4096},
          Case{"grass below", air, grass, air, FullTile(Tile::dirt->id, 0), Tile::grass->id},
          Case{"a fern on stone", FullTile(Tile::tallGrass->id, 2), stone, FullTile(Tile::tallGrass->id, 2),
               stone, -1}}) {
        SCOPED_TRACE(c.name);
        sender.sent.clear();
        world.fill({3, 64, 3}, {3, 64, 3}, c.feet);
        world.fill({3, 63, 3}, {3, 63, 3}, c.below);
        CountingSheep sheep(*world.region);
        sheep.setPos(Vec3(3.5f, 64.0f, 3.5f));
        EatTileGoal goal(sheep);
        EXPECT_EQ(goal.getRequiredControlFlags(), 7);
        // Started without canUse, which passes only by chance. The animation counter begins at 40,
        // and the goal ends after as many ticks, whether or not anything was eaten.
        goal.start();
        EXPECT_EQ(goal.getEatAnimationTick(), 40);
        for (int tick = 1; tick <= 40; ++tick) {
            ASSERT_TRUE(goal.canContinueToUse());
            goal.tick();
            // One tick before the bite: neither the meal count nor the tile at the feet may have
            // changed.
            if (tick == 35) {
                EXPECT_EQ(sheep.meals, 0);
                EXPECT_EQ(world.region->getTileAndData(TilePos(3, 64, 3)), c.feet);
            }
        }
        EXPECT_FALSE(goal.canContinueToUse());
        EXPECT_EQ(world.region->getTileAndData(TilePos(3, 64, 3)), c.feetAfter);
        EXPECT_EQ(world.region->getTileAndData(TilePos(3, 63, 3)), c.belowAfter);
        EXPECT_EQ(sheep.meals, c.eventData < 0 ? 0 : 1);
        const std::vector<const LevelEventPacket*> events = levelEvents();
        ASSERT_EQ(events.size(), c.eventData < 0 ? 0u : 1u);
        if (c.eventData >= 0) {
            EXPECT_EQ(events[0]->eventId, Level::kEventDestroyTile);
            EXPECT_EQ(events[0]->data, c.eventData);
            // The middle of the cell at the feet, even when it was the grass block below that was
            // eaten.
            EXPECT_EQ(events[0]->pos, Vec3(3.5f, 64.5f, 3.5f));
        }
    }
}

TEST_F(AnimalGoalsTest, GrazingStartsRarelyAndOnlyOnGrass) {
    world.fill({3, 63, 3}, {3, 63, 3}, FullTile(Tile::grass->id, 0));
    struct Case {
        const char* name;
        bool baby;
        Vec3 at;
        int lowest;
        int highest;
    };
    // In 10000 tries, 100 to 300 starts mean a lamb grazes once in about 33 to 100 calls, and 2 to
    // 20 a grown sheep once in 500 to 5000. The ranges are wide because canUse draws at random.
    for (const Case& c : {Case{"a lamb", true, Vec3(3.5f, 64.0f, 3.5f), 100, 300},
                          Case{"a sheep", false, Vec3(3.5f, 64.0f, 3.5f), 2, 20},
                          Case{"on stone", true, Vec3(5.5f, 64.0f, 5.5f), 0, 0}}) {
        SCOPED_TRACE(c.name);
        Sheep sheep(*world.region);
        sheep.setPos(c.at);
        sheep.setAge(c.baby ? -24000 : 0);
        EatTileGoal goal(sheep);
        int starts = 0;
        for (int i = 0; i < 10000; ++i) {
            starts += goal.canUse() ? 1 : 0;
        }
        EXPECT_GE(starts, c.lowest);
        EXPECT_LE(starts, c.highest);
    }
}

TEST(XorShift128Test, GivesThePublishedSequence) {
    XorShift128 generator;
    EXPECT_EQ(generator.next(), 3701687786u);
    EXPECT_EQ(generator.next(), 458299110u);
    // resetShared must bring the shared generator back to the state of a new one; the tempting
    // test predicts its path ticks on that ground.
    XorShift128::resetShared();
    const uint32_t first = XorShift128::shared().next();
    XorShift128::resetShared();
    EXPECT_EQ(XorShift128::shared().next(), first);
    EXPECT_EQ(first, 3701687786u);
}
