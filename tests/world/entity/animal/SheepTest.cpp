/*
 * Exercises how a sheep is shorn, regrows its fleece, gets and passes on a colour, and saves and
 * drops its wool. The tests run in a FarmWorld whose drops, sent packets and effects pile up, so a
 * loop that counts them clears them first. Random results are either gathered over many seeds or
 * predicted by a second Random with the same seed, which must make the same draws in the same
 * order. Sheep that goals must find are added to the world, while others are local objects that
 * only refer to the region.
 */
#include "world/entity/animal/Sheep.h"

#include "nbt/CompoundTag.h"
#include "support/FarmWorld.h"
#include "util/Random.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/EatTileGoal.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int kShears = 359;
constexpr int kWool = 35;

using SheepTest = FarmWorld;

} // namespace

TEST_F(SheepTest, ShearsGiveOneToThreeWoolOfTheFleeceColourOnce) {
    // The starting values lie outside 1 to 3, so the first count replaces both. The equalities at
    // the end need seeds 1 to 30 to reach both ends of the range, not just stay inside it.
    int least = 9;
    int most = 0;
    for (int i = 0; i < 30; ++i) {
        clearDrops();
        sender.sent.clear();
        world.effects.clear();
        Sheep& sheep = world.add<Sheep>(Vec3(4.5f, 64.0f, 4.5f));
        sheep.random.setSeed(static_cast<uint32_t>(i + 1)); // the tests give every mob one seed
        sheep.setColor(15);
        // Fresh shears each round start at aux 0, so one use must read exactly 1.
        hold(ItemInstance(kShears, 1, 0));
        ASSERT_TRUE(sheep.canInteractWith(*player));
        EXPECT_FALSE(sheep.interactWith(*player)) << "the answer of the feeding, false for shears";
        EXPECT_TRUE(sheep.isSheared());
        EXPECT_EQ(sheep.getColor(), 15) << "shearing keeps the colour";
        // Each piece of wool lies as its own drop with a count of 1, so the size of the list is
        // the amount of wool.
        const std::vector<Drop> wool = drops();
        ASSERT_GE(wool.size(), 1u);
        ASSERT_LE(wool.size(), 3u);
        for (const Drop& drop : wool) {
            EXPECT_EQ(drop.id, kWool);
            EXPECT_EQ(drop.aux, 15);
            EXPECT_EQ(drop.count, 1);
        }
        least = std::min(least, static_cast<int>(wool.size()));
        most = std::max(most, static_cast<int>(wool.size()));
        EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 1) << "one wear";
        EXPECT_EQ(heard("mob.sheep.shear"), 1);
        const std::vector<const RecordingPacketSender::Sent*> telemetry = sender.of<TelemetryEventPacket>();
        ASSERT_EQ(telemetry.size(), 1u);
        const auto* packet = telemetry[0]->as<TelemetryEventPacket>();
        EXPECT_EQ(packet->type, TelemetryEventPacket::kMobInteraction);
        EXPECT_EQ(packet->value, 5);
        EXPECT_EQ(packet->id, player->getOrCreateUniqueID());
        EXPECT_EQ(packet->mobId, sheep.getOrCreateUniqueID());

        // Sheared, it gives nothing more until it has eaten.
        EXPECT_FALSE(sheep.canInteractWith(*player));
        // Calling interactWith after canInteractWith has refused shows that it checks again
        // itself: no further wool falls and the shears stay at one wear.
        EXPECT_FALSE(sheep.interactWith(*player));
        EXPECT_EQ(drops().size(), wool.size());
        EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 1);
        sheep.remove();
    }
    EXPECT_EQ(least, 1);
    EXPECT_EQ(most, 3);
}

TEST_F(SheepTest, LambsAndEmptyHandsAreNotShornAndCreativeShearsDoNotWear) {
    Sheep lamb(*world.region);
    lamb.setPos(Vec3(4.5f, 64.0f, 4.5f));
    // A negative age marks a young animal, which grows towards 0.
    lamb.setAge(-24000);
    hold(ItemInstance(kShears, 1, 0));
    EXPECT_FALSE(lamb.canInteractWith(*player));
    EXPECT_FALSE(lamb.interactWith(*player));
    EXPECT_FALSE(lamb.isSheared());
    // The prompt names shearing even though the lamb cannot be shorn, so the text alone does not
    // tell whether the interaction will work.
    EXPECT_EQ(lamb.getInteractText(*player), "action.interact.shear");

    // An adult with its fleece is used here, so the refusal can only come from the held item.
    hold(ItemInstance(Tile::dirt->id, 1, 0));
    Sheep sheep(*world.region);
    sheep.setPos(Vec3(4.5f, 64.0f, 4.5f));
    EXPECT_FALSE(sheep.canInteractWith(*player));
    EXPECT_FALSE(sheep.interactWith(*player));
    EXPECT_FALSE(sheep.isSheared());

    // The same sheep is still unshorn from the step before, so the flag must come from this call.
    // With instabuild the shears work but their aux value stays 0.
    player->abilities.instabuild = true;
    hold(ItemInstance(kShears, 1, 0));
    sheep.interactWith(*player);
    EXPECT_TRUE(sheep.isSheared());
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 0);
}

TEST_F(SheepTest, EatingGrassRegrowsTheFleeceAndAgesALamb) {
    struct Case {
        int32_t age;
        int32_t after;
    };
    // One meal adds 1200 ticks of age and stops at 0: -24000 becomes -22800, -500 would pass 0 and
    // is held there, and an adult at 0 stays at 0.
    for (const Case& c : {Case{-24000, -22800}, Case{-500, 0}, Case{0, 0}}) {
        Sheep sheep(*world.region);
        sheep.setAge(c.age);
        sheep.setSheared(true);
        sheep.ateGrass();
        EXPECT_FALSE(sheep.isSheared());
        EXPECT_EQ(sheep.getAge(), c.after);
    }

    // Through the grazing goal: the server mirrors its timer, the sheep does
    // not jump meanwhile, and the grass it ate is dirt.
    world.fill({4, 63, 4}, {4, 63, 4}, FullTile(Tile::grass->id, 0));
    Sheep& sheep = world.add<Sheep>(Vec3(4.5f, 64.0f, 4.5f));
    sheep.setSheared(true);
    // The goal is started by hand, so the test need not wait for the sheep to choose it.
    // newServerAiStep then copies the goal's timer into eatAnimationTick, and the jump check
    // relies on that copy.
    sheep.eatTileGoal->start();
    sheep.newServerAiStep();
    EXPECT_GT(sheep.eatAnimationTick, 0);
    EXPECT_EQ(sheep.eatAnimationTick, sheep.eatTileGoal->getEatAnimationTick());
    // Motion is cleared first so that an upward speed could only come from the jump.
    sheep.motion = Vec3();
    sheep.jumpFromGround();
    EXPECT_EQ(sheep.motion.y, 0.0f) << "no jump while eating";
    // The kEatTime bound keeps the loop finite even if canContinueToUse stayed true.
    for (int i = 0; i < EatTileGoal::kEatTime && sheep.eatTileGoal->canContinueToUse(); ++i) {
        sheep.eatTileGoal->tick();
    }
    EXPECT_FALSE(sheep.isSheared());
    EXPECT_EQ(world.region->getTile(TilePos(4, 63, 4)), Tile::dirt->id);
    // Stopping the goal is not enough on its own; the next server step has to copy the cleared
    // timer before the sheep can jump again.
    sheep.eatTileGoal->stop();
    sheep.newServerAiStep();
    EXPECT_EQ(sheep.eatAnimationTick, 0);
    sheep.jumpFromGround();
    EXPECT_GT(sheep.motion.y, 0.0f);
}

TEST_F(SheepTest, EventTenStartsTheEatingAnimationThatAClientCountsDown) {
    // On a client level the counter is set to 40 by the event and lowered by aiStep itself, not
    // copied from the goal.
    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    Sheep sheep(*client.region);
    sheep.setPos(Vec3(4.5f, 64.0f, 4.5f));
    sheep.handleEntityEvent(Sheep::kEntityEventEat);
    EXPECT_EQ(sheep.eatAnimationTick, 40);
    sheep.aiStep();
    EXPECT_EQ(sheep.eatAnimationTick, 39);
}

TEST_F(SheepTest, SpawnColoursFollowTheirTable) {
    Random random(1234);
    std::map<int, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[Sheep::getRandomSheepColor(random)];
    }
    struct Share {
        int color;
        double expected;
    };
    // The four fixed shares add up to 18 in 100. The other 82 go to a second draw in which 499 of
    // 500 are white, about 0.818. Pink gets the rest, some 33 of 20000 draws, well below the limit
    // of 80.
    for (const Share& share :
         {Share{15, 0.05}, Share{7, 0.05}, Share{8, 0.05}, Share{12, 0.03}, Share{0, 0.82 * 499 / 500}}) {
        EXPECT_NEAR(counts[share.color] / static_cast<double>(kDraws), share.expected, 0.01) << share.color;
    }
    EXPECT_LE(counts[6], 80) << "pink is 1 in 500 of the rest";
    // Reading with operator[] has already added entries for these colours, even at zero. They are
    // erased so that a leftover entry means a colour outside the table.
    counts.erase(15);
    counts.erase(7);
    counts.erase(8);
    counts.erase(12);
    counts.erase(0);
    counts.erase(6);
    EXPECT_TRUE(counts.empty()) << "no other colour";

    // A white or pink outcome takes a second draw; the others one.
    Random a(99);
    Random b(99);
    // b replays the draws by hand: below 18 the first draw settles the colour, otherwise a second
    // follows. The next values of a and b agree only if both used up the same number of draws.
    const uint32_t first = b._genRandInt32() % 100u;
    Sheep::getRandomSheepColor(a);
    if (first >= 18) {
        b._genRandInt32();
    }
    EXPECT_EQ(a._genRandInt32(), b._genRandInt32());

    Sheep& sheep = world.add<Sheep>(Vec3(4.5f, 64.0f, 4.5f));
    // Seeding after the sheep was added keeps earlier draws from shifting the generator against
    // its copy.
    world.level.random.setSeed(5);
    Random copy(5);
    sheep.finalizeSpawn();
    EXPECT_EQ(sheep.getColor(), Sheep::getRandomSheepColor(copy)) << "from the level's generator";
}

TEST_F(SheepTest, ALambTakesOneParentsColourByBit27OfTheLevelsDraw) {
    Sheep& parent = world.add<Sheep>(Vec3(4.5f, 64.0f, 4.5f));
    Sheep& partner = world.add<Sheep>(Vec3(5.5f, 64.0f, 4.5f));
    parent.setColor(3);
    partner.setColor(11);
    std::map<int, int> lambs;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        world.level.random.setSeed(seed);
        Random copy(seed);
        // A set bit gives the first parent's 3, a clear one the second's 11. getBreedOffspring
        // below draws from a generator that has moved on, so its lambs are only tallied, not
        // compared with this value.
        const bool parents = (copy._genRandInt32() & 0x8000000u) != 0;
        EXPECT_EQ(parent.getOffspringColor(parent, partner), parents ? 3 : 11) << seed;
        std::unique_ptr<Mob> lamb = parent.getBreedOffspring(partner);
        ASSERT_NE(lamb, nullptr);
        ++lambs[static_cast<Sheep&>(*lamb).getColor()];
    }
    EXPECT_GT(lambs[3], 0);
    EXPECT_GT(lambs[11], 0);
    EXPECT_EQ(lambs[3] + lambs[11], 16);

    // Bred through the goal, the lamb keeps that colour.
    partner.setColor(3);
    parent.inLove = partner.inLove = 600;
    BreedGoal goal(parent);
    ASSERT_TRUE(goal.canUse());
    goal.start();
    for (int32_t i = 0; i < BreedGoal::kLoveTime; ++i) {
        goal.tick();
    }
    // Two parents and one new lamb make three. The earlier lambs were held by unique_ptr and not
    // added to the world, so they are not found.
    const std::vector<Entity*> flock = found(Sheep::kType);
    ASSERT_EQ(flock.size(), 3u);
    for (Entity* sheep : flock) {
        EXPECT_EQ(static_cast<Sheep*>(sheep)->getColor(), 3);
    }
}

TEST_F(SheepTest, TheFleeceIsSavedAndDroppedUnlessSheared) {
    CompoundTag tag;
    tag.putByte("Sheared", 1);
    tag.putByte("Color", 14);
    Sheep loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_TRUE(loaded.isSheared());
    EXPECT_EQ(loaded.getColor(), 14);
    CompoundTag saved;
    loaded.addAdditionalSaveData(saved);
    EXPECT_EQ(saved.getByte("Sheared"), 1);
    EXPECT_EQ(saved.getByte("Color"), 14);
    // The loaded tag had no InLove, so finding it here shows that saving writes the breeding state
    // as well as the fleece.
    EXPECT_TRUE(saved.contains("InLove"));

    // The sheep still holds the sheared state and colour 14 from the first load, so this shows
    // that missing or mistyped tags overwrite old values instead of keeping them.
    CompoundTag other;
    other.putInt("Color", 14);
    loaded.readAdditionalSaveData(other);
    EXPECT_FALSE(loaded.isSheared());
    EXPECT_EQ(loaded.getColor(), 0) << "absent or another type reads as 0";

    for (const bool sheared : {false, true}) {
        clearDrops();
        Sheep sheep(*world.region);
        sheep.setPos(Vec3(4.5f, 64.0f, 4.5f));
        sheep.setColor(9);
        sheep.setSheared(sheared);
        sheep.dropDeathLoot(3);
        const std::vector<Drop> wool = drops();
        // Asserting the size stops the test before wool[0] could be read from an empty list.
        ASSERT_EQ(wool.size(), sheared ? 0u : 1u);
        if (!sheared) {
            EXPECT_EQ(wool[0].id, kWool);
            EXPECT_EQ(wool[0].aux, 9);
            EXPECT_EQ(wool[0].count, 1) << "no looting bonus";
        }
    }
}
